// CMainFrame: the Terminal's main window. A frame without document or view
// that owns the task list pane, the status bar, the shown schedule and the
// frame's copy of the settings; it runs the first-run step after its
// creation and saves its placement and layout when it closes.
#pragma once

#include "CFont.h"
#include "CFrameWnd.h"
#include "CImageList.h"
#include "CMenu.h"
#include "CStatusBarXP.h"
#include "CTaskListView.h"
#include "ScheduleCommands.h"
#include "TaskEditing.h"
#include "TerminalPrompts.h"
#include "TerminalProgram.h"
#include "TerminalSettings.h"

// Posted by OnCreate to itself: the first-run step runs once the window
// stands and the message loop turns.
constexpr UINT WM_ZUB_FIRSTRUN = WM_USER + 12;

class CMainFrame : public CFrameWnd {
public:
    CMainFrame() noexcept;
    ~CMainFrame() override;

    // Pane 2 of the status bar: "%d tasks  %db" of the shown schedule, or a
    // text.
    void UpdateTaskCount();
    void SetStatusText(const char* text);
    // Reads the placement, the column widths and order back into the
    // settings and writes the Terminal's values.
    void SaveLayout();

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnUpdateCommand(CCmdUI* cmdUI) override;

    // Set by the application object before the window is created.
    TerminalSettings m_settings;
    char m_szProgramPath[kProgramPathSize] = "";

    // Read by the tests and the other parts of the Terminal.
    CTaskListView& GetTaskList() { return m_wndTaskList; }
    CStatusBarXP& GetStatusBar() { return m_wndStatusBar; }
    ScheduleList& GetSchedule() { return m_commands.GetSchedule(); }
    BOOL IsFirstRunDone() const { return m_bFirstRunDone; }

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnClose() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnDropFiles(HDROP drop) override;
    void OnContextMenu(HWND hwnd, POINT pt) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    BOOL OnHelpInfo(HELPINFO* info) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    void OnFirstRun();
    // The Help command: the topic of the dialog that is open, or the general
    // topic, in HTML help.
    void OnHelp();

    // --- Options command (terminal/options/MainFrameOptions.cpp) ---
    // ID_SCHEDULER_OPTIONS: the Options dialog; an accepted dialog updates
    // the list, the shown schedule and the bars.
    void OnOptions();
    void ApplyOptions();
    CFont m_listFont;  // the task list's font chosen in the Options
    // --- end of the Options command ---

    BOOL CreateTaskList();
    BOOL CreateStatusBar();
    void CreateListImages(int bitsPerPixel);
    void InsertColumns();
    TaskListSettings ListSettings() const;

    BYTE m_confirm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    CStatusBarXP m_wndStatusBar;
    CTaskListView m_wndTaskList;
    // The shown schedule and its commands (the update events and the
    // pending command of "/ADD " or a dropped file are theirs).
    TerminalPrompts m_prompts;
    TaskEditor m_editor;
    ScheduleCommands m_commands{m_wndTaskList, m_prompts, m_editor};
    CImageList m_smallImages;
    CImageList m_largeImages;
    HBITMAP m_hSortAscending = nullptr;
    HBITMAP m_hSortDescending = nullptr;
    HBITMAP m_hSortNone = nullptr;
    CMenu m_contextMenu;
    int m_nHelpTopic = 0;
    HINSTANCE m_hResInstance = nullptr;
    BOOL m_bFirstRunDone = FALSE;
    int m_nDateOrder = 0;
};

// Visual-style probes of the main window's creation, shared by the program
// (the Options reuse the list's).
extern int g_bHeaderThemed;
extern int g_bToolbarThemed;
extern int g_bListThemed;
