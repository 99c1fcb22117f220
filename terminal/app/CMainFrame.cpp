/*
 * Runs the main window: it builds the task list, the bars and the status bar, passes commands and
 * list notifications to the objects that carry them out, and stores the layout on closing.
 * Start-up has two stages: OnCreate makes the windows and posts WM_ZUB_FIRSTRUN, and OnFirstRun
 * then settles which schedule to show and loads it. m_settings is the state they share;
 * ListSettings copies it out for the list, and SaveLayout reads the windows back into it. Hooks
 * set in OnCreate bring loads, refills and transfer progress back to the status bar.
 */
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CMy0App.h"
#include "FrameCommandsRes.h"
#include "HelpTopic.h"
#include "LocaleInfo.h"
#include "ModuleInstance.h"
#include "NUSRDlg.h"
#include "SelSchedDlg.h"
#include "SettingsStore.h"
#include "TaskRecord.h"
#include "TerminalCaptions.h"
#include "TaskListRes.h"
#include "TerminalRes.h"
#include "TerminalText.h"
#include "TextUtils.h"
#include "TipOfDayDlg.h"
#include "XXPTheme.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

int g_bHeaderThemed = 0;
int g_bToolbarThemed = 0;
int g_bListThemed = 0;

namespace {

constexpr int kColumnCount = 8;

// Gives 1 only if theme data opens for the class and the application is themed. The theme is
// closed again before the return, so the answer holds for the moment of the call.
int ProbeTheme(HWND hwnd, LPCWSTR classList)
{
    XXPTheme theme;
    int themed = theme.OpenThemeData(hwnd, classList) && theme.IsAppThemed() ? 1 : 0;
    theme.CloseThemeData();
    return themed;
}

}  // namespace

CMainFrame::CMainFrame() noexcept
{
    m_nDateOrder = GetLocaleDateOrder(1);
}

CMainFrame::~CMainFrame()
{
    // Bars: the watermark behind the bands.
    if (m_hWatermark)
        ::DeleteObject(m_hWatermark);
    // These were loaded without LR_SHARED, so the frame has to delete them itself.
    for (HBITMAP* bitmap : {&m_hSortAscending, &m_hSortDescending, &m_hSortNone}) {
        if (*bitmap)
            ::DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
}

// No client edge, and a class of the library's with no style, cursor,
// background or icon: the pane and the bars cover the whole client area.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The changes follow the base class call so that they have the last word over what it put in
    // cs.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = RegisterWndClass(0, nullptr, nullptr, nullptr);
    return TRUE;
}

