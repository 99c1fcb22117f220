#include "ExecutionStarter.h"
#include "FakeClock.h"
#include "RunDueLoop.h"
#include "ScheduleList.h"
#include "SchedulerCore.h"
#include "TestRegistry.h"
#include "TestTasks.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ReportedError {
    ScheduleFileError error;
    std::string path;
    DWORD code;
};

class CRecordingHost : public IExecutiveHost {
public:
    HKEY SettingsRoot() const override { return HKEY_CURRENT_USER; }
    SettingsVariant SettingsToRead() const override { return SettingsVariant::UserExecutive; }
    void UpdateTrayIcon(int) override {}
    void ReportScheduleFileError(ScheduleFileError error, const char* path, DWORD code) override
    {
        m_errors.push_back({error, path, code});
    }
    void FollowActiveState(int active) override { m_activeStates.push_back(active); }

    std::vector<ReportedError> m_errors;
    std::vector<int> m_activeStates;
};

class CRecordingStarter : public ITaskStarter {
public:
    void StartTask(const TaskStartRequest& request) override { m_started.push_back(request); }
    std::string Names() const
    {
        std::string names;
        for (const TaskStartRequest& r : m_started)
            names += std::string(r.Task.Name) + ";";
        return names;
    }
    std::vector<TaskStartRequest> m_started;
};

// A fake clock that lets a test act while the tick pauses (its two seconds
// between starting tasks and writing back): another program saving the file,
// or holding it open.
class CHookClock : public CFakeClock {
public:
    void Sleep(DWORD milliseconds) override
    {
        CFakeClock::Sleep(milliseconds);
        if (milliseconds == 2000 && m_onPause)
            m_onPause();
    }
    std::function<void()> m_onPause;
};

// The scheduler with the task sound counted instead of played.
class CTestCore : public XSchedulerCore {
public:
    using XSchedulerCore::XSchedulerCore;
    int m_sounds = 0;

protected:
    void PlayTaskSound() override { ++m_sounds; }
};

TaskRecord MakeTask(const char* name, int hour, int minute)
{
    TaskRecord task = DailyTask(name, hour * 60 + minute);
    std::snprintf(task.Command, sizeof(task.Command), "C:\\Tools\\%s.exe", name);
    return task;
}

// A user schedule in a temporary file, its settings in a scratch key, and a
// scheduler driven minute by minute on a fake clock (17 December 2026).
class MinuteTickTest : public ::testing::Test {
protected:
    // Also called again by the tests that loop over cases.
    void SetUp() override
    {
        m_core.reset();
        m_override.reset();
        m_override = std::make_unique<CClockOverride>(m_clock);
        m_clock.m_onPause = nullptr;
        DWORD pid = GetCurrentProcessId();
        m_key = TestScratchKeyPath();
        RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_file = std::string(temp) + "zub tick " + std::to_string(pid) + ".zsf";
        DeleteFileA(m_file.c_str());
        SetText("DAT", m_file.c_str());
        std::snprintf(m_event, sizeof(m_event), "ZubTickTestEvent%lu", pid);
        m_core = std::make_unique<CTestCore>(m_host, m_starter, kUserSchedule);
        m_core->SetSettingsKeyPath(m_key.c_str());
        ASSERT_EQ(m_core->Initialize(m_event), 0u);
    }
    void TearDown() override
    {
        if (m_holder != INVALID_HANDLE_VALUE)
            CloseHandle(m_holder);
        m_holder = INVALID_HANDLE_VALUE;
        m_core.reset();
        RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
        DeleteFileA(m_file.c_str());
        m_override.reset();
    }

    void SetDword(const char* name, DWORD value)
    {
        SetDwordValue(HKEY_CURRENT_USER, m_key.c_str(), name, value);
    }
    void SetText(const char* name, const char* text)
    {
        SetStringValue(HKEY_CURRENT_USER, m_key.c_str(), name, text);
    }

    void Tick(int hour, int minute, int second = 1) { TickOn(17, hour, minute, second); }
    // A tick on another day of December 2026.
    void TickOn(int day, int hour, int minute, int second = 1)
    {
        ASSERT_TRUE(m_clock.SetLocalTime(2026, 12, day, hour, minute, second));
        m_core->MinuteTick();
    }
    // Another program holds the file open for reading from the tick's pause
    // on, so its write-back cannot write. Closed by ReleaseFile.
    void HoldFileDuringNextPause()
    {
        m_clock.m_onPause = [this] {
            m_holder = CreateFileA(m_file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
            m_clock.m_onPause = nullptr;
        };
    }
    void ReleaseFile()
    {
        ASSERT_NE(m_holder, INVALID_HANDLE_VALUE);
        CloseHandle(m_holder);
        m_holder = INVALID_HANDLE_VALUE;
    }

    void WriteSchedule(const std::vector<TaskRecord>& tasks)
    {
        ASSERT_TRUE(::WriteSchedule(m_file, tasks));
    }
    std::vector<TaskRecord> ReadSchedule()
    {
        std::vector<TaskRecord> tasks;
        HANDLE file = CreateFileA(m_file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return tasks;
        TaskRecord t;
        DWORD read = 0;
        while (ReadFile(file, &t, sizeof(t), &read, nullptr) && read == sizeof(t))
            tasks.push_back(t);
        CloseHandle(file);
        return tasks;
    }
    LONGLONG FileSize()
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(m_file.c_str(), GetFileExInfoStandard, &data))
            return -1;
        return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    static const TaskRecord* Find(const std::vector<TaskRecord>& tasks, const char* name)
    {
        for (const TaskRecord& t : tasks)
            if (std::strcmp(t.Name, name) == 0)
                return &t;
        return nullptr;
    }
    static void ExpectStamp(const TaskRecord* task, int hour, int minute, int day = 17)
    {
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->LRun.Day, day);
        EXPECT_EQ(task->LRun.Month, 12);
        EXPECT_EQ(task->LRun.Year, 126);
        EXPECT_EQ(task->LRun.Hour, hour);
        EXPECT_EQ(task->LRun.Minute, minute);
    }
    static bool NeverRun(const TaskRecord* task) { return task != nullptr && task->LRun.Day == 0; }

    CHookClock m_clock;
    std::unique_ptr<CClockOverride> m_override;
    std::string m_key;
    char m_event[64];
    std::string m_file;
    CRecordingHost m_host;
    CRecordingStarter m_starter;
    std::unique_ptr<CTestCore> m_core;
    HANDLE m_holder = INVALID_HANDLE_VALUE;
};

