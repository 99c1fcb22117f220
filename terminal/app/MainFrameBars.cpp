// The main window's bars: the menu bar, the main and task-list toolbars with
// the schedule combo box, the rebar that holds those three as bands, and the
// schedule bar under it; the read-back of the band layout that the settings
// store keeps as "RBLayout".
#include "CMainFrame.h"

#include "MainFrameBarsRes.h"
#include "ModuleInstance.h"
#include "TerminalRes.h"

#include <commctrl.h>

#include <cstdio>

namespace {

// Window and bar styles of the bars.
constexpr DWORD kMenuBarStyle = 0x5000A000;  // child, visible, top and bottom
constexpr DWORD kToolBarStyle = 0x5000F034;  // child, visible, any side, tips, flyby, dynamic
constexpr DWORD kReBarControlStyle = RBS_TOOLTIPS | RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_AUTOSIZE;
constexpr DWORD kReBarStyle = 0x56002800;  // child, visible, clipping, top, bottom border
constexpr DWORD kComboStyle = CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_HASSTRINGS | WS_VSCROLL;
// The combo box's slot index on the task-list toolbar.
constexpr int kComboIndex = 14;

// Bars by their number in the layout.
enum BarNumber : BYTE { kMenuBarNumber = 0, kMainToolBarNumber = 1, kTaskListToolBarNumber = 2 };

// Each of the three bars once in the three positions, every flag 0 or 1.
bool IsBarLayout(const BYTE* layout)
{
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        if (layout[i] > 2 || seen[layout[i]])
            return false;
        seen[layout[i]] = true;
    }
    for (int i = 3; i < kBarLayoutSize; ++i)
        if (layout[i] > 1)
            return false;
    return true;
}

void SetDefaultBarLayout(BYTE* layout)
{
    for (int i = 0; i < kBarLayoutSize; ++i)
        layout[i] = TerminalValues::kDefaultRBLayout[(size_t)i];
}

// The toolbar's images from a true-colour bitmap, magenta transparent. The
// image list is left to the toolbar.
void SetTrueColourImages(CToolBarXP& bar, UINT bitmapId, int cx, int cy)
{
    CImageList images;
    if (!images.Create(cx, cy, ILC_COLORDDB | ILC_MASK, 10, 1))
        return;
    auto bitmap = (HBITMAP)::LoadImageA(GetModuleInstance(), MAKEINTRESOURCEA(bitmapId),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (bitmap) {
        images.Add(bitmap, RGB(255, 0, 255));
        ::DeleteObject(bitmap);
    }
    bar.SendMessage(TB_SETIMAGELIST, 0, (LPARAM)images.Detach());
}

}  // namespace