int CMainFrame::OnCreate(CREATESTRUCTA* cs)
{
    // Set before the steps below, because the status bar icon, the list images and the sort
    // bitmaps are all loaded from this instance.
    m_hResInstance = GetModuleInstance();
    // Returning -1 from WM_CREATE makes Windows destroy the window again, so each failed step
    // below abandons the whole frame.
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;

    g_bHeaderThemed = ProbeTheme(m_hWnd, L"HEADER");
    g_bToolbarThemed = ProbeTheme(m_hWnd, L"TOOLBAR");
    g_bListThemed = ProbeTheme(m_hWnd, L"HEADER");

    if (!CreateTaskList())
        return -1;

    // 24 stands if there is no device context, which leads CreateListImages to the full-colour
    // bitmaps.
    int bitsPerPixel = 24;
    if (HDC dc = ::GetDC(::GetDesktopWindow())) {
        bitsPerPixel = ::GetDeviceCaps(dc, BITSPIXEL);
        ::ReleaseDC(::GetDesktopWindow(), dc);
    }

    // Bars: menu bar, toolbars, rebar, combo box, schedule bar.
    if (!CreateBars(bitsPerPixel))
        return -1;

    if (!CreateStatusBar())
        return -1;

    // Bars: styles, labels, images, bands and watermark.
    if (!ArrangeBars(bitsPerPixel))
        return -1;

    // The task list: ANSI notifications, a sunken edge, images.
    m_wndTaskList.SendMessage(CCM_SETUNICODEFORMAT, FALSE);
    m_wndTaskList.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    m_wndTaskList.ShowWindow(SW_SHOW);
    CreateListImages(bitsPerPixel);

    // The name must match the one OnClose gives to SaveBarState, or the saved bar state is not
    // found again.
    LoadBarState("ToolBar");
    AfterBarStateLoaded();  // Bars

    m_nHelpTopic = 0;

    InsertColumns();
    // Only an unthemed header is subclassed. Hot tracking is added to the style bits already
    // there, so the header keeps its others.
    if (HWND header = m_wndTaskList.GetHeaderCtrl()) {
        if (g_bHeaderThemed == 0)
            m_wndListHeader.SubclassWindow(header);
        ::SetWindowLongPtrA(header, GWL_STYLE, ::GetWindowLongPtrA(header, GWL_STYLE) | HDS_HOTTRACK);
    }
    // The mask limits this change to the info-tip bit. SetListStyles below replaces the whole
    // extended style without that bit, which is why OnFirstRun sets it once more.
    m_wndTaskList.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_INFOTIP, LVS_EX_INFOTIP);

    // LR_LOADMAP3DCOLORS turns the greys of the bitmap into the current 3-D system colours, so the
    // arrows match the user's colour scheme.
    m_hSortAscending = (HBITMAP)::LoadImageA(m_hResInstance, MAKEINTRESOURCEA(IDB_SORT_ASCENDING),
                                             IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    m_hSortDescending = (HBITMAP)::LoadImageA(m_hResInstance,
                                              MAKEINTRESOURCEA(IDB_SORT_DESCENDING), IMAGE_BITMAP,
                                              0, 0, LR_LOADMAP3DCOLORS);
    m_hSortNone = (HBITMAP)::LoadImageA(m_hResInstance, MAKEINTRESOURCEA(IDB_SORT_NONE),
                                        IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    m_wndTaskList.SetSortBitmaps(m_hSortNone, m_hSortAscending, m_hSortDescending);
    m_wndTaskList.SetSettings(ListSettings());

    // Pane 0 gives its room to the other two: the schedule's path and the
    // task count stay in view on a narrow window.
    m_wndStatusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS, 0);
    m_wndStatusBar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 250);
    m_wndStatusBar.SetPaneInfo(2, ID_SEPARATOR, SBPS_STRETCH, 1000);

    m_contextMenu.LoadMenu(IDR_CONTEXT_MENU);

    m_wndTaskList.SetListStyles(m_settings.OneTouch == 1 ? 1 : 0, m_settings.Grid, g_bListThemed);
    // The font the user chose for the task list, unless the window colours
    // and font are wanted.
    if (m_settings.DefColors == 0 && m_settings.CustomFont == 1 &&
        m_listFont.CreateFontIndirect(&m_settings.Font))
        m_wndTaskList.SetFont(m_listFont, FALSE);
    ReadConfirmFlags(m_confirm);
    m_commands.SetConfirmFlags(m_confirm);
    m_prompts.SetCaptions(GetTerminalCaptions().error, GetTerminalCaptions().warning);
    // The hooks are in place before OnFirstRun does the first load, so that load already reaches
    // the status bar. They capture the frame, which must therefore outlive every call to them.
    m_wndTaskList.SetFillHook([this] { OnTaskListFilled(); });
    // Every load that reached the file shows its path in pane 1.
    m_commands.SetLoadedHook([this](const char* path) { m_wndStatusBar.SetPaneText(1, path); });
    // UpdateWindow paints the new text at once instead of leaving it until the message loop is
    // free.
    m_transfer.SetProgressHook([this](const std::string& text) {
        SetStatusText(text.c_str());
        ::UpdateWindow(m_wndStatusBar);
    });

    ::DragAcceptFiles(m_hWnd, TRUE);
    m_bFirstRunDone = FALSE;
    // Posted, not sent, so that OnCreate returns and the window is complete before OnFirstRun
    // opens its modal dialogs.
    PostMessage(WM_ZUB_FIRSTRUN);
    return 0;
}

