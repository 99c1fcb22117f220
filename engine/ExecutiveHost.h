// What an executive program supplies to the scheduler core it runs: the user
// executive (tray program) and the system executive service each implement
// this once; the core's tick, run-due loop and write-back are shared.
#pragma once

#include "ExecutiveSettings.h"

#include <windows.h>

// The schedule-file conditions a minute tick reports to its host.
enum class ScheduleFileError {
    Open,       // the file cannot be opened: code is the system error
    Read,       // a read failed part-way: code is the system error
    WrongSize,  // the size is no multiple of the record size (old format)
};

class IExecutiveHost {
public:
    virtual ~IExecutiveHost() = default;

    // Root of the Scheduler key: HKEY_CURRENT_USER for the User Schedule,
    // HKEY_LOCAL_MACHINE for the System Schedule.
    virtual HKEY SettingsRoot() const = 0;

    // Which of the Scheduler values this executive reads.
    virtual SettingsVariant SettingsToRead() const = 0;

    // The schedule became active or paused (Activate, Deactivate): the user
    // executive updates its tray icon; the service does nothing. Called under
    // the scheduler lock.
    virtual void UpdateTrayIcon(int active) = 0;

    // A tick met a schedule-file condition. The host shows it its own way (the
    // user executive's boxes and its offer to start the Terminal; the
    // service's event-log entry and service-notification box). Called under
    // the scheduler lock; path is the expanded schedule path.
    virtual void ReportScheduleFileError(ScheduleFileError error, const char* path,
                                         DWORD code) = 0;

    // Every tick that gets past its reload step tells the host the schedule's
    // current "Active": the service moves to PAUSED or RUNNING when it changed
    // since the previous tick; the user executive does nothing. Called under
    // the scheduler lock.
    virtual void FollowActiveState(int active) = 0;
};
