// The main frame's Options command: the dialog, then what an accepted dialog
// changes in the frame's own windows.
#include "CMainFrame.h"

#include "OptionsCommand.h"

void CMainFrame::OnOptions()
{
    OptionsTarget target;
    target.frame = m_hWnd;
    target.settings = &m_settings;
    target.confirm = m_confirm;
    target.helpTopic = &m_nHelpTopic;
    target.userUpdateEvent = m_commands.GetUpdateEvent(0);
    target.systemUpdateEvent = m_commands.GetUpdateEvent(1);
    target.headerThemed = g_bHeaderThemed;
    target.listThemed = g_bListThemed;
    if (RunOptionsCommand(target) == IDOK)
        ApplyOptions();
}

// The list's styles, colours and font, the shown schedule's file and the
// bars' look follow the accepted settings; then the schedule is reloaded.
void CMainFrame::ApplyOptions()
{
    TerminalSettings& s = m_settings;
    m_wndTaskList.SetListStyles(s.OneTouch == 1 ? 1 : 0, s.Grid, g_bListThemed);
    if (s.DefColors == 0) {
        CFont font;
        if (font.CreateFontIndirect(&s.Font)) {
            m_listFont.DeleteObject();
            m_listFont.Attach(font.Detach());
            m_wndTaskList.SetFont(m_listFont, TRUE);
        }
    } else {
        s.CustomFont = 0;
    }
    // The list takes its colours (the window's with DefColors) from the
    // settings it is given.
    m_wndTaskList.SetSettings(ListSettings());

    // Changes the shown list could not save are kept unless the user lets
    // them go: the list then stays on its own file until they are saved.
    const bool reload = m_commands.AskBeforeDroppingUnsaved();
    if (reload)
        m_commands.SetSchedulePath(s.ActiveSched != 0 ? s.SystemDAT : s.UserDAT);

    // The two toolbars, the menu bar and the status bar follow the XP look at
    // once; the rebar and the toolbars' labels and icons at the next start.
    const BOOL xpLook = s.XPLook != 0;
    m_wndToolBar.m_bXPLook = xpLook;
    m_wndTaskListBar.m_bXPLook = xpLook;
    m_wndMenuBar.m_bXPLook = xpLook;
    m_wndStatusBar.m_bXPLook = xpLook;
    for (CWnd* bar : {(CWnd*)&m_wndToolBar, (CWnd*)&m_wndTaskListBar, (CWnd*)&m_wndMenuBar,
                      (CWnd*)&m_wndStatusBar})
        if (bar->m_hWnd != nullptr)
            bar->Invalidate(TRUE);

    if (reload)
        m_commands.OnRefresh();
}