// The pane: a report-mode list view with the frame's first pane id, so the
// layout gives it the client area the bars leave.
BOOL CMainFrame::CreateTaskList()
{
    if (!m_wndTaskList.Create(m_hWnd, IDW_PANE_FIRST, RECT{}))
        return FALSE;
    // This shows only while the list is unthemed, as DrawFlatBorder checks both flags.
    m_wndTaskList.SetFlatBorder(1);
    return TRUE;
}

BOOL CMainFrame::CreateStatusBar()
{
    // Three separators make three panes that follow no command's text. OnCreate sets their widths;
    // pane 1 takes the schedule's path and pane 2 the messages and the task count.
    static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    if (!m_wndStatusBar.Create(m_hWnd, 0x50008200, IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, 3))
        return FALSE;
    // An icon loaded with LR_SHARED belongs to the system and must not be destroyed by the frame.
    auto icon = (HICON)::LoadImageA(m_hResInstance, MAKEINTRESOURCEA(IDI_SCHEDULE_PANE), IMAGE_ICON,
                                    16, 16, LR_SHARED);
    m_wndStatusBar.SetPaneIcon(1, icon);
    m_wndStatusBar.m_bXPLook = m_settings.XPLook != 0;
    return TRUE;
}

// Image 0 an active task, image 1 an inactive one; green is transparent.
void CMainFrame::CreateListImages(int bitsPerPixel)
{
    // Below 16 bits per pixel separate low-colour bitmaps are used. Both branches fill the same
    // two lists, so the code after them need not know the depth.
    if (bitsPerPixel >= 16) {
        struct {
            CImageList* list;
            UINT bitmap;
            int cx, cy;
        } lists[] = {{&m_smallImages, IDB_TASKS_SMALL, 17, 16},
                     {&m_largeImages, IDB_TASKS_LARGE, 32, 32}};
        for (auto& l : lists) {
            // If one list cannot be made, the loop still tries the other.
            if (!l.list->Create(l.cx, l.cy, ILC_COLORDDB | ILC_MASK, 2, 1))
                continue;
            auto bitmap = (HBITMAP)::LoadImageA(m_hResInstance, MAKEINTRESOURCEA(l.bitmap),
                                                IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
            if (bitmap) {
                // The image list keeps its own copy of the pixels, so the bitmap can be deleted
                // straight away.
                l.list->Add(bitmap, RGB(0, 255, 0));
                ::DeleteObject(bitmap);
            }
        }
    } else {
        // The number of images follows from the bitmap's width: with a cell width of 17, a strip
        // 34 pixels wide gives two.
        m_smallImages.Attach(::ImageList_LoadImageA(m_hResInstance,
                                                    MAKEINTRESOURCEA(IDB_TASKS_SMALL_LOW), 17, 2,
                                                    RGB(0, 255, 0), IMAGE_BITMAP, 0));
        m_largeImages.Attach(::ImageList_LoadImageA(m_hResInstance,
                                                    MAKEINTRESOURCEA(IDB_TASKS_LARGE_LOW), 32, 2,
                                                    RGB(0, 255, 0), IMAGE_BITMAP, 0));
    }
    m_wndTaskList.SetImageList(m_smallImages, LVSIL_SMALL);
    m_wndTaskList.SetImageList(m_largeImages, LVSIL_NORMAL);
}

void CMainFrame::InsertColumns()
{
    TerminalSettings& s = m_settings;
    // A task width of -1 means that no widths are stored, so all eight are filled in together.
    // They go into m_settings and not into local variables, so SaveLayout has usable values to
    // store even if the list is closed in a view without columns.
    if (s.TaskW == -1) {
        s.TaskW = 127;
        s.DateW = 120;
        s.TimeW = 48;
        s.MonthW = 48;
        s.IntW = 69;
        s.CommW = 198;
        s.SFoldW = 40;
        s.LRW = 100;
    }
    // The position in this table is the column's index in the list. SaveLayout reads the widths
    // back by the same index, so its array must keep this order; swapping two entries in one place
    // only would store each width under the other column.
    const struct {
        UINT title;
        int width;
    } columns[kColumnCount] = {{IDS_TASK_COLUMN, s.TaskW},     {IDS_DATE_COLUMN, s.DateW},
                               {IDS_MONTH_COLUMN, s.MonthW},   {IDS_TIME_COLUMN, s.TimeW},
                               {IDS_INTERVAL_COLUMN, s.IntW},  {IDS_COMMAND_COLUMN, s.CommW},
                               {IDS_FOLDER_COLUMN, s.SFoldW},  {IDS_LAST_RUN_COLUMN, s.LRW}};
    int widths[kColumnCount];
    // The headings only point into these strings, which must therefore live until
    // InsertTaskColumns has returned.
    std::string titles[kColumnCount];
    const char* headings[kColumnCount];
    for (int i = 0; i < kColumnCount; ++i) {
        widths[i] = columns[i].width;
        titles[i] = LoadTerminalText(columns[i].title);
        headings[i] = titles[i].c_str();
    }
    m_wndTaskList.InsertTaskColumns(widths, headings);
    // -1 in the first place means that no order is stored. The entries are column indexes from
    // left to right, so an order starting 1, 0 shows the date before the task.
    if (s.ColOrder[0] != -1)
        m_wndTaskList.SendMessage(LVM_SETCOLUMNORDERARRAY, kColumnCount, (LPARAM)s.ColOrder.data());
}

// What the task list shows and how, from the frame's settings.
TaskListSettings CMainFrame::ListSettings() const
{
    // The result is a copy. A later change to m_settings reaches the list only when SetSettings is
    // called with a fresh one, as OnFirstRun does.
    TaskListSettings list;
    list.ActiveSched = m_settings.ActiveSched;
    list.Sort = m_settings.Sort;
    list.View = m_settings.View;
    list.DateOrder = m_nDateOrder;
    list.OneTouch = m_settings.OneTouch;
    list.XPLook = m_settings.XPLook;
    list.AMPM = m_settings.AMPM;
    list.AutoQuote = m_settings.AutoQuote;
    list.ResetSched = m_settings.ResetSched;
    list.DefColors = m_settings.DefColors;
    list.UseColors = m_settings.UseColors;
    list.TextColor = m_settings.TextColor;
    list.BkColor = m_settings.BkColor;
    // The loop stops at the shorter of the two arrays; colours beyond the stored ones keep the
    // defaults of TaskListSettings.
    for (int i = 0; i < kColorCount && i < (int)m_settings.ColorHL.size(); ++i)
        list.ColorHL[i] = m_settings.ColorHL[i];
    return list;
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_ZUB_FIRSTRUN) {
        OnFirstRun();
        return 0;
    }
    return CFrameWnd::WindowProc(msg, wp, lp);
}

