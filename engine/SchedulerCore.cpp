#include "SchedulerCore.h"

#include "Clock.h"
#include "DueTests.h"
#include "RunDueLoop.h"
#include "TextUtils.h"

#include <mmsystem.h>

#include <exception>

namespace {

bool SameDate(const TimeSnapshot& a, const TimeSnapshot& b)
{
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year;
}

// Room of an expanded sound path.
constexpr DWORD kExpandedPathSize = 2600;

// No exception leaves a thread procedure.
DWORD WINAPI TimeControlThread(void* parameter)
{
    try {
        static_cast<XSchedulerCore*>(parameter)->TimeControlLoop();
    } catch (...) {
    }
    return 0;
}

DWORD WINAPI StartupCheckThread(void* parameter)
{
    try {
        static_cast<XSchedulerCore*>(parameter)->StartupCheck();
    } catch (...) {
    }
    return 0;
}

}  // namespace

XSchedulerCore::XSchedulerCore(IExecutiveHost& host, ITaskStarter& starter, int systemMode)
    : XSchedulerBase(host, systemMode),
      m_starter(starter),
      m_reloadPending(true),
      m_reloadNotified(false),
      m_firstTick(true),
      m_haveLastTick(false),
      m_lastTick{},
      m_haveLastSeen(false),
      m_lastSeen{},
      m_haveLoad(false),
      m_loadedAt{},
      m_stopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_stopping(false),
      m_timeLoopRunning(false)
{
}

XSchedulerCore::~XSchedulerCore()
{
    bool terminated = false;
    StopThreads(10000, terminated);
}

DWORD XSchedulerCore::Initialize(const char* updateEventName)
{
    CSchedulerLock lock(*this);
    m_reloadPending = true;
    m_reloadNotified = false;
    m_firstTick = true;
    m_haveLastTick = false;
    m_haveLastSeen = false;
    m_haveLoad = false;
    m_stopping = false;
    if (m_stopEvent)
        ResetEvent(m_stopEvent.Get());
    m_updateEvent.Reset();
    m_updateEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, updateEventName));
    if (!m_updateEvent) {
        DWORD code = GetLastError();
        return code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE;
    }
    return 0;
}

DWORD XSchedulerCore::Start(const char* updateEventName)
{
    DWORD code = Initialize(updateEventName);
    if (code != 0)
        return code;
    m_timeLoopRunning = false;
    m_timeThread.Reset(CreateThread(nullptr, 0, TimeControlThread, this, 0, nullptr));
    if (!m_timeThread)
        return 3;
    // Kept so a stop can wait for its tick, which may be showing a box.
    m_startupThread.Reset(CreateThread(nullptr, 0, StartupCheckThread, this, 0, nullptr));
    return 0;
}

// A tick in progress (it may be showing a box) is waited for a bounded time,
// then its thread is ended, so a stop never hangs on an unanswered box. The
// tick may run on the time-control thread or on the start-up thread; both
// share the one bound.
void XSchedulerCore::StopThreads(DWORD waitMs, bool& threadTerminated)
{
    threadTerminated = false;
    m_stopping = true;
    if (m_stopEvent)
        SetEvent(m_stopEvent.Get());
    HANDLE threads[2];
    DWORD count = 0;
    if (m_timeThread)
        threads[count++] = m_timeThread.Get();
    if (m_startupThread)
        threads[count++] = m_startupThread.Get();
    if (count == 0)
        return;
    WaitForMultipleObjects(count, threads, TRUE, waitMs);
    for (DWORD i = 0; i < count; ++i) {
        if (WaitForSingleObject(threads[i], 0) != WAIT_OBJECT_0) {
            TerminateThread(threads[i], 0);
            threadTerminated = true;
        }
    }
    m_timeThread.Reset();
    m_startupThread.Reset();
}

// "Active" is written so that a paused schedule stays paused at the next
// start. When the tick's thread had to be ended it may have died holding the
// lock; the value is then written without it (nothing else runs any more).
void XSchedulerCore::Stop(DWORD waitMs)
{
    bool terminated = false;
    StopThreads(waitMs, terminated);
    if (!terminated)
        Lock();
    (void)WriteActive();
    m_updateEvent.Reset();
    if (!terminated)
        Unlock();
}

void XSchedulerCore::NotifyReload()
{
    CSchedulerLock lock(*this);
    m_reloadNotified = true;
}

DWORD XSchedulerCore::MillisecondsToNextTick(int second)
{
    if (second <= 0 || second > 59)
        return 0;
    return static_cast<DWORD>(61000 - second * 1000);
}

bool XSchedulerCore::WaitOrStop(DWORD milliseconds)
{
    if (!m_stopEvent) {
        CurrentClock().Sleep(milliseconds);
        return m_stopping;
    }
    return WaitForSingleObject(m_stopEvent.Get(), milliseconds) == WAIT_OBJECT_0 || m_stopping;
}

// Wakes at second 1 of every minute and runs the tick. After each tick it
// waits for the next second, so a tick that ends at once (the minute was
// already handled) never makes the loop spin within second 0.
void XSchedulerCore::TimeControlLoop()
{
    if (m_timeLoopRunning.exchange(true))
        return;
    while (!m_stopping) {
        SYSTEMTIME time;
        CurrentClock().GetLocalTime(&time);
        DWORD pause = MillisecondsToNextTick(time.wSecond);
        if (pause > 0 && WaitOrStop(pause))
            break;
        MinuteTick();
        CurrentClock().GetLocalTime(&time);
        if (WaitOrStop(1000 - time.wMilliseconds % 1000))
            break;
    }
    m_timeLoopRunning = false;
}

