// The main window's switch between the User and the System Schedule (menu
// commands and the schedule combo box) and its bar commands. The bars are
// reached through the frame by their ids.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CReBar.h"
#include "FrameCommandsRes.h"
#include "TerminalCaptions.h"
#include "TerminalRes.h"
#include "TerminalText.h"
#include "XDialogBar.h"

#include <commctrl.h>

// The shown schedule becomes schedule: its file is loaded, the combo box
// selects it and its name captions the schedule bar.
void CMainFrame::SwitchToSchedule(int schedule)
{
    TerminalSettings& s = m_settings;
    s.ActiveSched = schedule;
    const char* dat = schedule != 0 ? s.SystemDAT : s.UserDAT;
    m_commands.SetSchedulePath(dat);
    SelectScheduleItem(schedule);
    m_wndTaskList.SetSettings(ListSettings());
    m_commands.OnRefresh();
    m_wndStatusBar.SetPaneText(1, dat);
}

// An unsaved shown schedule is saved before the switch; when it stays
// unsaved the switch does not happen and the combo box stays on it.
bool CMainFrame::SavedBeforeSwitch()
{
    ScheduleList& shown = GetSchedule();
    if (shown.GetUnsaved()) {
        m_commands.OnSave();
        if (shown.GetUnsaved()) {
            SelectScheduleItem(m_settings.ActiveSched);
            return false;
        }
    }
    return true;
}

void CMainFrame::OnViewUserSchedule()
{
    if (!ShowsSystemSchedule())
        return;
    if (SavedBeforeSwitch())
        SwitchToSchedule(0);
}

void CMainFrame::OnViewSystemSchedule()
{
    if (ShowsSystemSchedule())
        return;
    if (m_settings.SystemDAT[0] == '\0') {
        SelectScheduleItem(m_settings.ActiveSched);
        m_settings.ActiveSched = 0;
        ShowCommandError(LoadTerminalText(IDS_NO_SYSTEM_SCHEDULE));
        return;
    }
    if (SavedBeforeSwitch())
        SwitchToSchedule(1);
}

// The user picked a combo item; a switch that cannot happen puts the combo
// back on the shown schedule.
void CMainFrame::OnScheduleSelChange(HWND combo)
{
    const int picked = combo != nullptr ? (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0) : -1;
    if (picked < 0 || picked == m_settings.ActiveSched)
        return;
    if (m_settings.SystemDAT[0] == '\0' && !ShowsSystemSchedule()) {
        SelectScheduleItem(0);
        ShowCommandError(LoadTerminalText(IDS_NO_SYSTEM_SCHEDULE));
        return;
    }
    if (SavedBeforeSwitch())
        SwitchToSchedule(ShowsSystemSchedule() ? 0 : 1);
}

void CMainFrame::OnUpdateViewUserSchedule(CCmdUI* cmdUI)
{
    cmdUI->SetRadio(!ShowsSystemSchedule());
}

void CMainFrame::OnUpdateViewSystemSchedule(CCmdUI* cmdUI)
{
    cmdUI->SetRadio(ShowsSystemSchedule());
}

// Whether the toolbar's band is shown; false without the bar or the rebar.
BOOL CMainFrame::IsToolbarBandShown(UINT barId) const
{
    CControlBar* bar = GetControlBar(barId);
    auto* rebar = dynamic_cast<CReBar*>(GetControlBar(IDW_REBAR));
    if (bar == nullptr || rebar == nullptr)
        return FALSE;
    const int band = rebar->FindBand(bar->m_hWnd);
    if (band < 0)
        return FALSE;
    REBARBANDINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_STYLE;
    if (!::SendMessageA(rebar->m_hWnd, RB_GETBANDINFOA, (WPARAM)band, (LPARAM)&info))
        return FALSE;
    return (info.fStyle & RBBS_HIDDEN) == 0;
}

// The band that holds the toolbar is shown or hidden with the bar, and its
// shown flag in the stored layout follows.
void CMainFrame::ToggleToolbarBand(UINT barId)
{
    CControlBar* bar = GetControlBar(barId);
    auto* rebar = dynamic_cast<CReBar*>(GetControlBar(IDW_REBAR));
    if (bar == nullptr || rebar == nullptr)
        return;
    const int band = rebar->FindBand(bar->m_hWnd);
    if (band < 0 || band > 2)
        return;
    const bool shown = !IsToolbarBandShown(barId);
    ShowControlBar(bar, shown ? TRUE : FALSE);
    m_settings.RBLayout[6 + band] = shown ? 1 : 0;
}

void CMainFrame::OnToggleMainToolbar()
{
    ToggleToolbarBand(IDW_TOOLBAR);
}

void CMainFrame::OnUpdateToggleMainToolbar(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(IsToolbarBandShown(IDW_TOOLBAR) ? 1 : 0);
}

void CMainFrame::OnToggleTaskListToolbar()
{
    ToggleToolbarBand(IDW_TASKLIST_TOOLBAR);
}

void CMainFrame::OnUpdateToggleTaskListToolbar(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(IsToolbarBandShown(IDW_TASKLIST_TOOLBAR) ? 1 : 0);
}

void CMainFrame::OnToggleScheduleBar()
{
    m_settings.DBR = m_settings.DBR != 0 ? 0 : 1;
    if (CControlBar* bar = GetControlBar(IDW_SCHEDULE_BAR))
        ShowControlBar(bar, m_settings.DBR != 0 ? TRUE : FALSE);
    else
        RecalcLayout();
}

void CMainFrame::OnUpdateToggleScheduleBar(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_settings.DBR != 0 ? 1 : 0);
}