// Finishes the start-up after OnCreate. The order matters: the user path is settled first, then
// the choice between the two schedules, and only then are the path and the list settings passed on
// for OnRefresh to use. A command to be added waits until the schedule is loaded, because the new
// task goes into it.
void CMainFrame::OnFirstRun()
{
    if (m_bFirstRunDone)
        return;
    TerminalSettings& s = m_settings;
    if (s.NoSchedule) {
        // The dialog stores the path as "DAT" when the user confirms it;
        // otherwise the proposed path serves this run only.
        CNUSRDlg newUser(m_hWnd);
        CopyText(newUser.m_szPath, sizeof(newUser.m_szPath), s.UserDAT);
        newUser.DoModal();
        CopyText(s.UserDAT, sizeof(s.UserDAT), newUser.m_szPath);
        s.NoSchedule = 0;
    }
    m_commands.GetSchedule().Free();

    if (s.AddFlag) {
        // Paints the list now, so that it is not left undrawn behind the modal dialog.
        m_wndTaskList.Invalidate();
        ::UpdateWindow(m_wndTaskList);
        XSelSchedDlg select(m_hWnd);
        select.m_bOneTouch = s.OneTouch ? 1 : 0;
        select.m_bSystemDisabled = s.SystemDAT[0] == '\0' ? 1 : 0;
        // Cancelling clears AddFlag, so no new task is opened further down and the start continues
        // as an ordinary one, with the tips.
        if (select.DoModal() == IDOK)
            s.ActiveSched = select.m_nResult;
        else
            s.AddFlag = 0;
    }
    // Without a system path only the user schedule can be shown, whatever the stored settings or
    // the dialog chose. This must come before the lines that pick a path by ActiveSched.
    if (s.SystemDAT[0] == '\0')
        s.ActiveSched = 0;
    SelectScheduleItem(s.ActiveSched);  // Bars: combo item and caption
    m_commands.SetSchedulePath(s.ActiveSched ? s.SystemDAT : s.UserDAT);
    // The list got its settings in OnCreate, but ActiveSched may have changed since then.
    m_wndTaskList.SetSettings(ListSettings());

    m_commands.OnRefresh();
    if (m_commands.GetSchedule().GetCount() == 0)
        SetStatusText(LoadTerminalText(IDS_SCHEDULE_EMPTY).c_str());
    if (s.ActiveSched)
        s.ActiveSched = 1;
    // The loaded hook reports a path only when the load reached the file; this shows the chosen
    // path in the other case too.
    m_wndStatusBar.SetPaneText(1, s.ActiveSched ? s.SystemDAT : s.UserDAT);

    if (s.AddFlag) {
        m_commands.SetPendingCommand(s.AddCommand);
        m_commands.OnNewTask();
    }
    m_wndToolBar.AutoSizeButtons();  // Bars

    // Set after the first load, so this text does not call the schedule empty before its tasks
    // have been counted.
    m_wndTaskList.SetNoticeText(LoadTerminalText(IDS_EMPTY_LIST_NOTICE).c_str());
    if (m_commands.GetSchedule().GetCount() == 0)
        m_wndTaskList.Invalidate();

    // A start that adds a task goes without the tips.
    if (!s.AddFlag) {
        CTipOfDayDlg tips(m_hWnd);
        tips.m_bStartup = 1;
        tips.DoModal();
    }

    // Set last, so that OnUpdateCommand keeps the task commands enabled while the dialogs above
    // are open.
    m_bFirstRunDone = TRUE;
    m_wndTaskList.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
}

