// The Terminal's save beside the real user executive (tasker.exe) on one
// schedule: the executive runs a task and writes its stamp while the Terminal
// holds an edit of that task; the save keeps both, and the executive, told by
// the update event and the reload message, runs a task saved for the next
// minute.
#include "AppTestSupport.h"

#include "Notify.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestRegistry.h"
#include "TestTasks.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The schedule's bytes; empty while the executive holds the file for its
// write-back.
std::vector<unsigned char> ReadSchedule(const std::string& path)
{
    std::vector<unsigned char> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1 << 24)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

TEST(TerminalWithTaskerTest, SaveBesideARunningExecutiveKeepsBothAndIsRunNextMinute)
{
    CKeyKeeper userKey(HKEY_CURRENT_USER, kSchedulerKeyPath);
    CTempFolder folder("zub terminal tasker");
    const std::string schedule = folder.File("user tasks.zsf");
    const std::string ranA = folder.File("a.txt");
    const std::string ranB = folder.File("b.txt");
    RegDeleteTreeA(HKEY_CURRENT_USER, kSchedulerKeyPath);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", 1);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "NoIcon", 1);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "RefreshTime", 60);
    SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT", schedule);
    ASSERT_FALSE(MutexExists(kUserMutexName));

    TaskRecord a = EveryMinuteTask("Every minute", TouchCommand(ranA));
    a.ExecLimit = 100;
    a.ExecDayLimit = 50;
    a.ExecCnt = 50;
    ASSERT_TRUE(WriteSchedule(schedule, {a}));

    // The Terminal loads the schedule before the executive runs anything.
    CTaskListView view;
    RecordingPrompts prompts;
    ScriptedEditor editor;
    ScheduleCommands terminal(view, prompts, editor);
    terminal.SetSchedulePath(schedule.c_str());
    terminal.OnRefresh();
    ASSERT_TRUE(terminal.IsLoadComplete());

    ASSERT_TRUE(WaitForMidMinute());
    CProgram executive;
    ASSERT_TRUE(executive.Start(TestProgramFolder() + "tasker.exe", ""));
    ASSERT_TRUE(WaitFor([] { return MutexExists(kUserMutexName); }, 15000));

    // The executive runs the task and stamps it in the file.
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<unsigned char> bytes = ReadSchedule(schedule);
            const TaskRecord* task = FileTask(bytes, "Every minute");
            return task != nullptr && task->LRun.Year >= 80;
        },
        75000));
    EXPECT_TRUE(WaitFor([&] { return !ReadWholeFile(ranA).empty(); }, 30000));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(WaitFor([&] { return !(bytes = ReadSchedule(schedule)).empty(); }, 10000));
    ASSERT_NE(FileTask(bytes, "Every minute"), nullptr);
    const TaskRecord stamped = *FileTask(bytes, "Every minute");
    EXPECT_EQ(stamped.ExecLimit, 99);

    // Meanwhile the user edited the task and adds one for the next minute.
    TaskRecord* shown = terminal.GetSchedule().FindTask("Every minute");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->LRun.Year, 0);
    std::strcpy(shown->StartUp, folder.Path().c_str());
    shown->Window = 1;
    ASSERT_EQ(
        terminal.GetSchedule().Add(EveryMinuteTask("Saved by the Terminal", TouchCommand(ranB))),
        0);
    ASSERT_TRUE(terminal.OnSave());
    EXPECT_TRUE(prompts.errors.empty());

    ASSERT_TRUE(WaitFor([&] { return !(bytes = ReadSchedule(schedule)).empty(); }, 10000));
    const TaskRecord* merged = FileTask(bytes, "Every minute");
    ASSERT_NE(merged, nullptr);
    EXPECT_STREQ(merged->StartUp, folder.Path().c_str());  // the Terminal's edit
    EXPECT_EQ(merged->Window, 1);
    EXPECT_EQ(merged->LRun.Year, stamped.LRun.Year);       // the executive's stamp
    EXPECT_EQ(merged->LRun.Day, stamped.LRun.Day);
    EXPECT_EQ(merged->LRun.Hour, stamped.LRun.Hour);
    EXPECT_EQ(merged->LRun.Minute, stamped.LRun.Minute);
    EXPECT_LE(merged->ExecLimit, 99);                      // and its counters
    EXPECT_EQ(merged->ExecCnt, stamped.ExecCnt);
    ASSERT_NE(FileTask(bytes, "Saved by the Terminal"), nullptr);

    // RefreshTime 60 would not reload before the next hour: the task runs
    // because the executive was told.
    EXPECT_TRUE(WaitFor([&] { return !ReadWholeFile(ranB).empty(); }, 100000));
    EXPECT_TRUE(executive.IsRunning());
    NotifyStop(kUserSchedule);
    EXPECT_EQ(executive.Wait(15000), 0u);
}

}  // namespace