BOOL CMainFrame::CreateBars(int)
{
    const TerminalSettings& s = m_settings;

    if (!m_wndMenuBar.Create(this, kMenuBarStyle, RECT{0, 0, 0, 0}, IDW_MENU_BAR) ||
        !m_wndMenuBar.LoadMenuBar(IDR_MAINFRAME))
        return FALSE;
    m_wndMenuBar.m_bThemed = g_bToolbarThemed;

    DWORD mainStyle = TBSTYLE_FLAT | TBSTYLE_TRANSPARENT;
    if (s.RLabs && s.TBText)
        mainStyle |= TBSTYLE_LIST;
    if (!m_wndToolBar.CreateEx(m_hWnd, mainStyle, kToolBarStyle, RECT{0, 0, 0, 0}, IDW_TOOLBAR))
        return FALSE;
    m_wndToolBar.ModifyStyle(mainStyle & TBSTYLE_LIST ? 0 : TBSTYLE_LIST, 0);
    if (s.TBText)
        m_wndToolBar.m_bTextLabels = TRUE;

    if (!m_wndReBar.Create(m_hWnd, kReBarControlStyle, kReBarStyle, IDW_REBAR))
        return FALSE;
    if (s.XPLook == 1)
        m_wndReBar.SetBorders(0, 0, 0, 2);
    else
        m_wndReBar.SetBorders(2, 0, 2, 4);
    m_wndReBar.m_bXPLook = s.XPLook;

    m_wndToolBar.m_cxImage = s.MTBS ? 21 : 16;
    m_wndToolBar.m_cyImage = s.MTBS ? 21 : 15;
    if (!m_wndToolBar.LoadToolBar(s.MTBS ? IDR_MAIN_TOOLBAR_LARGE : IDR_MAIN_TOOLBAR_SMALL))
        return FALSE;

    m_wndTaskListBar.m_bNoFloatSysMenu = TRUE;
    m_wndTaskListBar.m_cxImage = s.LTBS ? 21 : 16;
    m_wndTaskListBar.m_cyImage = s.LTBS ? 21 : 15;
    if (!m_wndTaskListBar.CreateEx(m_hWnd, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, kToolBarStyle,
                                   RECT{0, 0, 0, 0}, IDW_TASKLIST_TOOLBAR) ||
        !m_wndTaskListBar.LoadToolBar(s.LTBS ? IDR_TASKLIST_TOOLBAR_LARGE
                                             : IDR_TASKLIST_TOOLBAR_SMALL))
        return FALSE;
    m_wndTaskListBar.ModifyStyle(0, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT);

    // The schedule combo box, 150 pixels wide with 120 pixels of list.
    RECT comboRect = {-150, -120, 0, 0};
    if (s.XPLook == 0) {
        m_pScheduleCombo = m_wndTaskListBar.InsertControlOfClass(WC_COMBOBOXA, comboRect,
                                                                 ID_SCHEDULE_COMBO, kComboStyle);
        if (!m_pScheduleCombo)
            return FALSE;
        m_bComboOnHeap = 1;
    } else {
        if (!m_wndScheduleCombo.Create(kComboStyle | WS_CHILD | WS_VISIBLE, comboRect,
                                       m_wndTaskListBar, ID_SCHEDULE_COMBO) ||
            !m_wndTaskListBar.InsertControl(kComboIndex, &m_wndScheduleCombo))
            return FALSE;
        // The slot goes in before the button of the same id, which would
        // stay behind the combo box as a stray button.
        m_wndTaskListBar.SendMessage(TB_DELETEBUTTON, kComboIndex + 1);
        m_pScheduleCombo = &m_wndScheduleCombo;
        m_bComboOnHeap = 0;
    }
    m_pScheduleCombo->SetFont((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    for (UINT text : {IDS_USER_TASKS, IDS_SYSTEM_TASKS}) {
        char item[64] = "";
        ::LoadStringA(GetModuleInstance(), text, item, sizeof(item));
        m_pScheduleCombo->SendMessage(CB_ADDSTRING, 0, (LPARAM)item);
    }
    m_pScheduleCombo->SendMessage(CB_SETCURSEL, (WPARAM)s.ActiveSched);

    // The schedule bar keeps the caption colours in every look: its own XP
    // look (light face, shadow text) is not the Terminal's.
    if (!m_wndScheduleBar.Create(m_hWnd, IDD_SCHEDULE_BAR, CBRS_ALIGN_TOP, IDW_SCHEDULE_BAR))
        return FALSE;
    if (s.DBR == 0)
        m_wndScheduleBar.ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CMainFrame::ArrangeBars(int bitsPerPixel)
{
    TerminalSettings& s = m_settings;

    m_wndToolBar.ModifyStyle(CCS_ADJUSTABLE, 0);
    m_wndTaskListBar.ModifyStyle(CCS_ADJUSTABLE, 0);

    if (s.TBText) {
        static const struct {
            UINT command;
            UINT label;
        } labels[] = {{ID_TASK_NEW, IDS_LABEL_NEW},
                      {ID_TASK_PROPERTIES, IDS_LABEL_PROPERTIES},
                      {ID_TASK_DELETE, IDS_LABEL_DELETE},
                      {ID_TASK_RUN, IDS_LABEL_RUN},
                      {ID_SCHEDULER_START, IDS_LABEL_SCHEDULER},
                      {ID_SCHEDULER_OPTIONS, IDS_LABEL_OPTIONS},
                      {ID_TERMINAL_EXIT, IDS_LABEL_EXIT},
                      {ID_WEB_SITE, IDS_LABEL_WEB_SITE},
                      {ID_APP_ABOUT, IDS_LABEL_ABOUT},
                      {ID_HELP, IDS_LABEL_HELP}};
        for (const auto& l : labels) {
            char text[64] = "";
            ::LoadStringA(GetModuleInstance(), l.label, text, sizeof(text));
            int index = m_wndToolBar.CommandToIndex(l.command);
            if (index >= 0)
                m_wndToolBar.SetButtonText(index, text);
        }
    }

    // The Start command drops its menu down from its button.
    int start = m_wndToolBar.CommandToIndex(ID_SCHEDULER_START);
    if (start >= 0)
        m_wndToolBar.SetButtonStyle(start, m_wndToolBar.GetButtonStyle(start) | TBBS_DROPDOWN);
    if (!g_bToolbarThemed)
        m_wndToolBar.SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);

    m_wndToolBar.RecalcButtonSizes(0, 0);
    m_wndTaskListBar.RecalcButtonSizes(0, 0);
    BOOL xp = s.XPLook != 0;
    m_wndToolBar.m_bXPLook = xp;
    m_wndTaskListBar.m_bXPLook = xp;
    m_wndMenuBar.m_bXPLook = xp;
    m_wndToolBar.SetWindowText("Main ToolBar");
    m_wndTaskListBar.SetWindowText("Task List ToolBar");

    if (bitsPerPixel >= 16) {
        if (s.MTBS)
            SetTrueColourImages(m_wndToolBar, IDB_MAIN_TOOLBAR_LARGE, 21, 21);
        else
            SetTrueColourImages(m_wndToolBar, IDB_MAIN_TOOLBAR_SMALL, 16, 15);
        if (s.LTBS)
            SetTrueColourImages(m_wndTaskListBar, IDB_TASKLIST_TOOLBAR_LARGE, 21, 21);
        else
            SetTrueColourImages(m_wndTaskListBar, IDB_TASKLIST_TOOLBAR_SMALL, 16, 15);
    }

    m_wndToolBar.SetBorders(0, 0, 0, 0);
    m_wndTaskListBar.SetBorders(0, 0, 0, 0);

    // The bands in their stored order. A layout that does not name each bar
    // once (the store lets no other through, a caller might) is the default.
    BYTE* layout = s.RBLayout.data();
    if (!IsBarLayout(layout))
        SetDefaultBarLayout(layout);
    CControlBar* bars[3] = {&m_wndMenuBar, &m_wndToolBar, &m_wndTaskListBar};
    for (int i = 0; i < 3; ++i) {
        BYTE bar = layout[i];
        DWORD style = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP;
        if (bar == kMenuBarNumber)
            style |= RBBS_CHILDEDGE;
        if (layout[3 + i])
            style |= RBBS_BREAK;
        if (layout[6 + i] == 0)
            style |= RBBS_HIDDEN;
        if (!m_wndReBar.AddBar(bars[bar], nullptr, nullptr, style))
            return FALSE;
        m_wndReBar.SendMessage(RB_SHOWBAND, (WPARAM)i, layout[6 + i] != 0);
    }
    GetBarLayout(layout);

    if (s.WMark) {
        m_hWatermark = (HBITMAP)::LoadImageA(GetModuleInstance(),
                                             MAKEINTRESOURCEA(IDB_BARS_WATERMARK), IMAGE_BITMAP,
                                             0, 0, LR_LOADMAP3DCOLORS);
        if (m_hWatermark)
            m_wndReBar.SetBandBitmap(m_hWatermark);
    }
    return TRUE;
}

// The saved bar state is applied last and shows or hides each toolbar
// together with its band; the layout and the schedule bar's flag are read
// back from what it left, so that the band toggles and their check marks
// start from what is shown.
void CMainFrame::AfterBarStateLoaded()
{
    GetBarLayout(m_settings.RBLayout.data());
    if (m_wndScheduleBar.m_hWnd)
        m_settings.DBR = m_wndScheduleBar.IsVisible() ? 1 : 0;
    m_wndTaskListBar.ModifyStyle(0, TBSTYLE_FLAT);
}

void CMainFrame::GetBarLayout(BYTE* layout)
{
    if (!m_wndReBar.m_hWnd || m_wndReBar.GetBandCount() != 3)
        return;
    BYTE newRow[3] = {};
    BYTE shown[3] = {};
    for (int i = 0; i < 3; ++i) {
        REBARBANDINFOA band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD | RBBIM_STYLE;
        m_wndReBar.SendMessage(RB_GETBANDINFOA, (WPARAM)i, (LPARAM)&band);
        newRow[i] = (band.fStyle & RBBS_BREAK) ? 1 : 0;
        shown[i] = (band.fStyle & RBBS_HIDDEN) ? 0 : 1;
        if (band.hwndChild == m_wndMenuBar.m_hWnd) {
            layout[i] = kMenuBarNumber;
        } else if (band.hwndChild == m_wndToolBar.m_hWnd) {
            layout[i] = kMainToolBarNumber;
            m_nMainToolBarBand = i;
        } else if (band.hwndChild == m_wndTaskListBar.m_hWnd) {
            layout[i] = kTaskListToolBarNumber;
            m_nTaskListToolBarBand = i;
        }
    }
    for (int i = 0; i < 3; ++i) {
        layout[3 + i] = newRow[i];
        layout[6 + i] = shown[i];
    }
    if (!IsBarLayout(layout))
        SetDefaultBarLayout(layout);
}

void CMainFrame::SelectScheduleItem(int index)
{
    if (!m_pScheduleCombo)
        return;
    m_pScheduleCombo->SendMessage(CB_SETCURSEL, (WPARAM)index);
    char item[64] = "";
    if (m_pScheduleCombo->SendMessage(CB_GETLBTEXTLEN, (WPARAM)index) < (LRESULT)sizeof(item))
        m_pScheduleCombo->SendMessage(CB_GETLBTEXT, (WPARAM)index, (LPARAM)item);
    char caption[96];
    snprintf(caption, sizeof(caption), " Zub Scheduler %s", item);
    // A bar that was never laid out (hidden from the start) has not set its
    // caption label up yet: its static keeps the text until it does.
    if (m_wndScheduleBar.m_bCaptionReady)
        m_wndScheduleBar.SetCaption(caption);
    else if (m_wndScheduleBar.m_hWnd)
        ::SetDlgItemTextA(m_wndScheduleBar, IDC_SCHEDULE_BAR_CAPTION, caption);
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
    if (m_wndMenuBar.m_hWnd && m_wndMenuBar.TranslateFrameMessage(msg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(msg);
}

// The library shows or hides the toolbar together with its band; the layout
// follows, so the band toggle and its check mark see the same state.
BOOL CMainFrame::OnBarCommand(UINT id)
{
    BOOL handled = CFrameWnd::OnCommand(id, 0);
    GetBarLayout(m_settings.RBLayout.data());
    return handled;
}
