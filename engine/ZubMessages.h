// Names the executives, the Terminal, the installer and the uninstaller share:
// the hidden window of the user executive and its private messages, the
// single-instance mutexes, the schedules' update events, the settings key and
// the system executive's service.
#pragma once

#include <windows.h>

// The user executive's hidden window, found by class and title.
constexpr const char kZubWindowClass[] = "ZubClass";
constexpr const char kZubWindowTitle[] = "Zub Window";

// Private messages of the "ZubClass" window.
constexpr UINT WM_ZUB_TRAYICON = WM_APP + 100;  // wParam icon id, lParam mouse message
constexpr UINT WM_ZUB_ACTIVATE = WM_APP + 107;  // wParam non-zero deactivate, 0 activate
constexpr UINT WM_ZUB_STOP = WM_APP + 108;      // wParam the mode to stop (0 user, 1 system)
constexpr UINT WM_ZUB_RELOAD = WM_APP + 109;    // the schedule changed
static_assert(WM_ZUB_TRAYICON == 32868 && WM_ZUB_RELOAD == 32877);

// Mode of an executive: which schedule it runs.
constexpr int kUserSchedule = 0;
constexpr int kSystemSchedule = 1;

// Single-instance mutexes: the user executive per mode, and the service.
constexpr const char kUserMutexName[] = "ZubMutexUsr";
constexpr const char kSystemMutexName[] = "ZubMutexSys";
constexpr const char kServiceMutexName[] = "ZubMutexSysNT";
constexpr const char kTerminalMutexName[] = "ZUBTERMINAL";

// Manual-reset events the Terminal sets after it saved a schedule.
constexpr const char kUserUpdateEventName[] = "ZUB_SCHEDULER_5_USR_UPDATE_EVENT";
constexpr const char kSystemUpdateEventName[] = "ZUB_SCHEDULER_5_SYS_UPDATE_EVENT";

// Settings of each schedule: under HKEY_CURRENT_USER for the User Schedule,
// under HKEY_LOCAL_MACHINE for the System Schedule.
constexpr const char kSchedulerKeyPath[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Scheduler";

// The system executive's Windows NT service (name and display name).
constexpr const char kSystemServiceName[] = "Zub Scheduler";
