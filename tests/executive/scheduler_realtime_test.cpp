/*
 * Runs the scheduler core on the real clock with one task in a schedule file, and waits until the
 * task's program has left two lines in a marker file. The core finds the schedule through the
 * "DAT" value of a key made for this process, and runs pass through the starter, which reports
 * each result to COutcome. Both the registry value and the file must be in place before the core
 * starts. Once it has stopped, the file is read back and its stamp compared with the last reported
 * start.
 */
#include "ExecutionStarter.h"
#include "SchedulerCore.h"
#include "TaskRecord.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

class CHost : public IExecutiveHost {
public:
    HKEY SettingsRoot() const override { return HKEY_CURRENT_USER; }
    SettingsVariant SettingsToRead() const override { return SettingsVariant::UserExecutive; }
    void UpdateTrayIcon(int) override {}
    void ReportScheduleFileError(ScheduleFileError error, const char* path, DWORD code) override
    {
        // Errors may be reported from the scheduler's threads, so the count is changed under the
        // mutex.
        std::lock_guard<std::mutex> guard(m_mutex);
        ++m_errors;
        std::fprintf(stderr, "schedule file error %d %s %lu\n", static_cast<int>(error), path,
                     code);
    }
    void FollowActiveState(int) override {}
    std::mutex m_mutex;
    int m_errors = 0;
};

// The execution path's host and outcome: no prompts (Warn is off), and each
// executed or failed task remembered.
class COutcome : public ITaskExecutionHost, public ITaskOutcome {
public:
    bool ConfirmTaskRun(const char*) override { return true; }
    bool OfferTaskRetry(const char*) override { return false; }
    void DeliverMessageTask(const char*, const char*) override {}
    void RunShutdownTask(const char*, const char*) override {}
    void Report(const TaskOutcome& outcome) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Only executed runs are kept, so the last entry is the snapshot to compare with the
        // file's stamp.
        if (outcome.Executed()) {
            m_starts.push_back(outcome.snapshot);
            return;
        }
        ++m_failures;
        std::fprintf(stderr, "task %s failed: %lu\n", outcome.name, outcome.code);
    }
    // Hands out a copy made under the lock, so the caller can go through it while further reports
    // arrive.
    std::vector<TimeSnapshot> Starts()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_starts;
    }
    std::mutex m_mutex;
    std::vector<TimeSnapshot> m_starts;
    int m_failures = 0;
};

// Gives 0 for a file that does not exist yet, so polling can begin before the first run. Only line
// ends count: "a\nb" gives 1.
int CountLines(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    int lines = 0;
    // An int, not a char, so that EOF stays distinct from a byte of value 0xFF.
    int c;
    while ((c = std::fgetc(file)) != EOF)
        if (c == '\n')
            ++lines;
    std::fclose(file);
    return lines;
}

// On the real clock and with the real threads and execution path: a task
// cycled every minute runs its program twice within about two minutes, and the file carries the
// stamp of its last run.
TEST(SchedulerRealTimeTest, ACycledTaskRunsEveryMinuteAndIsStampedInTheFile)
{
    DWORD pid = GetCurrentProcessId();
    char key[128];
    std::snprintf(key, sizeof(key), "Software\\ZubTests\\RealTime%lu", pid);
    // Process ids are reused, so a key left by an earlier run could otherwise be picked up; the
    // same goes for the two files below.
    RegDeleteTreeA(HKEY_CURRENT_USER, key);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string schedule = std::string(temp) + "zub real time " + std::to_string(pid) + ".zsf";
    std::string marker = std::string(temp) + "zub real time " + std::to_string(pid) + ".txt";
    DeleteFileA(schedule.c_str());
    DeleteFileA(marker.c_str());
    RegSetKeyValueA(HKEY_CURRENT_USER, key, "DAT", REG_SZ, schedule.c_str(),
                    static_cast<DWORD>(schedule.size() + 1));

    // The helper program is expected beside the test: the path is cut after its last backslash, so
    // "C:\bin\test.exe" becomes "C:\bin\".
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    *(std::strrchr(self, '\\') + 1) = '\0';
    TaskRecord task;
    // The record goes to the file as raw bytes, so fields not set below and any padding must be
    // zero rather than stack contents.
    std::memset(&task, 0, sizeof(task));
    std::strcpy(task.Name, "Every minute");
    // Both paths are quoted because the marker's name contains spaces.
    std::snprintf(task.Command, sizeof(task.Command), "\"%szub_test_touch.exe\" \"%s\"", self,
                  marker.c_str());
    task.Active = 1;
    task.Days = 0x7F;
    task.Cycled = 1;
    task.Time = 1;
    // 1439 is 24 * 60 - 1, the last minute of a day counted from 0, so the test does not depend on
    // the hour it runs at.
    task.ActIntervalEnd = 1439;
    task.Window = 3;  // hidden
    task.ProcPriority = NORMAL_PRIORITY_CLASS;
    task.ExecLimit = -1;
    task.ExecCnt = -1;
    task.ExecDayLimit = -1;
    HANDLE file = CreateFileA(schedule.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, &task, sizeof(task), &written, nullptr);
    // Opened with no sharing, so the file must be closed before the core can open it.
    CloseHandle(file);

    CHost host;
    COutcome outcome;
    CExecutionStarter starter(outcome, outcome);
    {
        XSchedulerCore core(host, starter, kUserSchedule);
        core.SetSettingsKeyPath(key);
        char event[64];
        std::snprintf(event, sizeof(event), "ZubRealTimeEvent%lu", pid);
        ASSERT_EQ(core.Start(event), 0u);
        DWORD begin = GetTickCount();
        // Two runs a minute apart need up to about 120 s, which leaves some 15 s to spare. The
        // unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100
        // gives 512 ms.
        while (CountLines(marker) < 2 && GetTickCount() - begin < 135000)
            Sleep(500);
        core.Stop();
    }
    // The second run's outcome follows its program's start by a moment.
    for (int i = 0; i < 100 && outcome.Starts().size() < 2; ++i)
        Sleep(100);
    EXPECT_GE(CountLines(marker), 2);
    std::vector<TimeSnapshot> starts = outcome.Starts();
    EXPECT_EQ(outcome.m_failures, 0);
    // Fatal on failure, since starts.back() below needs a non-empty list.
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(host.m_errors, 0);

    // The file's stamp is the minute of the last start.
    TaskRecord stored;
    file = CreateFileA(schedule.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, &stored, sizeof(stored), &read, nullptr));
    CloseHandle(file);
    // ReadFile also succeeds at the end of a short file, so the size shows whether the whole
    // record was filled.
    ASSERT_EQ(read, sizeof(stored));
    const TimeSnapshot& last = starts.back();
    EXPECT_EQ(stored.LRun.Day, last.Day);
    EXPECT_EQ(stored.LRun.Month, last.Month);
    // The stored year counts from 1900, the snapshot's is the full one: 105 against 2005.
    EXPECT_EQ(stored.LRun.Year + 1900, last.Year);
    EXPECT_EQ(stored.LRun.Hour, last.Hour);
    EXPECT_EQ(stored.LRun.Minute, last.Minute);
    EXPECT_STREQ(stored.Command, task.Command);

    RegDeleteTreeA(HKEY_CURRENT_USER, key);
    DeleteFileA(schedule.c_str());
    DeleteFileA(marker.c_str());
}

}  // namespace