void CMainFrame::UpdateTaskCount()
{
    const std::string format = LoadTerminalText(IDS_TASK_COUNT);
    char text[128];
    int count = m_commands.GetSchedule().GetCount();
    // The string must take two int values in this order: the number of tasks and the bytes their
    // records fill. Three tasks give 3 and three times sizeof(TaskRecord).
    snprintf(text, sizeof(text), format.c_str(), count, count * (int)sizeof(TaskRecord));
    SetStatusText(text);
}

// After every refill: the task count, the focus in the list (unless a
// dialog of the Terminal holds the window), the toolbar's button sizes.
void CMainFrame::OnTaskListFilled()
{
    UpdateTaskCount();
    // A modal dialog disables its owner, so a disabled frame means that a dialog has the input and
    // must keep the focus.
    if (::IsWindowEnabled(m_hWnd) && ::IsWindowVisible(m_wndTaskList))
        ::SetFocus(m_wndTaskList);
    if (m_wndToolBar.m_hWnd != nullptr)
        m_wndToolBar.AutoSizeButtons();  // Bars
}

void CMainFrame::SetStatusText(const char* text)
{
    m_wndStatusBar.SetPaneText(2, text);
}

void CMainFrame::OnClose()
{
    ScheduleList& schedule = m_commands.GetSchedule();
    // Yes closes only if OnSave succeeds, No closes and drops the changes. Nothing has been taken
    // down at this point, so returning leaves the window as it was.
    if (schedule.GetUnsaved()) {
        ::MessageBeep((UINT)-1);
        if (::MessageBoxA(m_hWnd, LoadTerminalText(IDS_NOT_SAVED).c_str(),
                          GetTerminalCaptions().warning,
                          MB_YESNO | MB_ICONEXCLAMATION) == IDYES &&
            !m_commands.OnSave())
            return;  // the save said why it failed; the work stays open
    }
    // The list is emptied before the schedule is freed, so it shows no tasks that are gone. The
    // layout and the bar state are read from live windows and so must be saved before the base
    // class closes the frame.
    m_wndTaskList.DeleteAllItems();
    schedule.Free();
    SaveLayout();
    (void)WriteConfirmFlags(m_confirm);
    SaveBarState("ToolBar");
    if (m_pScheduleCombo)  // Bars
        m_pScheduleCombo->SendMessage(CB_RESETCONTENT);
    CFrameWnd::OnClose();
}

