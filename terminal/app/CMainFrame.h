// CMainFrame: the Terminal's main window. A frame without document or view
// that owns the task list pane, the status bar, the shown schedule and the
// frame's copy of the settings; it runs the first-run step after its
// creation and saves its placement and layout when it closes.
#pragma once

#include "CFrameWnd.h"
#include "CImageList.h"
#include "CListCtrl.h"
#include "CMenu.h"
#include "CStatusBarXP.h"
#include "ScheduleList.h"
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
    CListCtrl& GetTaskList() { return m_wndTaskList; }
    CStatusBarXP& GetStatusBar() { return m_wndStatusBar; }
    ScheduleList& GetSchedule() { return m_schedule; }
    BOOL IsFirstRunDone() const { return m_bFirstRunDone; }

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnClose() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnContextMenu(HWND hwnd, POINT pt) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    BOOL OnHelpInfo(HELPINFO* info) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    void OnFirstRun();
    // Reloads the shown schedule from its file.
    void OnRefresh();

    BOOL CreateTaskList();
    BOOL CreateStatusBar();
    void CreateListImages(int bitsPerPixel);
    void InsertColumns();
    void ShowSortMark();

    HANDLE m_hUserUpdateEvent = nullptr;
    HANDLE m_hSystemUpdateEvent = nullptr;
    char m_szPendingCommand[kProgramPathSize] = "";
    int m_nPendingFlag = 0;
    BYTE m_confirm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    CStatusBarXP m_wndStatusBar;
    CListCtrl m_wndTaskList;
    CImageList m_smallImages;
    CImageList m_largeImages;
    HBITMAP m_hSortAscending = nullptr;
    HBITMAP m_hSortDescending = nullptr;
    HBITMAP m_hSortNone = nullptr;
    HWND m_hHeader = nullptr;
    int m_bClipboard = 0;
    CMenu m_contextMenu;
    int m_nHelpTopic = 0;
    HINSTANCE m_hResInstance = nullptr;
    ScheduleList m_schedule;
    BOOL m_bFirstRunDone = FALSE;
    int m_nDateOrder = 0;
};

// Visual-style probes of the main window's creation, shared by the program
// (the Options reuse the list's).
extern int g_bHeaderThemed;
extern int g_bToolbarThemed;
extern int g_bListThemed;