void XSchedulerCore::StartupCheck()
{
    SYSTEMTIME time;
    CurrentClock().GetLocalTime(&time);
    if (time.wSecond >= 11 && time.wSecond <= 49)
        MinuteTick();
}

// Reloads the due-today list from the schedule file. False when the tick must
// end here (the file could not be opened or has the wrong size); the reload
// is then tried again at every tick.
bool XSchedulerCore::Reload(const TimeSnapshot& now)
{
    ExecutiveSettings& settings = Settings();
    if (m_firstTick)
        m_dueToday.Free();
    m_dueToday.SetExecutiveValues(settings.Warn, settings.RepErr, GetSystemMode(),
                                  settings.DelROTasks);
    m_dueToday.SetFileName(settings.DAT);

    DWORD openCode = m_dueToday.Open(0);
    if (openCode != 0) {
        m_dueToday.Free();
        m_dueToday.Close();
        m_reloadPending = true;
        GetHost().ReportScheduleFileError(ScheduleFileError::Open, m_dueToday.GetFileName(),
                                          openCode);
        return false;
    }
    int code = m_dueToday.LoadDueToday(now, m_firstTick);
    m_reloadPending = false;
    if (code > 0) {
        // Runs the records read so far; the next tick reads again.
        m_dueToday.Close();
        m_reloadPending = true;
        GetHost().ReportScheduleFileError(ScheduleFileError::Read, m_dueToday.GetFileName(),
                                          static_cast<DWORD>(code));
    } else if (code == kScheduleWrongSize) {
        m_dueToday.Free();
        m_dueToday.Close();
        m_reloadPending = true;
        GetHost().ReportScheduleFileError(ScheduleFileError::WrongSize,
                                          m_dueToday.GetFileName(), 0);
        return false;
    } else {
        m_dueToday.Close();
    }
    // Stamps the file could not take yet still hold for the fresh records.
    ApplyStamps(m_dueToday, m_pendingStamps, now);
    m_haveLoad = true;
    m_loadedAt = now;
    return true;
}

// Reads the file as it is now and writes it back with the pending stamps
// merged in, so edits another program saved meanwhile survive. A file that
// cannot be opened, read or written leaves the stamps pending for the next
// tick. A write that left out used-up tasks moves the records after them, so
// the list is read again at the next tick to number its records afresh.
// True when nothing is pending any more.
bool XSchedulerCore::WriteBackStamps()
{
    if (m_pendingStamps.empty())
        return true;
    m_image.Free();
    m_image.SetFileName(Settings().DAT);
    bool written = false;
    if (m_image.Open(1) == 0) {
        int code = m_image.Read();
        if (code == 0) {
            MergeStamps(m_image, m_pendingStamps);
            written = m_image.Write() == 0;
            for (int i = 0; written && i < m_image.GetCount(); ++i)
                if (m_image.GetTask(i)->ROnce == kROnceUsedUp)
                    m_reloadPending = true;
        } else if (code == kScheduleEmpty) {
            // No record left to take a stamp.
            written = true;
        }
    }
    m_image.Close();
    m_image.Free();
    if (written)
        m_pendingStamps.clear();
    return written;
}

void XSchedulerCore::PlayTaskSound()
{
    const char* wav = GetSoundPath();
    if (wav[0] == '\0') {
        MessageBeep(MB_OK);
        return;
    }
    char expanded[kExpandedPathSize];
    ExpandEnvironmentText(wav, expanded, sizeof(expanded), ExpandFailure::KeepText);
    PlaySoundA(expanded, nullptr, SND_FILENAME | SND_ASYNC | SND_NOWAIT);
}

void XSchedulerCore::MinuteTick()
{
    TimeSnapshot now;
    GetTimeSnapshot(&now);
    CSchedulerLock lock(*this);
    if (m_stopping)
        return;
    ReadSettings();
    ExecutiveSettings& settings = Settings();

    if (m_haveLastTick && SameDate(now, m_lastTick) && now.Hour == m_lastTick.Hour &&
        now.Minute == m_lastTick.Minute)
        return;
    const int skippedFrom = m_haveLastSeen ? FirstSkippedMinute(m_lastSeen, now) : -1;
    m_haveLastSeen = true;
    m_lastSeen = now;

    // Stamps an earlier write-back could not place go to the file before
    // anything is read from it again.
    WriteBackStamps();

    bool reloadWanted = m_reloadNotified;
    if (m_updateEvent) {
        if (WaitForSingleObject(m_updateEvent.Get(), 0) == WAIT_OBJECT_0)
            reloadWanted = true;
        ResetEvent(m_updateEvent.Get());
    }
    m_reloadNotified = false;
    if (reloadWanted)
        m_reloadPending = true;

    // A new day needs a new list also when its midnight tick was missed (the
    // computer slept through it).
    if (now.Minute % settings.RefreshTime == 0 || m_reloadPending || !m_haveLoad ||
        !SameDate(now, m_loadedAt)) {
        if (!Reload(now)) {
            m_firstTick = false;
            return;
        }
    }

    GetHost().FollowActiveState(settings.Active);
    if (settings.Active == 0) {
        m_firstTick = false;
        return;
    }

    m_dueToday.SetExecutiveValues(settings.Warn, settings.RepErr, GetSystemMode(),
                                  settings.DelROTasks);
    m_dueToday.SetSoundFlag(false);
    std::vector<RunStamp> stamps;
    bool started = RunDueTasks(m_dueToday, now, m_firstTick, m_starter, stamps, skippedFrom) == 0;
    m_firstTick = false;
    AddRunStamps(m_pendingStamps, stamps);

    if (m_dueToday.GetSoundFlag())
        PlayTaskSound();

    CurrentClock().Sleep(2000);

    if (started)
        WriteBackStamps();

    m_haveLastTick = true;
    m_lastTick = now;
}
