// The main window's tool commands (converter, diagnostics report, tips,
// system information) and the table that routes the commands of the frame's
// run-now, executive, log, schedule, bar and web files to their handlers.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "DialogSettings.h"
#include "TerminalText.h"
#include "TerminalTools.h"
#include "FrameCommandsRes.h"
#include "MessageDialog.h"
#include "RegistryKey.h"
#include "SysInfo.h"
#include "TerminalCaptions.h"
#include "TerminalRes.h"
#include "TextUtils.h"
#include "TipOfDayDlg.h"
#include "ZubMessages.h"

#include <cstring>

BOOL CMainFrame::OnFrameToolCommand(UINT id)
{
    switch (id) {
    case ID_TASK_RUN: OnRunTasks(); return TRUE;
    case ID_SCHEDULER_START: OnStartScheduler(); return TRUE;
    case ID_SCHEDULER_STOP: OnStopScheduler(); return TRUE;
    case ID_SCHEDULER_ACTIVE: OnActive(); return TRUE;
    case ID_SCHEDULE_PROPERTIES: OnScheduleProperties(); return TRUE;
    case ID_LOG_VIEW: OnViewLog(); return TRUE;
    case ID_LOG_CLEAR: OnClearLog(); return TRUE;
    case ID_VIEW_USER_SCHEDULE: OnViewUserSchedule(); return TRUE;
    case ID_VIEW_SYSTEM_SCHEDULE: OnViewSystemSchedule(); return TRUE;
    case ID_VIEW_MAIN_TOOLBAR: OnToggleMainToolbar(); return TRUE;
    case ID_VIEW_TASKLIST_TOOLBAR: OnToggleTaskListToolbar(); return TRUE;
    case ID_VIEW_SCHEDULE_BAR: OnToggleScheduleBar(); return TRUE;
    case ID_SCHEDULE_CONVERT: OnConvert(); return TRUE;
    case ID_DIAGNOSTICS: OnDiagnostics(); return TRUE;
    case ID_TIP_OF_THE_DAY: OnTipOfDay(); return TRUE;
    case ID_SYSTEM_INFO: OnSystemInfo(); return TRUE;
    case ID_WEB_SITE: OnWebSite(); return TRUE;
    case ID_WEB_PRODUCT_PAGE:
    case ID_WEB_SUPPORT: OnWebProductPage(); return TRUE;
    case ID_WEB_HOMEPAGE: OnWebHomePage(); return TRUE;
    case ID_WEB_SUPPORT_MAIL: OnSupportMail(); return TRUE;
    default: return FALSE;
    }
}

BOOL CMainFrame::OnUpdateFrameToolCommand(CCmdUI* cmdUI)
{
    switch (cmdUI->m_nID) {
    case ID_SCHEDULER_ACTIVE: OnUpdateActive(cmdUI); return TRUE;
    case ID_LOG_VIEW:
    case ID_LOG_CLEAR: OnUpdateLogCommand(cmdUI); return TRUE;
    case ID_VIEW_USER_SCHEDULE: OnUpdateViewUserSchedule(cmdUI); return TRUE;
    case ID_VIEW_SYSTEM_SCHEDULE: OnUpdateViewSystemSchedule(cmdUI); return TRUE;
    case ID_VIEW_MAIN_TOOLBAR: OnUpdateToggleMainToolbar(cmdUI); return TRUE;
    case ID_VIEW_TASKLIST_TOOLBAR: OnUpdateToggleTaskListToolbar(cmdUI); return TRUE;
    case ID_VIEW_SCHEDULE_BAR: OnUpdateToggleScheduleBar(cmdUI); return TRUE;
    default: return FALSE;
    }
}

void CMainFrame::OnConvert()
{
    char converted[1301] = "";
    if (RunScheduleConverter(m_hWnd, GetSchedule().GetFileName(), converted, &m_prompts) != IDOK)
        return;
    UseConvertedSchedule(converted);
}

// Yes: the converted file is loaded as the shown schedule and stored as its
// "DAT" (with its terminating zero); the executive is told through the
// update event. A "DAT" that cannot be stored is reported: the executive
// would go on with the old file.
void CMainFrame::UseConvertedSchedule(const char* path)
{
    m_prompts.Beep();
    if (::MessageBoxA(m_hWnd, LoadTerminalText(IDS_CONVERTED_USE_IT).c_str(),
                      GetTerminalCaptions().query, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A path the executives could not read back is neither stored nor used.
    const std::string refusal = StoredPathRefusal(std::strlen(path), kLongestScheduleFile);
    if (!refusal.empty()) {
        ShowCommandError(refusal);
        return;
    }
    const bool system = ShowsSystemSchedule();
    m_commands.SetSchedulePath(path);
    if (HANDLE update = m_commands.GetUpdateEvent(system ? 1 : 0))
        ::SetEvent(update);
    char* dat = system ? m_settings.SystemDAT : m_settings.UserDAT;
    CopyText(dat, sizeof(m_settings.UserDAT), path);
    RegistryKey key;
    LONG error = key.Create(ShownSchedulerRoot(), kSchedulerKeyPath);
    if (error == ERROR_SUCCESS)
        error = key.SetText("DAT", dat);
    m_commands.OnRefresh();
    m_wndStatusBar.SetPaneText(1, dat);
    if (error != ERROR_SUCCESS) {
        char text[1024];
        FormatErrorText(text, sizeof(text), (DWORD)error);
        ShowCommandError(FormatText(LoadTerminalText(IDS_DAT_WRITE_FAILED).c_str(), dat, text));
    }
}

void CMainFrame::OnDiagnostics()
{
    if (!ConfirmCommand(kConfirmDiagnostics, IDS_DIAGNOSTICS_NOTICE, GetTerminalCaptions().query,
                        MBX_DONTDISPLAY2 | MB_ICONASTERISK | MB_OKCANCEL, IDOK, false))
        return;
    RunDiagnostics(m_hWnd, m_wndTaskList.m_hWnd, GetSchedule(), m_settings.ActiveSched);
}

void CMainFrame::OnTipOfDay()
{
    CTipOfDayDlg tips(m_hWnd);
    tips.m_bStartup = 0;
    tips.DoModal();
}

void CMainFrame::OnSystemInfo()
{
    XSysInfo info(m_hWnd);
    info.m_bOneTouch = m_settings.OneTouch != 0 ? 1 : 0;
    info.DoModal();
}