void CMainFrame::SaveLayout()
{
    TerminalSettings& s = m_settings;
    s.View = m_wndTaskList.GetView();
    s.Sort = m_wndTaskList.GetSort();
    RECT rc;
    GetWindowRect(&rc);
    s.WindowX = rc.left;
    s.WindowY = rc.top;
    s.WindowW = rc.right - rc.left;
    s.WindowH = rc.bottom - rc.top;
    // A maximised or minimised window has no rectangle worth restoring, so all four fields hold a
    // mark instead: 1 for maximised, 2 for minimised. A normal window with its left edge at 100
    // and its right edge at 900 stores WindowX 100 and WindowW 800.
    if (::IsZoomed(m_hWnd))
        s.WindowX = s.WindowY = s.WindowW = s.WindowH = 1;
    if (::IsIconic(m_hWnd))
        s.WindowX = s.WindowY = s.WindowW = s.WindowH = 2;

    // View 0 is the details view, the one that shows columns. In the other views the widths
    // already in the settings stay as they are.
    if (s.View == 0) {
        int* widths[kColumnCount] = {&s.TaskW, &s.DateW,  &s.MonthW, &s.TimeW,
                                     &s.IntW,  &s.CommW, &s.SFoldW, &s.LRW};
        for (int i = 0; i < kColumnCount; ++i)
            *widths[i] = (int)m_wndTaskList.SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)i);
    }
    int order[kColumnCount];
    // Copied only if the list filled the array, so a failed call leaves the stored order alone.
    // ColOrder must have room for kColumnCount values.
    if (m_wndTaskList.SendMessage(LVM_GETCOLUMNORDERARRAY, kColumnCount, (LPARAM)order))
        memcpy(s.ColOrder.data(), order, sizeof(order));
    GetBarLayout(s.RBLayout.data());  // Bars
    (void)WriteTerminalSettings(s);
}

