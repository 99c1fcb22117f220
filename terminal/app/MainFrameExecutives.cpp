// The main window's control of the shown schedule's executive: Start, Stop,
// Active, the Start button's menu and the schedule's properties. The
// Terminal acts on the executives only through the service control manager,
// the program start, the "ZubClass" window's messages and the registry; it
// never creates their mutexes or the service, and never waits for them.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CPropertySheet.h"
#include "ExecutiveSettings.h"
#include "FrameCommandsRes.h"
#include "Notify.h"
#include "Privileges.h"
#include "ProgramLauncher.h"
#include "RegistryKey.h"
#include "RegistryReader.h"
#include "ScdPropsPage.h"
#include "SchedulerValues.h"
#include "ServiceControl.h"
#include "TaskRecord.h"
#include "TerminalRes.h"
#include "TerminalText.h"
#include "TextUtils.h"
#include "ZubMessages.h"

#include <commctrl.h>

namespace {

// The failure text of the service command with the system's text of the
// error in it.
std::string ServiceErrorText(UINT textId, DWORD code)
{
    char error[1024];
    FormatErrorText(error, sizeof(error), code);
    return FormatText(LoadTerminalText(textId).c_str(), error);
}

bool MutexExists(const char* name)
{
    HANDLE mutex = ::OpenMutexA(SYNCHRONIZE, FALSE, name);
    if (mutex == nullptr)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    ::CloseHandle(mutex);
    return true;
}

bool ServiceRunning()
{
    ServiceConfigBlock config;
    DWORD state = 0;
    return QueryServiceState(kSystemServiceName, config, state) == 0 &&
           state == SERVICE_RUNNING;
}

}  // namespace

HKEY CMainFrame::ShownSchedulerRoot() const
{
    return ShowsSystemSchedule() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// A missing key or value, or one of another type or size, counts as active.
int CMainFrame::ReadShownActive() const
{
    RegistryKey key;
    if (key.Open(ShownSchedulerRoot(), kSchedulerKeyPath) != ERROR_SUCCESS)
        return SchedulerValues::kActive.defaultValue;
    return RegistryReader(key.Get()).Dword(SchedulerValues::kActive);
}

// The System Schedule is the NT service; the User Schedule (and the System
// Schedule on Windows 9x) is tasker beside the Terminal, started by its full
// path. A running executive refuses a second instance itself.
void CMainFrame::OnStartScheduler()
{
    const bool system = ShowsSystemSchedule();
    if (!ConfirmYesNo(kConfirmStartScheduler, system ? IDS_ASK_START_SYSTEM : IDS_ASK_START_USER,
                      false))
        return;
    if (system && IsWindowsNT()) {
        if (const DWORD error = StartSystemService())
            ShowCommandError(ServiceErrorText(IDS_SYSTEM_START_FAILED, error));
        return;
    }
    const std::string executive = ExecutiveProgramPath(m_szProgramPath);
    if (CurrentProgramLauncher().Start(executive, ExecutiveCommandLine(executive, system)) != 0)
        ShowCommandError(LoadTerminalText(IDS_USER_START_FAILED));
}

// The service gets the stop control; tasker its window message with the
// mode, which only the executive of that mode obeys.
void CMainFrame::OnStopScheduler()
{
    const bool system = ShowsSystemSchedule();
    if (!ConfirmYesNo(kConfirmStopScheduler, system ? IDS_ASK_STOP_SYSTEM : IDS_ASK_STOP_USER,
                      false))
        return;
    if (system && IsWindowsNT()) {
        if (const DWORD error = StopSystemService())
            ShowCommandError(ServiceErrorText(IDS_SYSTEM_STOP_FAILED, error));
        return;
    }
    if (NotifyStop(system ? kSystemSchedule : kUserSchedule) != 0)
        ShowCommandError(LoadTerminalText(IDS_USER_NOT_RUNNING));
}

void CMainFrame::OnUpdateActive(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(ReadShownActive() == 1 ? 1 : 0);
}

// "Active" is flipped in the registry at once (a key that cannot be written
// changes nothing, silently). The user executive is told at once; the
// service reads the value at its next minute.
void CMainFrame::OnActive()
{
    const int active = ReadShownActive() != 0 ? 0 : 1;
    if (WriteActiveValue(ShownSchedulerRoot(), kSchedulerKeyPath, active) != 0)
        return;
    if (!ShowsSystemSchedule())
        NotifyActivate(active == 0 ? 1 : 0);
}

// The menu of the shown schedule's executive, one pixel left of the button
// and under it; its commands come back to the frame.
LRESULT CMainFrame::OnStartDropDown(const NMHDR* hdr)
{
    const auto* toolbar = reinterpret_cast<const NMTOOLBARA*>(hdr);
    if (toolbar->iItem != ID_SCHEDULER_START)
        return FALSE;
    if (m_settings.ActiveSched != 0)
        m_settings.ActiveSched = 1;
    CMenu menu;
    if (!menu.LoadMenu(IDR_SCHEDULER_MENU))
        return FALSE;
    HMENU popup = menu.GetSubMenu(m_settings.ActiveSched);
    if (popup == nullptr)
        return FALSE;
    ::SetMenuDefaultItem(popup, 0, TRUE);
    RECT button = {};
    ::SendMessageA(hdr->hwndFrom, TB_GETRECT, (WPARAM)toolbar->iItem, (LPARAM)&button);
    POINT pt = {button.left - 1, button.bottom};
    ::ClientToScreen(hdr->hwndFrom, &pt);
    CMenu::TrackPopupMenu(popup, TPM_RIGHTBUTTON, pt, m_hWnd);
    return FALSE;
}

// The page alone in a sheet without Apply or Help; the result is not used.
void CMainFrame::OnScheduleProperties()
{
    const bool system = ShowsSystemSchedule();
    ScheduleList& schedule = GetSchedule();
    XScdPropsPage page;
    page.m_strFile = schedule.GetFileName();
    page.m_nTasks = schedule.GetCount();
    page.m_nFileSize = schedule.GetCount() * (int)sizeof(TaskRecord);
    page.m_bActive = ReadShownActive() == 1 ? 1 : 0;
    if (!system)
        page.m_bRunning = MutexExists(kUserMutexName) ? 1 : 0;
    else if (IsWindowsNT())
        page.m_bRunning = ServiceRunning() ? 1 : 0;
    else
        page.m_bRunning = MutexExists(kSystemMutexName) ? 1 : 0;
    const std::string caption =
        LoadTerminalText(system ? IDS_SYSTEM_SCHEDULE_PROPERTIES : IDS_USER_SCHEDULE_PROPERTIES);
    CPropertySheet sheet(caption.c_str(), m_hWnd);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    sheet.AddPage(&page);
    sheet.DoModal();
}