TEST_F(MinuteTickTest, TasksDueInOneMinuteStartInListOrderAndAreStampedTogether)
{
    TaskRecord a = MakeTask("Alpha", 10, 5);
    a.ResetRequest = 1;
    a.ExecLimit = 5;
    a.ExecCnt = 3;
    a.ExecDayLimit = 3;
    WriteSchedule({MakeTask("Zulu", 10, 5), MakeTask("Later", 11, 0), a});
    SetDword("Warn", 1);
    SetDword("RepErr", 1);

    Tick(10, 5, 7);

    ASSERT_EQ(m_starter.Names(), "Zulu;Alpha;");
    const TaskStartRequest& request = m_starter.m_started[1];
    EXPECT_EQ(request.Task.ExecLimit, 4);
    EXPECT_EQ(request.Task.ExecCnt, 2);
    EXPECT_EQ(request.Task.ResetRequest, 0);
    EXPECT_EQ(request.Task.LRun.Second, 7);
    EXPECT_EQ(request.Warn, 1);
    EXPECT_EQ(request.RepErr, 1);
    EXPECT_EQ(request.SystemMode, kUserSchedule);
    EXPECT_EQ(request.Snapshot.Hour, 10);
    EXPECT_EQ(request.Snapshot.Minute, 5);

    std::vector<TaskRecord> file = ReadSchedule();
    ASSERT_EQ(file.size(), 3u);
    ExpectStamp(Find(file, "Zulu"), 10, 5);
    ExpectStamp(Find(file, "Alpha"), 10, 5);
    EXPECT_EQ(Find(file, "Alpha")->ExecLimit, 4);
    EXPECT_EQ(Find(file, "Alpha")->ExecCnt, 2);
    EXPECT_EQ(Find(file, "Alpha")->ResetRequest, 0);
    EXPECT_TRUE(NeverRun(Find(file, "Later")));
    EXPECT_EQ(m_core->GetPendingStampCount(), 0u);
    // Warn makes every started task ask for the sound, once per tick.
    EXPECT_EQ(m_core->m_sounds, 1);

    // The same minute is handled once, and the stamp keeps the tasks from
    // starting again at the next minute.
    Tick(10, 5, 30);
    Tick(10, 6);
    EXPECT_EQ(m_starter.m_started.size(), 2u);
}

// The Terminal saves while the tick pauses: its edit, its new task and its
// changes to the started task all survive the write-back; only the run
// fields of the started task come from the tick.
TEST_F(MinuteTickTest, AnEditSavedDuringTheTickSurvivesTheWriteBack)
{
    WriteSchedule({MakeTask("Backup", 10, 5), MakeTask("Report", 12, 0)});
    m_clock.m_onPause = [this] {
        std::vector<TaskRecord> tasks = ReadSchedule();
        std::strcpy(tasks[0].Command, "C:\\Tools\\edited.exe");
        tasks[1].Time = 13 * 60;
        tasks.push_back(MakeTask("Added", 14, 0));
        WriteSchedule(tasks);
    };
    Tick(10, 5);

    std::vector<TaskRecord> file = ReadSchedule();
    ASSERT_EQ(file.size(), 3u);
    ExpectStamp(Find(file, "Backup"), 10, 5);
    EXPECT_STREQ(Find(file, "Backup")->Command, "C:\\Tools\\edited.exe");
    EXPECT_EQ(Find(file, "Report")->Time, 13 * 60);
    EXPECT_TRUE(NeverRun(Find(file, "Added")));
}

// The last allowed run either deletes the task in the same minute or
// disables it, as "DelROTasks" says.
TEST_F(MinuteTickTest, TheLastAllowedRunDeletesOrDisablesTheTask)
{
    for (int deleteUsedUp : {1, 0}) {
        SCOPED_TRACE(deleteUsedUp);
        SetUp();
        TaskRecord once = MakeTask("Once", 10, 5);
        once.ExecLimit = 1;
        WriteSchedule({MakeTask("Stay", 9, 0), once, MakeTask("Also", 9, 30)});
        SetDword("DelROTasks", deleteUsedUp);
        LONGLONG before = FileSize();

        Tick(10, 5);

        ASSERT_EQ(m_starter.Names(), "Once;");
        std::vector<TaskRecord> file = ReadSchedule();
        if (deleteUsedUp) {
            EXPECT_EQ(FileSize(), before - kTaskRecordSize);
            EXPECT_EQ(Find(file, "Once"), nullptr);
            ASSERT_EQ(file.size(), 2u);
        } else {
            EXPECT_EQ(FileSize(), before);
            const TaskRecord* task = Find(file, "Once");
            ASSERT_NE(task, nullptr);
            EXPECT_EQ(task->Active, 0);
            EXPECT_EQ(task->ExecLimit, 0);
            ExpectStamp(task, 10, 5);
        }
        EXPECT_NE(Find(file, "Stay"), nullptr);
        EXPECT_NE(Find(file, "Also"), nullptr);
        TearDown();
        m_starter.m_started.clear();
    }
}

// The file changes on disk after the first load. Without a cause the tick
// keeps judging the list it has; each cause makes it read the file again.
TEST_F(MinuteTickTest, UpdateEventReloadFlagAndRefreshTimeEachReload)
{
    enum Cause { None, UpdateEvent, ReloadMessage, RefreshTime };
    struct Case {
        const char* what;
        Cause cause;
        const char* expected;
    } cases[] = {
        {"no cause", None, "Old;"},
        {"update event", UpdateEvent, "New;"},
        {"reload message", ReloadMessage, "New;"},
        {"refresh time 3", RefreshTime, "New;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        WriteSchedule({MakeTask("Old", 10, 3)});
        Tick(10, 1);
        WriteSchedule({MakeTask("New", 10, 3)});
        Tick(10, 2);
        switch (c.cause) {
        case None:
            break;
        case UpdateEvent: {
            HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, m_event);
            ASSERT_NE(event, nullptr);
            SetEvent(event);
            CloseHandle(event);
            break;
        }
        case ReloadMessage:
            m_core->NotifyReload();
            break;
        case RefreshTime:
            SetDword("RefreshTime", 3);
            break;
        }
        Tick(10, 3);
        EXPECT_EQ(m_starter.Names(), c.expected);
        // The event is reset by the tick that saw it.
        EXPECT_EQ(WaitForSingleObject(m_core->GetUpdateEvent(), 0),
                  static_cast<DWORD>(WAIT_TIMEOUT));
        TearDown();
        m_starter.m_started.clear();
    }
}

