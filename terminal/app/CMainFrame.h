// CMainFrame: the Terminal's main window. A frame without document or view
// that owns the task list pane, the status bar, the shown schedule and the
// frame's copy of the settings; it runs the first-run step after its
// creation and saves its placement and layout when it closes.
#pragma once

#include "CFont.h"
#include "CFrameWnd.h"
#include "CComboBoxXP.h"
#include "CImageList.h"
#include "CMenu.h"
#include "CMenuBar.h"
#include "CToolBarXP.h"
#include "XDialogBar.h"
#include "XHeaderCtrl.h"
#include "XReBar.h"
#include "CStatusBarXP.h"
#include "CTaskListView.h"
#include "ScheduleCommands.h"
#include "TaskDialogEditor.h"
#include "TaskDialogPrompts.h"
#include "TaskTransfer.h"

#include "TerminalProgram.h"
#include "TerminalSettings.h"

#include <string>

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

    // ---- Bars: menu bar, toolbars, schedule combo box, rebar, schedule bar
    // and the saved bar layout (MainFrameBars.cpp). ----
    // Reads the rebar's bands back into a 9-byte layout (bar per position,
    // new-row flags, shown flags) and remembers the band positions of the
    // two toolbars. A rebar without exactly three bands leaves it alone.
    void GetBarLayout(BYTE* layout);
    // Selects the schedule combo's item (0 User, 1 System Schedule) and
    // shows its text in the schedule bar's caption.
    void SelectScheduleItem(int index);
    // The menu bar sees every message first.
    BOOL PreTranslateMessage(MSG* msg) override;
    CMenuBar& GetMenuBar() { return m_wndMenuBar; }
    XReBar& GetReBar() { return m_wndReBar; }
    CToolBarXP& GetMainToolBar() { return m_wndToolBar; }
    CToolBarXP& GetTaskListToolBar() { return m_wndTaskListBar; }
    XDialogBar& GetScheduleBar() { return m_wndScheduleBar; }
    CWnd* GetScheduleCombo() const { return m_pScheduleCombo; }
    int GetMainToolBarBand() const { return m_nMainToolBarBand; }
    int GetTaskListToolBarBand() const { return m_nTaskListToolBarBand; }

protected:
    // The creation steps before the status bar (menu bar, toolbars, rebar,
    // combo box, schedule bar) and after it (styles, labels, images, bands,
    // watermark); FALSE when a bar cannot be created.
    BOOL CreateBars(int bitsPerPixel);
    BOOL ArrangeBars(int bitsPerPixel);
    // After the saved bar state is loaded: the layout follows the bars shown.
    void AfterBarStateLoaded();
    // The view toggle of the main toolbar through the library's bar state.
    BOOL OnBarCommand(UINT id);

    XReBar m_wndReBar;
    CToolBarXP m_wndToolBar;
    XDialogBar m_wndScheduleBar;
    CToolBarXP m_wndTaskListBar;
    CWnd* m_pScheduleCombo = nullptr;
    CComboBoxXP m_wndScheduleCombo;
    // 1: the combo box is the toolbar's plain one (the toolbar owns it).
    int m_bComboOnHeap = 1;
    int m_nMainToolBarBand = 1;
    int m_nTaskListToolBarBand = 2;
    CMenuBar m_wndMenuBar;
    HBITMAP m_hWatermark = nullptr;
    // ---- end of the bars ----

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
    void OnTaskListFilled();
    BOOL CreateStatusBar();
    void CreateListImages(int bitsPerPixel);
    void InsertColumns();
    TaskListSettings ListSettings() const;

    BYTE m_confirm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    CStatusBarXP m_wndStatusBar;
    CTaskListView m_wndTaskList;
    XHeaderCtrl m_wndListHeader;  // the task list's header, drawn flat when not themed
    // The shown schedule and its commands (the update events and the
    // pending command of "/ADD " or a dropped file are theirs).
    TaskDialogPrompts m_prompts;
    TaskDialogEditor m_editor;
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

    // --- Run now, executive control, log, schedule switch, bars, tools and
    // web pages (MainFrameRunNow.cpp, MainFrameExecutives.cpp,
    // MainFrameLog.cpp, MainFrameSchedules.cpp, MainFrameTools.cpp,
    // MainFrameWeb.cpp).
public:
    // The converter's last question: makes the converted file the shown
    // schedule's file ("DAT") when the user says Yes.
    void UseConvertedSchedule(const char* path);

protected:
    // The frame's commands of these files and their states; FALSE for a
    // command that is not one of them.
    BOOL OnFrameToolCommand(UINT id);
    BOOL OnUpdateFrameToolCommand(CCmdUI* cmdUI);

    void OnRunTasks();
    void OnStartScheduler();
    void OnStopScheduler();
    void OnActive();
    void OnUpdateActive(CCmdUI* cmdUI);
    // TBN_DROPDOWN of the Start button: the Start menu under the button.
    LRESULT OnStartDropDown(const NMHDR* hdr);
    void OnScheduleProperties();
    void OnViewLog();
    void OnClearLog();
    void OnUpdateLogCommand(CCmdUI* cmdUI);
    // CBN_SELENDOK of the schedule combo box.
    void OnScheduleSelChange(HWND combo);
    void OnViewUserSchedule();
    void OnUpdateViewUserSchedule(CCmdUI* cmdUI);
    void OnViewSystemSchedule();
    void OnUpdateViewSystemSchedule(CCmdUI* cmdUI);
    void OnToggleMainToolbar();
    void OnUpdateToggleMainToolbar(CCmdUI* cmdUI);
    void OnToggleTaskListToolbar();
    void OnUpdateToggleTaskListToolbar(CCmdUI* cmdUI);
    void OnToggleScheduleBar();
    void OnUpdateToggleScheduleBar(CCmdUI* cmdUI);
    void OnConvert();
    void OnDiagnostics();
    void OnTipOfDay();
    void OnSystemInfo();
    // The web commands (MainFrameWeb.cpp).
    void OnWebSite();
    void OnWebProductPage();
    void OnWebHomePage();
    void OnSupportMail();
    void OpenWebAddress(const std::string& address);

    // Asks while the confirmation flag is 1; true only for the proceeding
    // button. A ticked check box clears the flag; a dialog that failed is no
    // answer and changes nothing.
    bool ConfirmCommand(int flag, UINT textId, const char* caption, unsigned style,
                        int proceed, bool beep);
    // The Yes/No question of the commands that act on an executive, a log or
    // the tasks, captioned "Warning".
    bool ConfirmYesNo(int flag, UINT textId, bool beep);
    // A beep and the text in an error box owned by the frame.
    void ShowCommandError(const std::string& text);
    bool ShowsSystemSchedule() const { return m_settings.ActiveSched != 0; }
    // The shown schedule's Scheduler key root and its "Active" (missing: 1).
    HKEY ShownSchedulerRoot() const;
    int ReadShownActive() const;
    // The common tail of the three switch commands.
    bool SavedBeforeSwitch();
    void SwitchToSchedule(int schedule);
    // Shows or hides the toolbar's rebar band; checked while it is shown.
    void ToggleToolbarBand(UINT barId);
    BOOL IsToolbarBandShown(UINT barId) const;
    // Task export and import (MainFrameTransfer.cpp).
    void OnExportTasks();
    void OnImportTasks();
    TaskTransfer m_transfer{m_commands, m_wndTaskList, m_prompts};
    // End of task export and import.
};

// Visual-style probes of the main window's creation, shared by the program
// (the Options reuse the list's).
extern int g_bHeaderThemed;
extern int g_bToolbarThemed;
extern int g_bListThemed;
