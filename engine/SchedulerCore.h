// The scheduler both executives run: the minute tick with its time-control
// and start-up threads, the run-due loop and the write-back of run stamps.
// What differs between the executives goes through the host; starting a task
// goes through the starter.
#pragma once

#include "DueTodayList.h"
#include "ExecutiveHost.h"
#include "RunDueLoop.h"
#include "ScheduleList.h"
#include "SchedulerBase.h"
#include "TaskStarter.h"
#include "TimeSnapshot.h"
#include "UniqueHandle.h"

#include <windows.h>

#include <atomic>
#include <vector>

class XSchedulerCore : public XSchedulerBase {
public:
    // The host and the starter must outlive the object.
    XSchedulerCore(IExecutiveHost& host, ITaskStarter& starter, int systemMode);
    ~XSchedulerCore() override;

    // Readies the tick for a fresh start (reload and first-tick flags set, no
    // minute handled yet) and creates the schedule's update event (manual
    // reset, initially clear). 0, or the system error code of the event.
    [[nodiscard]] DWORD Initialize(const char* updateEventName);

    // Initialize, then the time-control thread and the one-shot start-up
    // thread. 0; 3 when the time-control thread cannot be created; the event's
    // error code when it cannot be created.
    [[nodiscard]] DWORD Start(const char* updateEventName);

    // Ends the threads (waiting at most waitMs for a tick in progress on the
    // time-control or the start-up thread, then terminating what still runs),
    // writes "Active" and closes the update event.
    void Stop(DWORD waitMs = 10000);

    // One minute tick; runs under the scheduler lock.
    void MinuteTick();

    // The schedule changed (WM_ZUB_RELOAD): the next tick reloads it.
    void NotifyReload();

    // The thread bodies: the time-control loop (returns when stopped, or at
    // once when another loop already runs) and the start-up check.
    void TimeControlLoop();
    void StartupCheck();

    // Milliseconds from a wake-up at the given second to second 1 of the next
    // minute; 0 at second 0.
    static DWORD MillisecondsToNextTick(int second);

    // For the host and tests: the tick's state. Read under the lock.
    const ScheduleList& GetDueTodayList() const { return m_dueToday; }
    bool IsReloadPending() const { return m_reloadPending; }
    size_t GetPendingStampCount() const { return m_pendingStamps.size(); }
    HANDLE GetUpdateEvent() const { return m_updateEvent.Get(); }

protected:
    // Waits ms milliseconds; true when the scheduler is stopping. The product
    // waits on the stop event; a test replaces it to move a fake clock on.
    virtual bool WaitOrStop(DWORD milliseconds);
    // Plays the task sound: the WAV file, or the default beep.
    virtual void PlayTaskSound();

private:
    bool Reload(const TimeSnapshot& now);
    bool WriteBackStamps();
    void StopThreads(DWORD waitMs, bool& threadTerminated);

    ITaskStarter& m_starter;
    CDueTodayList m_dueToday;
    ScheduleList m_image;
    // Stamps of started tasks not yet written to the file.
    std::vector<RunStamp> m_pendingStamps;
    bool m_reloadPending;
    bool m_reloadNotified;
    bool m_firstTick;
    // The minute last handled (date included) and the day of the last load.
    bool m_haveLastTick;
    TimeSnapshot m_lastTick;
    // The minute of the last tick, whatever it did: the next tick sees from
    // it which minutes a forward jump of the clock skipped.
    bool m_haveLastSeen;
    TimeSnapshot m_lastSeen;
    bool m_haveLoad;
    TimeSnapshot m_loadedAt;
    UniqueKernelHandle m_updateEvent;
    UniqueKernelHandle m_stopEvent;
    UniqueKernelHandle m_timeThread;
    UniqueKernelHandle m_startupThread;
    std::atomic<bool> m_stopping;
    std::atomic<bool> m_timeLoopRunning;
};