// A paused schedule reloads but starts nothing; a task that runs at start
// misses its chance when the first tick finds the schedule paused.
TEST_F(MinuteTickTest, APausedScheduleStartsNothing)
{
    TaskRecord atStart = MakeTask("AtStart", 0, 0);
    atStart.Time = kTimeAtStart;
    WriteSchedule({MakeTask("Daily", 10, 5), atStart});
    SetDword("Active", 0);
    Tick(10, 5);
    EXPECT_TRUE(m_starter.m_started.empty());
    EXPECT_EQ(m_core->GetDueTodayList().GetCount(), 2);
    EXPECT_TRUE(NeverRun(Find(ReadSchedule(), "Daily")));
    EXPECT_EQ(m_host.m_activeStates, std::vector<int>{0});

    // A paused minute is not recorded: resumed within it, the task runs.
    SetDword("Active", 1);
    Tick(10, 5, 40);
    EXPECT_EQ(m_starter.Names(), "Daily;");
    EXPECT_EQ(m_host.m_activeStates, (std::vector<int>{0, 1}));
}

// An old-format file is reported at every tick until it is replaced; then
// the schedule runs.
TEST_F(MinuteTickTest, AFileOfTheWrongSizeIsReportedAtEveryTick)
{
    HANDLE file = CreateFileA(m_file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    char old[1708] = {};
    DWORD written = 0;
    WriteFile(file, old, sizeof(old), &written, nullptr);
    CloseHandle(file);

    Tick(10, 1);
    Tick(10, 2);
    Tick(10, 3);
    ASSERT_EQ(m_host.m_errors.size(), 3u);
    for (const ReportedError& e : m_host.m_errors) {
        EXPECT_EQ(e.error, ScheduleFileError::WrongSize);
        EXPECT_EQ(e.path, m_file);
    }
    EXPECT_EQ(m_core->GetDueTodayList().GetCount(), 0);
    EXPECT_TRUE(m_core->IsReloadPending());

    WriteSchedule({MakeTask("Converted", 10, 4)});
    Tick(10, 4);
    EXPECT_EQ(m_host.m_errors.size(), 3u);
    EXPECT_EQ(m_starter.Names(), "Converted;");
    ExpectStamp(Find(ReadSchedule(), "Converted"), 10, 4);
}

TEST_F(MinuteTickTest, AFileThatCannotBeOpenedIsReportedAtEveryTick)
{
    char missing[MAX_PATH];
    std::snprintf(missing, sizeof(missing), "%s.missing\\schedule.zsf", m_file.c_str());
    SetText("DAT", missing);
    Tick(10, 1);
    Tick(10, 2);
    ASSERT_EQ(m_host.m_errors.size(), 2u);
    EXPECT_EQ(m_host.m_errors[0].error, ScheduleFileError::Open);
    EXPECT_EQ(m_host.m_errors[0].code, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(m_host.m_errors[1].path, missing);
}

// A name stored with outer blanks is matched at the write-back of its first
// run, and written back trimmed.
TEST_F(MinuteTickTest, ANameWithOuterBlanksGetsItsStampAtItsFirstRun)
{
    WriteSchedule({MakeTask(" Backup", 10, 5), MakeTask("Other  ", 11, 0)});
    Tick(10, 5);
    ASSERT_EQ(m_starter.Names(), " Backup;");
    std::vector<TaskRecord> file = ReadSchedule();
    ExpectStamp(Find(file, "Backup"), 10, 5);
    EXPECT_TRUE(NeverRun(Find(file, "Other")));
}

// Another program holds the file against writers during the write-back: the
// stamp and the used-up state stay pending, keep the task from running again
// after a reload, and reach the file at the first tick that can write.
TEST_F(MinuteTickTest, ABlockedWriteBackIsWrittenAtTheNextTick)
{
    TaskRecord once = MakeTask("Once", 10, 5);
    once.ExecLimit = 1;
    once.Post = 1;  // would run again at any later minute if the run were lost
    WriteSchedule({once, MakeTask("Other", 12, 0)});
    SetDword("DelROTasks", 0);
    HANDLE blocker = INVALID_HANDLE_VALUE;
    m_clock.m_onPause = [&] {
        blocker = CreateFileA(m_file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    };
    Tick(10, 5);
    ASSERT_NE(blocker, INVALID_HANDLE_VALUE);
    m_clock.m_onPause = nullptr;
    EXPECT_EQ(m_starter.m_started.size(), 1u);
    EXPECT_TRUE(NeverRun(Find(ReadSchedule(), "Once")));
    EXPECT_EQ(m_core->GetPendingStampCount(), 1u);

    // Still blocked, and the schedule is reloaded from the unstamped file.
    m_core->NotifyReload();
    Tick(10, 6);
    EXPECT_EQ(m_starter.m_started.size(), 1u);
    EXPECT_TRUE(NeverRun(Find(ReadSchedule(), "Once")));

    CloseHandle(blocker);
    Tick(10, 7);
    EXPECT_EQ(m_starter.m_started.size(), 1u);
    EXPECT_EQ(m_core->GetPendingStampCount(), 0u);
    const TaskRecord* task = Find(ReadSchedule(), "Once");
    ExpectStamp(task, 10, 5);
    EXPECT_EQ(task->Active, 0);
    EXPECT_EQ(task->ExecLimit, 0);

    // After the next full reload the task stays used up.
    m_core->NotifyReload();
    Tick(10, 8);
    EXPECT_EQ(m_starter.m_started.size(), 1u);
}

// Tasks may share a name (an import keeps both). The run of one changes that
// record only: its stamp and its counters, and its removal or disabling when
// its runs are used up.
TEST_F(MinuteTickTest, SameNamedTasksEachKeepTheirOwnStampAndCounters)
{
    for (int deleteUsedUp : {0, 1}) {
        SCOPED_TRACE(deleteUsedUp);
        SetUp();
        TaskRecord once = MakeTask("Report", 10, 0);
        once.ExecLimit = 1;
        TaskRecord evening = MakeTask("Report", 23, 0);
        evening.ExecLimit = 3;
        WriteSchedule({once, evening});
        SetDword("DelROTasks", static_cast<DWORD>(deleteUsedUp));

        Tick(10, 0);
        ASSERT_EQ(m_starter.m_started.size(), 1u);
        std::vector<TaskRecord> file = ReadSchedule();
        ASSERT_EQ(file.size(), deleteUsedUp ? 1u : 2u);
        const TaskRecord& left = file.back();
        EXPECT_EQ(left.Time, 23 * 60);
        EXPECT_EQ(left.Active, 1);
        EXPECT_EQ(left.ExecLimit, 3);
        EXPECT_TRUE(NeverRun(&left));
        if (!deleteUsedUp) {
            EXPECT_EQ(file[0].Active, 0);
            EXPECT_EQ(file[0].ExecLimit, 0);
            ExpectStamp(&file[0], 10, 0);
        }

        // The evening task runs and its own record takes the stamp.
        Tick(23, 0);
        ASSERT_EQ(m_starter.m_started.size(), 2u);
        EXPECT_EQ(m_starter.m_started[1].Task.Time, 23 * 60);
        file = ReadSchedule();
        ExpectStamp(&file.back(), 23, 0);
        EXPECT_EQ(file.back().ExecLimit, 2);
        if (!deleteUsedUp)
            ExpectStamp(&file[0], 10, 0);
        TearDown();
        m_starter.m_started.clear();
    }
}

// " Backup" and "Backup" are one name without the blanks. The stamp of the
// 10:00 one, held back while the file could not be written and carried
// through a reload, never reaches the 22:00 one, which still runs that day.
TEST_F(MinuteTickTest, NamesakesDifferingByOuterBlanksAreStampedApart)
{
    WriteSchedule({MakeTask(" Backup", 22, 0), MakeTask("Backup", 10, 0)});
    HoldFileDuringNextPause();
    Tick(10, 0);
    ASSERT_EQ(m_starter.Names(), "Backup;");
    EXPECT_EQ(m_core->GetPendingStampCount(), 1u);

    m_core->NotifyReload();
    Tick(10, 1);
    ReleaseFile();
    Tick(10, 2);
    EXPECT_EQ(m_core->GetPendingStampCount(), 0u);
    std::vector<TaskRecord> file = ReadSchedule();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_STREQ(file[0].Name, "Backup");
    EXPECT_TRUE(NeverRun(&file[0]));
    ExpectStamp(&file[1], 10, 0);

    m_core->NotifyReload();
    Tick(22, 0);
    ASSERT_EQ(m_starter.m_started.size(), 2u);
    EXPECT_EQ(m_starter.m_started[1].Task.Time, 22 * 60);
    file = ReadSchedule();
    ExpectStamp(&file[0], 22, 0);
    ExpectStamp(&file[1], 10, 0);
}

// The file can be read but not written for three days. A task allowed once
// a day still runs once each day: a pending stamp's daily count holds only on
// the day of its run. When the file can be written again, it gets the last
// run.
TEST_F(MinuteTickTest, AStalePendingStampCountsItsDailyRunOnlyOnItsDay)
{
    TaskRecord daily = MakeTask("Daily", 10, 5);
    daily.ExecDayLimit = 1;
    daily.ExecCnt = 1;
    WriteSchedule({daily});
    HoldFileDuringNextPause();
    for (int day : {17, 18, 19}) {
        SCOPED_TRACE(day);
        TickOn(day, 0, 0);  // the midnight reload
        TickOn(day, 10, 5);
        EXPECT_EQ(m_starter.m_started.size(), static_cast<size_t>(day - 16));
        TickOn(day, 10, 6);
        EXPECT_EQ(m_core->GetPendingStampCount(), 1u);
    }
    ReleaseFile();
    TickOn(19, 10, 7);
    EXPECT_EQ(m_core->GetPendingStampCount(), 0u);
    const TaskRecord* task = Find(ReadSchedule(), "Daily");
    ExpectStamp(task, 10, 5, 19);
    EXPECT_EQ(task->ExecCnt, 0);
}

// A run whose stamp is still pending, then the Terminal saves a change to
// that task: the change stays, the stale stamp does not undo it.
TEST_F(MinuteTickTest, AChangeSavedAfterARunWinsOverItsPendingStamp)
{
    struct Case {
        const char* what;
        std::function<void(TaskRecord&)> edit;
    } cases[] = {
        {"disabled", [](TaskRecord& t) { t.Active = 0; }},
        {"new total limit", [](TaskRecord& t) { t.ExecLimit = 9; }},
        {"new daily limit", [](TaskRecord& t) { t.ExecDayLimit = 4; }},
        {"reset scheduling", [](TaskRecord& t) { t.ResetRequest = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        TaskRecord task = MakeTask("Edited", 10, 5);
        task.ExecLimit = 5;
        WriteSchedule({task, MakeTask("Other", 11, 0)});
        HoldFileDuringNextPause();
        Tick(10, 5);
        ReleaseFile();
        ASSERT_EQ(m_core->GetPendingStampCount(), 1u);

        std::vector<TaskRecord> saved = ReadSchedule();
        c.edit(saved[0]);
        WriteSchedule(saved);
        Tick(10, 6);
        EXPECT_EQ(m_core->GetPendingStampCount(), 0u);
        std::vector<TaskRecord> file = ReadSchedule();
        ASSERT_EQ(file.size(), 2u);
        EXPECT_EQ(std::memcmp(&file[0], &saved[0], sizeof(TaskRecord)), 0);
        TearDown();
        m_starter.m_started.clear();
    }
}

// A laptop sleeps through midnight and wakes at 08:21; with "RefreshTime" 60
// no reload is due before 09:00, yet the new day's list is read, so its 08:30
// task runs.
TEST_F(MinuteTickTest, AMissedMidnightTickStillLoadsTheNewDay)
{
    TaskRecord daily = MakeTask("Daily", 8, 30);
    daily.LRun = {17, 12, 126, 8, 30, 1};
    WriteSchedule({daily});
    SetDword("RefreshTime", 60);
    TickOn(17, 9, 0);
    EXPECT_EQ(m_core->GetDueTodayList().GetCount(), 0);
    for (int minute = 21; minute <= 31; ++minute)
        TickOn(18, 8, minute);
    EXPECT_EQ(m_starter.Names(), "Daily;");
    ASSERT_EQ(m_starter.m_started.size(), 1u);
    EXPECT_EQ(m_starter.m_started[0].Snapshot.Minute, 30);
}

// The first tick after a sleep of exactly a day falls on the hour and minute
// last handled; it is a new minute all the same.
TEST_F(MinuteTickTest, TheSameMinuteADayLaterIsANewMinute)
{
    WriteSchedule({MakeTask("Daily", 10, 5)});
    TickOn(17, 10, 5);
    TickOn(18, 10, 5);
    ASSERT_EQ(m_starter.m_started.size(), 2u);
    EXPECT_EQ(m_starter.m_started[1].Snapshot.Day, 18);
    ExpectStamp(Find(ReadSchedule(), "Daily"), 10, 5, 18);
}

// The executive is stopped and started again within the minute a cycled task
// ran: its start-up tick does not run it a second time; the next period does.
TEST_F(MinuteTickTest, ACycledTaskIsNotRunAgainByARestartWithinItsMinute)
{
    for (int post : {0, 1}) {
        SCOPED_TRACE(post);
        SetUp();
        TaskRecord cycled = MakeTask("Every5", 0, 0);
        cycled.Cycled = 1;
        cycled.Time = 5;
        cycled.Post = static_cast<int8_t>(post);
        cycled.LRun = {17, 12, 126, 10, 5, 1};
        WriteSchedule({cycled});
        ASSERT_TRUE(m_clock.SetLocalTime(2026, 12, 17, 10, 5, 30));
        m_core->StartupCheck();
        EXPECT_TRUE(m_starter.m_started.empty());
        Tick(10, 10);
        EXPECT_EQ(m_starter.Names(), "Every5;");
        TearDown();
        m_starter.m_started.clear();
    }
}

// The sound asks follow the task kind and "Warn".
TEST_F(MinuteTickTest, MessageTasksAlwaysAskForTheSoundOthersOnlyWithWarn)
{
    struct Case {
        const char* what;
        int type;
        int warn;
        int sounds;
    } cases[] = {
        {"message, no warn", TaskMessage, 0, 1},
        {"application, no warn", TaskApplication, 0, 0},
        {"application, warn", TaskApplication, 1, 1},
        {"document, warn", TaskDocument, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        TaskRecord task = MakeTask("Task", 10, 5);
        task.Type = static_cast<int8_t>(c.type);
        WriteSchedule({task});
        SetDword("Warn", c.warn);
        Tick(10, 5);
        EXPECT_EQ(m_starter.m_started.size(), 1u);
        EXPECT_EQ(m_core->m_sounds, c.sounds);
        TearDown();
        m_starter.m_started.clear();
    }
}

// The start-up thread ticks only when the executive starts in the middle of
// a minute; otherwise the first tick comes at second 1 of the next one.
TEST_F(MinuteTickTest, TheStartUpCheckTicksOnlyMidMinute)
{
    struct Case {
        int second;
        bool ticks;
    } cases[] = {{10, false}, {11, true}, {30, true}, {49, true}, {50, false}, {55, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        SetUp();
        WriteSchedule({MakeTask("Task", 10, 5)});
        ASSERT_TRUE(m_clock.SetLocalTime(2026, 12, 17, 10, 5, c.second));
        m_core->StartupCheck();
        EXPECT_EQ(m_starter.m_started.size(), c.ticks ? 1u : 0u);
        TearDown();
        m_starter.m_started.clear();
    }
}

// The product's starter hands each started task to an execution thread: a
// program that cannot be found ends as a failure of that task, and the run
// still counts in the file.
class COutcomeRecorder : public ITaskExecutionHost, public ITaskOutcome {
public:
    COutcomeRecorder() : m_done(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~COutcomeRecorder() { CloseHandle(m_done); }
    bool ConfirmTaskRun(const char*) override { return true; }
    bool OfferTaskRetry(const char*) override { return false; }
    void DeliverMessageTask(const char*, const char*) override {}
    void RunShutdownTask(const char*, const char*) override {}
    void Report(const TaskOutcome& outcome) override
    {
        m_outcome = OutcomeText(outcome);
        SetEvent(m_done);
    }
    HANDLE m_done;
    std::string m_outcome;
};

TEST_F(MinuteTickTest, StartedTasksRunOnTheExecutionPath)
{
    TaskRecord task = MakeTask("Missing", 10, 5);
    std::snprintf(task.Command, sizeof(task.Command), "\"%s.none.exe\"",
                  m_file.c_str());
    WriteSchedule({task});
    COutcomeRecorder recorder;
    CExecutionStarter starter(recorder, recorder);
    XSchedulerCore core(m_host, starter, kUserSchedule);
    core.SetSettingsKeyPath(m_key.c_str());
    ASSERT_EQ(core.Initialize(m_event), 0u);
    ASSERT_TRUE(m_clock.SetLocalTime(2026, 12, 17, 10, 5, 1));
    core.MinuteTick();
    ASSERT_EQ(WaitForSingleObject(recorder.m_done, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(recorder.m_outcome, "failed Missing 2");
    ExpectStamp(Find(ReadSchedule(), "Missing"), 10, 5);
}

TEST(TimeControlTest, WakesAtSecondOneOfTheNextMinute)
{
    struct Case {
        int second;
        DWORD pause;
    } cases[] = {{0, 0}, {1, 60000}, {2, 59000}, {30, 31000}, {59, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(XSchedulerCore::MillisecondsToNextTick(c.second), c.pause);
    }
}

// The loop runs on the fake clock: each wait moves the clock on. A tick that
// ends at once in second 0 must not make the loop read the time again within
// that second.
class CLoopCore : public XSchedulerCore {
public:
    CLoopCore(IExecutiveHost& host, ITaskStarter& starter, CFakeClock& clock, int maxWaits)
        : XSchedulerCore(host, starter, kUserSchedule), m_clock(clock), m_maxWaits(maxWaits)
    {
    }
    std::vector<DWORD> m_waits;

protected:
    bool WaitOrStop(DWORD milliseconds) override
    {
        m_waits.push_back(milliseconds);
        m_clock.Advance(milliseconds);
        return static_cast<int>(m_waits.size()) >= m_maxWaits;
    }
    void PlayTaskSound() override {}

private:
    CFakeClock& m_clock;
    int m_maxWaits;
};

TEST_F(MinuteTickTest, TheTimeControlLoopTicksOncePerMinuteWithoutSpinning)
{
    TaskRecord cycled = MakeTask("EveryMinute", 0, 1);
    cycled.Cycled = 1;
    cycled.Time = 1;
    WriteSchedule({cycled});
    CLoopCore core(m_host, m_starter, m_clock, 9);
    core.SetSettingsKeyPath(m_key.c_str());
    ASSERT_EQ(core.Initialize(m_event), 0u);
    // Wakes exactly at second 0 of 10:00.
    ASSERT_TRUE(m_clock.SetLocalTime(2026, 12, 17, 10, 0, 0));
    core.TimeControlLoop();

    for (DWORD wait : core.m_waits)
        EXPECT_GT(wait, 0u);
    // Ticks at 10:00, 10:01, 10:02, 10:03, 10:04 (nine waits: one after the
    // first tick, then a pause and a wait per minute).
    ASSERT_EQ(m_starter.m_started.size(), 5u);
    for (size_t i = 0; i < m_starter.m_started.size(); ++i) {
        EXPECT_EQ(m_starter.m_started[i].Snapshot.Minute, static_cast<int>(i));
        EXPECT_EQ(m_starter.m_started[i].Snapshot.Second, i == 0 ? 0 : 1);
    }
}

// The write-back finds each stamp's record by its name without outer blanks
// and its place among the records of that name, and leaves a record that was
// changed since the stamp was made.
TEST(RunDueLoopTest, MergeStampsFindsTheRecordThatRanAndNoOther)
{
    TaskRecord before = MakeTask("Started", 10, 5);
    TaskRecord run = before;
    run.LRun = {17, 12, 126, 10, 5, 3};
    run.ExecCnt = 4;
    run.ExecLimit = 7;
    std::vector<RunStamp> stamps = {{run, before, 1}};

    ScheduleList image;
    ASSERT_EQ(image.Reserve(4 * kTaskRecordSize), 0);
    TaskRecord first = MakeTask(" Started", 9, 0);
    TaskRecord second = MakeTask("Started ", 10, 5);
    second.ResetRequest = 0;
    std::strcpy(second.Command, "kept");
    ASSERT_EQ(image.Add(first), 0);
    ASSERT_EQ(image.Add(MakeTask("Other", 10, 5)), 0);
    ASSERT_EQ(image.Add(second), 0);

    EXPECT_EQ(MergeStamps(image, stamps), 1);
    EXPECT_STREQ(image.GetTask(0)->Name, "Started");
    EXPECT_EQ(image.GetTask(0)->LRun.Day, 0);
    EXPECT_EQ(image.GetTask(1)->LRun.Day, 0);
    const TaskRecord* merged = image.GetTask(2);
    EXPECT_STREQ(merged->Name, "Started");
    EXPECT_STREQ(merged->Command, "kept");
    EXPECT_EQ(merged->ExecCnt, 4);
    EXPECT_EQ(merged->ExecLimit, 7);
    EXPECT_EQ(merged->LRun.Second, 3);

    // Disabled in the file since: the stamp does not go there.
    ScheduleList changed;
    ASSERT_EQ(changed.Reserve(3 * kTaskRecordSize), 0);
    ASSERT_EQ(changed.Add(first), 0);
    second.Active = 0;
    ASSERT_EQ(changed.Add(second), 0);
    EXPECT_EQ(MergeStamps(changed, stamps), 0);
    EXPECT_EQ(changed.GetTask(1)->LRun.Day, 0);
    EXPECT_EQ(changed.GetTask(1)->Active, 0);
}

}  // namespace

// Clock changes, through the real tick and its write-back. A small fixed set
// of tasks meets a clock set back, daylight saving time, a year set ahead by
// mistake, New Year, a suspend and a restart. For each scenario: the ticks at
// which each task started, its stamp and counters in the file, and the rules
// no clock change may break: a daily task runs once per date, an hourly task
// once per hour, the daily limit and the total limit hold.
namespace {

// Ticks at second 1 of `ticks` consecutive minutes from the given local time.
struct ClockStep {
    int year, month, day, hour, minute, ticks;
};

enum ClockTask { kFixed, kPost1, kHourly, kC5, kC60, kC1440, kTwice, kClockTaskCount };
const char* const kClockTaskNames[kClockTaskCount] = {"Fixed", "Post1",  "Hourly", "C5",
                                                      "C60",   "C1440", "Twice"};

struct ClockScenario {
    const char* what;
    int dailyAt;                  // minute of the day of Fixed and Post1
    SYSTEMTIME seed;              // every task's last run before the first tick
    std::vector<ClockStep> steps;
    int restartAfterStep;         // the executive restarts at second 30 of that step's last minute
    const char* runs[kClockTaskCount];  // "MM-DD HH:MM", "/YYYY" added outside 2026
};

SYSTEMTIME Seed(int year, int month, int day, int hour, int minute)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    return t;
}

// The tasks: daily without Post; daily with Post and one run a day; every
// hour at minute 0 with Post; cycled every 5, 60 and 1440 minutes; cycled
// every 60 minutes with two runs in all.
std::vector<TaskRecord> ClockTasks(int dailyAt, const SYSTEMTIME& seed)
{
    std::vector<TaskRecord> tasks;
    for (int i = 0; i < kClockTaskCount; ++i) {
        TaskRecord t = DailyTask(kClockTaskNames[i], dailyAt);
        t.LRun = {static_cast<int8_t>(seed.wDay), static_cast<int8_t>(seed.wMonth),
                  seed.wYear - 1900, static_cast<int8_t>(seed.wHour),
                  static_cast<int8_t>(seed.wMinute), 1};
        tasks.push_back(t);
    }
    tasks[kPost1].Post = 1;
    tasks[kPost1].ExecDayLimit = 1;
    tasks[kPost1].ExecCnt = 0;
    tasks[kHourly].Time = kTimeHourlyBase;
    tasks[kHourly].Post = 1;
    const int periods[] = {5, 60, 1440, 60};
    const ClockTask cycled[] = {kC5, kC60, kC1440, kTwice};
    for (int i = 0; i < 4; ++i) {
        tasks[cycled[i]].Cycled = 1;
        tasks[cycled[i]].Time = periods[i];
    }
    tasks[kTwice].ExecLimit = 2;
    return tasks;
}

std::string RunText(const TimeSnapshot& s)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%02d-%02d %02d:%02d", s.Month, s.Day, s.Hour, s.Minute);
    std::string run = text;
    if (s.Year != 2026)
        run += "/" + std::to_string(s.Year);
    return run;
}

// Runs every `step` minutes within one date; year: "" or "/YYYY".
std::string Every(int step, const char* date, int fromHour, int fromMinute, int toHour,
                  int toMinute, const char* year = "")
{
    std::string runs;
    for (int m = fromHour * 60 + fromMinute; m <= toHour * 60 + toMinute; m += step) {
        char text[32];
        std::snprintf(text, sizeof(text), "%s%s %02d:%02d%s", runs.empty() ? "" : " ", date,
                      m / 60, m % 60, year);
        runs += text;
    }
    return runs;
}

std::vector<ClockScenario> ClockScenarios(std::vector<std::string>& texts)
{
    // Long run lists are built once and kept alive in texts.
    texts.reserve(16);
    auto keep = [&texts](std::string s) { texts.push_back(std::move(s)); return texts.back().c_str(); };
    const SYSTEMTIME dayBefore = Seed(2026, 12, 16, 0, 0);
    std::vector<ClockScenario> c;
    c.push_back({"set back 5 minutes across 11:00", 660, dayBefore,
                 {{2026, 12, 17, 10, 58, 5}, {2026, 12, 17, 10, 58, 8}}, -1,
                 {"12-17 11:00", "12-17 11:00", "12-17 10:58 12-17 11:00",
                  "12-17 11:00 12-17 11:00 12-17 11:05", "12-17 11:00 12-17 11:00", "",
                  "12-17 11:00 12-17 11:00"}});
    c.push_back({"set back 5 minutes across midnight", 0, dayBefore,
                 {{2026, 12, 17, 23, 58, 5}, {2026, 12, 17, 23, 58, 8}}, -1,
                 {"12-18 00:00", "12-17 23:58 12-18 00:00", "12-17 23:58 12-18 00:00",
                  "12-18 00:00 12-18 00:00 12-18 00:05", "12-18 00:00 12-18 00:00",
                  "12-18 00:00 12-18 00:00", "12-18 00:00 12-18 00:00"}});
    c.push_back({"set back 1 hour across 11:00", 660, dayBefore,
                 {{2026, 12, 17, 10, 58, 5}, {2026, 12, 17, 10, 3, 59}}, -1,
                 {"12-17 11:00", "12-17 11:00", "12-17 10:58 12-17 11:00",
                  keep("12-17 11:00 " + Every(5, "12-17", 10, 5, 11, 0)), "12-17 11:00 12-17 11:00", "",
                  "12-17 11:00 12-17 11:00"}});
    c.push_back({"set back 1 hour across midnight", 0, dayBefore,
                 {{2026, 12, 17, 23, 58, 5}, {2026, 12, 17, 23, 3, 60}}, -1,
                 {"12-18 00:00", "12-17 23:58 12-18 00:00", "12-17 23:58 12-18 00:00",
                  keep("12-18 00:00 " + Every(5, "12-17", 23, 5, 23, 55) + " 12-18 00:00"),
                  "12-18 00:00 12-18 00:00", "12-18 00:00 12-18 00:00", "12-18 00:00 12-18 00:00"}});
    c.push_back({"set back 1 day, then on to the same day again", 660, dayBefore,
                 {{2026, 12, 18, 10, 58, 5},
                  {2026, 12, 17, 11, 3, 3},
                  {2026, 12, 17, 23, 58, 4},
                  {2026, 12, 18, 10, 58, 5}},
                 -1,
                 {"12-18 11:00", "12-18 11:00", "12-18 10:58 12-18 11:00",
                  "12-18 11:00 12-17 11:05 12-18 00:00 12-18 11:00",
                  "12-18 11:00 12-18 00:00 12-18 11:00", "12-18 00:00", "12-18 11:00 12-18 00:00"}});
    c.push_back({"spring change, 01:59 to 03:00", 150, dayBefore,
                 {{2026, 12, 17, 1, 58, 2}, {2026, 12, 17, 3, 0, 6}}, -1,
                 {"12-17 03:00", "12-17 03:00", "12-17 01:58 12-17 03:00", "12-17 03:00 12-17 03:05",
                  "12-17 03:00", "", "12-17 03:00"}});
    c.push_back({"spring change at midnight, 23:59 to 01:00", 0, dayBefore,
                 {{2026, 12, 17, 23, 58, 2}, {2026, 12, 18, 1, 0, 3}}, -1,
                 {"12-18 01:00", "12-17 23:58 12-18 01:00", "12-17 23:58 12-18 01:00", "12-18 01:00",
                  "12-18 01:00", "", "12-18 01:00"}});
    c.push_back({"autumn change, 02:59 to 02:00", 150, dayBefore,
                 {{2026, 12, 17, 1, 58, 62}, {2026, 12, 17, 2, 0, 62}}, -1,
                 {"12-17 02:30", "12-17 02:30", "12-17 01:58 12-17 02:00 12-17 03:00",
                  keep(Every(5, "12-17", 2, 0, 2, 55) + " " + Every(5, "12-17", 2, 0, 3, 0)),
                  "12-17 02:00 12-17 02:00 12-17 03:00", "", "12-17 02:00 12-17 02:00"}});
    c.push_back({"a year set ahead and corrected 40 minutes later", 600, dayBefore,
                 {{2026, 12, 17, 9, 58, 5}, {2027, 12, 17, 10, 3, 40}, {2026, 12, 17, 10, 43, 5}}, -1,
                 {"12-17 10:00", "12-17 10:00 12-17 10:03/2027", "12-17 09:58 12-17 10:00 12-17 10:03/2027",
                  keep("12-17 10:00 " + Every(5, "12-17", 10, 5, 10, 40, "/2027") + " 12-17 10:45"),
                  "12-17 10:00", "", "12-17 10:00"}});
    c.push_back({"New Year, then on to the morning", 0, Seed(2026, 12, 31, 10, 0),
                 {{2026, 12, 31, 23, 58, 5}, {2027, 1, 1, 9, 59, 2}}, -1,
                 {"01-01 00:00/2027", "01-01 00:00/2027", "12-31 23:58 01-01 00:00/2027 01-01 09:59/2027 01-01 10:00/2027",
                  "01-01 00:00/2027 01-01 10:00/2027", "01-01 00:00/2027 01-01 10:00/2027",
                  "01-01 10:00/2027", "01-01 00:00/2027 01-01 10:00/2027"}});
    c.push_back({"a 3-hour suspend over the daily time", 660, dayBefore,
                 {{2026, 12, 17, 9, 58, 3}, {2026, 12, 17, 13, 0, 2}}, -1,
                 {"", "12-17 13:00", "12-17 09:58 12-17 10:00 12-17 13:00", "12-17 10:00 12-17 13:00",
                  "12-17 10:00 12-17 13:00", "", "12-17 10:00 12-17 13:00"}});
    c.push_back({"a restart within the minute of the runs", 600, dayBefore,
                 {{2026, 12, 17, 9, 58, 3}, {2026, 12, 17, 10, 1, 5}}, 0,
                 {"12-17 10:00", "12-17 10:00", "12-17 09:58 12-17 10:00", "12-17 10:00 12-17 10:05",
                  "12-17 10:00", "", "12-17 10:00"}});
    return c;
}

ULONGLONG FileTimeOf(const SYSTEMTIME& t)
{
    FILETIME ft;
    EXPECT_TRUE(SystemTimeToFileTime(&t, &ft));
    return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

SYSTEMTIME MinutesAfter(const ClockStep& step, int minutes, int second)
{
    ULONGLONG time = FileTimeOf(Seed(step.year, step.month, step.day, step.hour, step.minute)) +
                     (static_cast<ULONGLONG>(minutes) * 60 + second) * 10000000ull;
    FILETIME ft{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    SYSTEMTIME t;
    EXPECT_TRUE(FileTimeToSystemTime(&ft, &t));
    return t;
}

}  // namespace

TEST_F(MinuteTickTest, ClockChangesRunEveryTaskAsOftenAsItsRuleAllows)
{
    std::vector<std::string> texts;
    for (const ClockScenario& c : ClockScenarios(texts)) {
        SCOPED_TRACE(c.what);
        SetUp();
        SetDword("DelROTasks", 0);  // a used-up task stays in the file, disabled
        WriteSchedule(ClockTasks(c.dailyAt, c.seed));
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const ClockStep& step = c.steps[s];
            for (int i = 0; i < step.ticks; ++i) {
                ASSERT_TRUE(m_clock.SetLocalTime(MinutesAfter(step, i, 1)));
                m_core->MinuteTick();
            }
            if (static_cast<int>(s) == c.restartAfterStep) {
                // Stopped and started again, with its start-up tick in the
                // same minute.
                m_core = std::make_unique<CTestCore>(m_host, m_starter, kUserSchedule);
                m_core->SetSettingsKeyPath(m_key.c_str());
                ASSERT_EQ(m_core->Initialize(m_event), 0u);
                ASSERT_TRUE(m_clock.SetLocalTime(MinutesAfter(step, step.ticks - 1, 30)));
                m_core->StartupCheck();
            }
        }

        std::vector<TaskRecord> file = ReadSchedule();
        ASSERT_EQ(file.size(), static_cast<size_t>(kClockTaskCount));
        for (int t = 0; t < kClockTaskCount; ++t) {
            const char* name = kClockTaskNames[t];
            SCOPED_TRACE(name);
            std::vector<TimeSnapshot> runs;
            for (const TaskStartRequest& r : m_starter.m_started)
                if (std::strcmp(r.Task.Name, name) == 0)
                    runs.push_back(r.Snapshot);
            std::string text;
            for (const TimeSnapshot& run : runs)
                text += (text.empty() ? "" : " ") + RunText(run);
            EXPECT_EQ(text, c.runs[t]);

            // The file holds the last run, or the seed when the task never ran.
            const TaskRecord* record = Find(file, name);
            ASSERT_NE(record, nullptr);
            TaskLastRun expected = ClockTasks(c.dailyAt, c.seed)[t].LRun;
            if (!runs.empty()) {
                const TimeSnapshot& last = runs.back();
                expected = {static_cast<int8_t>(last.Day), static_cast<int8_t>(last.Month),
                            last.Year - 1900, static_cast<int8_t>(last.Hour),
                            static_cast<int8_t>(last.Minute), 1};
            }
            EXPECT_EQ(RunText(MakeTimeSnapshot(Seed(record->LRun.Year + 1900, record->LRun.Month,
                                                    record->LRun.Day, record->LRun.Hour,
                                                    record->LRun.Minute))),
                      RunText(MakeTimeSnapshot(Seed(expected.Year + 1900, expected.Month,
                                                    expected.Day, expected.Hour,
                                                    expected.Minute))));

            // Once per date, once per hour, the limits.
            std::vector<std::string> dates;
            for (const TimeSnapshot& run : runs) {
                std::string key = RunText(run);
                if (t == kFixed || t == kPost1)
                    key = key.substr(0, 5) + key.substr(11);
                else if (t == kHourly)
                    key = key.substr(0, 8) + key.substr(11);
                else
                    continue;
                EXPECT_EQ(std::count(dates.begin(), dates.end(), key), 0) << "twice in " << key;
                dates.push_back(key);
            }
        }
        const TaskRecord* post1 = Find(file, "Post1");
        const TaskRecord* twice = Find(file, "Twice");
        ASSERT_TRUE(post1 != nullptr && twice != nullptr);
        if (std::strlen(c.runs[kPost1]) > 0) {
            EXPECT_EQ(post1->ExecCnt, 0) << "one run a day, used";
        }
        const int twiceRuns = static_cast<int>(
            std::count_if(m_starter.m_started.begin(), m_starter.m_started.end(),
                          [](const TaskStartRequest& r) { return std::strcmp(r.Task.Name, "Twice") == 0; }));
        EXPECT_LE(twiceRuns, 2);
        EXPECT_EQ(twice->ExecLimit, 2 - twiceRuns);
        EXPECT_EQ(twice->Active, twiceRuns < 2 ? 1 : 0);
        TearDown();
        m_starter.m_started.clear();
    }
}

// A task cycled every 5 minutes, three runs a day, and the clock set back an
// hour across midnight: its daily count belongs to the date of its last run,
// so the repeated evening adds no run to the 17th, and the 18th gets no more
// than three.
TEST_F(MinuteTickTest, ADailyLimitHoldsPerDateWhenTheClockGoesBackAcrossMidnight)
{
    TaskRecord task = MakeTask("Every5", 0, 0);
    task.Cycled = 1;
    task.Time = 5;
    task.ExecDayLimit = 3;
    task.ExecCnt = 3;
    task.LRun = {17, 12, 126, 23, 45, 1};
    WriteSchedule({task});
    std::string runs;
    auto tickAt = [&](int day, int hour, int minute) {
        ASSERT_TRUE(m_clock.SetLocalTime(2026, 12, day, hour, minute, 1));
        const size_t before = m_starter.m_started.size();
        m_core->MinuteTick();
        if (m_starter.m_started.size() > before) {
            char text[16];
            std::snprintf(text, sizeof(text), "%s%02d %02d:%02d", runs.empty() ? "" : " ", day,
                          hour, minute);
            runs += text;
        }
    };
    for (int m = 23 * 60 + 48; m < 24 * 60; ++m)
        tickAt(17, m / 60, m % 60);
    tickAt(18, 0, 0);
    tickAt(18, 0, 1);
    // Set back an hour.
    for (int m = 23 * 60 + 2; m < 24 * 60; ++m)
        tickAt(17, m / 60, m % 60);
    for (int m = 0; m <= 20; ++m)
        tickAt(18, 0, m);
    // The 17th already had its 23:45 run: 23:50 and 23:55 make three.
    EXPECT_EQ(runs, "17 23:50 17 23:55 18 00:00 18 00:00 18 00:05");
    const TaskRecord* file = Find(ReadSchedule(), "Every5");
    ExpectStamp(file, 0, 5, 18);
    EXPECT_EQ(file->ExecCnt, 0);
}