BOOL CMainFrame::OnCommand(WPARAM wp, LPARAM lp)
{
    // The message is not used up here: its notification code is above 1, so it passes both blocks
    // below and still reaches the base class.
    if (HIWORD(wp) == CBN_SELENDOK && LOWORD(wp) == ID_SCHEDULE_COMBO)
        OnScheduleSelChange((HWND)lp);
    // The high word is 0 for a menu item or button click and 1 for an accelerator; larger values
    // are notifications from controls, whose ids must not be taken for commands. The tool commands
    // are asked first and so win over the switch.
    if (HIWORD(wp) <= 1 && OnFrameToolCommand(LOWORD(wp)))
        return TRUE;
    if (HIWORD(wp) <= 1) {
        switch (LOWORD(wp)) {
        case ID_TERMINAL_EXIT:
            // Posted so that the exit begins after this handler has returned.
            PostMessage(WM_COMMAND, ID_APP_EXIT);
            return TRUE;
        case ID_APP_ABOUT:
            // The cast gives null if the application object is of another class; the command then
            // counts as handled but opens nothing.
            if (auto* app = dynamic_cast<CMy0App*>(CWinApp::GetApp()))
                app->OnAppAbout();
            return TRUE;
        case ID_HELP:
            OnHelp();
            return TRUE;
        case ID_SCHEDULE_REFRESH:
            m_commands.OnRefreshCommand();
            return TRUE;
        case ID_SCHEDULE_SAVE:
            m_commands.OnSave();
            return TRUE;
        case ID_TASK_NEW:
            m_commands.OnNewTask();
            return TRUE;
        case ID_TASK_PROPERTIES:
            m_commands.OnTaskProperties();
            return TRUE;
        case ID_TASK_DELETE:
            m_commands.OnDeleteTasks();
            return TRUE;
        case ID_TASK_COPY:
            m_commands.OnCopyTask();
            return TRUE;
        case ID_TASK_PASTE:
            m_commands.OnPasteTask();
            return TRUE;
        case ID_TASKS_EXPORT:
            OnExportTasks();
            return TRUE;
        case ID_TASKS_IMPORT:
            OnImportTasks();
            return TRUE;
        case ID_VIEW_DETAILS:
            m_wndTaskList.OnViewDetails();
            return TRUE;
        case ID_VIEW_LIST:
            m_wndTaskList.OnViewList();
            return TRUE;
        case ID_VIEW_LARGEICONS:
            m_wndTaskList.OnViewLargeIcons();
            return TRUE;
        case ID_SELECT_ALL:
            m_wndTaskList.OnSelectAll();
            return TRUE;
        case ID_UNSELECT_ALL:
            m_wndTaskList.OnUnselectAll();
            return TRUE;
        case ID_INVERT_SELECTION:
            m_wndTaskList.OnInvertSelection();
            return TRUE;
        case ID_VIEW_TOOLBAR:  // Bars
            return OnBarCommand(ID_VIEW_TOOLBAR);
        case ID_SCHEDULER_OPTIONS:  // Options command
            OnOptions();
            return TRUE;
        default:
            break;
        }
    }
    return CFrameWnd::OnCommand(wp, lp);
}

// The task commands stay available until the first-run step has run, then
// while the shown schedule holds a task.
BOOL CMainFrame::OnUpdateCommand(CCmdUI* cmdUI)
{
    switch (cmdUI->m_nID) {
    case ID_TASK_PROPERTIES:
    case ID_TASK_DELETE:
    case ID_TASK_RUN:
    case ID_SCHEDULE_SAVE:
    case ID_TASK_COPY:
    case ID_SELECT_ALL:
    case ID_UNSELECT_ALL:
    case ID_INVERT_SELECTION:
        cmdUI->Enable(m_commands.GetSchedule().GetCount() > 0 || !m_bFirstRunDone);
        return TRUE;
    case ID_TASK_PASTE:
        m_commands.OnUpdatePasteTask(cmdUI);
        return TRUE;
    // The radio mark of the list's view: 0 details, 1 list, 2 large icons.
    case ID_VIEW_DETAILS:
        cmdUI->SetRadio(m_wndTaskList.GetView() == 0);
        return TRUE;
    case ID_VIEW_LIST:
        cmdUI->SetRadio(m_wndTaskList.GetView() == 1);
        return TRUE;
    case ID_VIEW_LARGEICONS:
        cmdUI->SetRadio(m_wndTaskList.GetView() == 2);
        return TRUE;
    default:
        // The tool commands get their turn before the base class, in the same order as in
        // OnCommand.
        if (OnUpdateFrameToolCommand(cmdUI))
            return TRUE;
        return CFrameWnd::OnUpdateCommand(cmdUI);
    }
}

void CMainFrame::OnContextMenu(HWND hwnd, POINT pt)
{
    // Windows sends -1, -1 when the menu is called from the keyboard, so a place for it has to be
    // worked out from the list.
    bool keyboard = pt.x == -1 && pt.y == -1;
    if (hwnd == m_hWnd && !keyboard) {
        Default();
        return;
    }
    if (keyboard) {
        // Takes the upper of the first selected and the focused task: with task 5 selected and
        // task 3 focused the menu opens at 3. With neither it falls back to item 0.
        int item = m_wndTaskList.GetNextItem(-1, LVNI_SELECTED);
        int focused = m_wndTaskList.GetNextItem(-1, LVNI_FOCUSED);
        if (item < 0 || (focused >= 0 && focused < item))
            item = focused;
        if (item < 0)
            item = 0;
        // The left field carries the wanted part of the item into the message and receives the
        // rectangle's left edge in return. In an empty list the call fails and rc stays all zero,
        // which puts the menu at 10, 0 in the list.
        RECT rc = {LVIR_BOUNDS, 0, 0, 0};
        m_wndTaskList.SendMessage(LVM_GETITEMRECT, (WPARAM)item, (LPARAM)&rc);
        pt = {rc.left + 10, rc.bottom};
        ::ClientToScreen(m_wndTaskList, &pt);
    }
    // Pop-up 0 for the task list, 2 for the schedule bar (or a control on
    // it), 1 for every other window.
    int popup = 1;
    if (hwnd == m_wndTaskList.m_hWnd)
        popup = 0;
    else if (HWND bar = m_wndScheduleBar.m_hWnd;
             bar != nullptr && (hwnd == bar || ::IsChild(bar, hwnd)))
        popup = 2;
    HMENU menu = m_contextMenu.GetSubMenu(popup);
    if (!menu)
        return;
    // TRUE makes the 1 a position counted from zero, so the second entry becomes the default.
    if (popup == 0)
        ::SetMenuDefaultItem(menu, 1, TRUE);
    CMenu::TrackPopupMenu(menu, TPM_RIGHTBUTTON, pt, m_hWnd);
}

// A double click on a task (or a single one with one-touch) and Return open
// the task's properties.
BOOL CMainFrame::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
    if (hdr->code == TBN_DROPDOWN) {
        *result = OnStartDropDown(hdr);
        return TRUE;
    }
    UINT code = hdr->code;
    // One-touch turns a click into a double click in the local copy only; the base class below
    // still gets the notification with its own code.
    if (code == NM_CLICK && m_settings.OneTouch)
        code = NM_DBLCLK;
    if (code == NM_DBLCLK && hdr->hwndFrom == m_wndTaskList.m_hWnd &&
        m_wndTaskList.HitTestTask(-1, -1))
        m_commands.OnTaskProperties();
    else if (code == NM_RETURN)
        m_commands.OnTaskProperties();
    return CFrameWnd::OnNotify(wp, lp, result);
}

void CMainFrame::OnDropFiles(HDROP drop)
{
    m_commands.OnDropFiles(drop);
}

void CMainFrame::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // Tab moves the focus from the frame into the list; the character still goes on to the base
    // class.
    if (ch == '\t')
        ::SetFocus(m_wndTaskList);
    CFrameWnd::OnChar(ch, repeat, flags);
}

// The topic of the dialog in front: task editing while the schedule commands
// run a task dialog, else the frame's own number (the Options set theirs).
void CMainFrame::OnHelp()
{
    const int taskTopic = m_commands.GetHelpTopic();
    OpenHelpTopic(m_hWnd, 1, taskTopic != 0 ? taskTopic : m_nHelpTopic);
}

// Reports the help message as handled without opening anything. Help is opened by OnHelp, which
// the ID_HELP command reaches through OnCommand.
BOOL CMainFrame::OnHelpInfo(HELPINFO*)
{
    return TRUE;
}
