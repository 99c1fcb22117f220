// The Terminal's save beside the real user executive (tasker.exe) on one
// schedule: the executive runs a task and writes its stamp while the Terminal
// holds an edit of that task; the save keeps both, and the executive, told by
// the update event and the reload message, runs a task saved for the next
// minute.
#include "AppTestSupport.h"
#include "TaskListHost.h"

#include "Notify.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestRegistry.h"
#include "TestTasks.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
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

size_t Lines(const std::string& path)
{
    const std::string text = ReadWholeFile(path);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The item of the list's record index (tasks of one name have one item each).
int ItemOf(TaskListHost& host, int record)
{
    for (int i = 0; i < host.view.GetItemCount(); ++i)
        if (host.view.GetItemTask(i) == host.commands.GetSchedule().GetTask(record))
            return i;
    return -1;
}

void Choose(TaskListHost& host, int item)
{
    host.view.OnUnselectAll();
    for (int i = 0; i < host.view.GetItemCount(); ++i)
        host.view.SetItemState(i, 0, LVIS_FOCUSED);
    host.view.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The executive runs three tasks that may run once more each (their limits
// run out: each is switched off) while the Terminal shows them as loaded.
// Then, through the Terminal's Properties, one is renamed and the second of
// two tasks of one name is edited, each saved. Neither runs again: each
// record keeps its own stamp and counters, whatever its name; the first
// twin keeps running with its own.
TEST(TerminalWithTaskerTest, RenamedAndNamesakeTasksKeepTheirOwnRunsAndCounters)
{
    CKeyKeeper userKey(HKEY_CURRENT_USER, kSchedulerKeyPath);
    TaskListHost host;
    host.view.SetSettings(TaskListSettings{});
    const std::string renamedRan = host.folder + "renamed.txt";
    const std::string firstRan = host.folder + "first twin.txt";
    const std::string secondRan = host.folder + "second twin.txt";
    RegDeleteTreeA(HKEY_CURRENT_USER, kSchedulerKeyPath);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", 1);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "NoIcon", 1);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "RefreshTime", 60);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DelROTasks", 0);
    SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT", host.path);
    ASSERT_FALSE(MutexExists(kUserMutexName));

    TaskRecord renamed = EveryMinuteTask("Rename me", TouchCommand(renamedRan));
    renamed.ExecLimit = 1;
    TaskRecord first = EveryMinuteTask("Twin", TouchCommand(firstRan));
    first.ExecLimit = 9;
    TaskRecord second = EveryMinuteTask("Twin", TouchCommand(secondRan));
    second.ExecLimit = 1;
    host.Load({renamed, first, second});
    ASSERT_TRUE(host.commands.IsLoadComplete());

    ASSERT_TRUE(WaitForMidMinute());
    CProgram executive;
    ASSERT_TRUE(executive.Start(TestProgramFolder() + "tasker.exe", ""));
    ASSERT_TRUE(WaitFor([] { return MutexExists(kUserMutexName); }, 15000));
    ASSERT_TRUE(WaitFor([&] { return Lines(renamedRan) == 1 && Lines(secondRan) == 1; }, 90000));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(WaitFor(
        [&] {
            bytes = ReadSchedule(host.path);
            const TaskRecord* task = FileTask(bytes, "Rename me");
            return task != nullptr && task->ExecLimit == 0 && bytes.size() == 3 * kTaskRecordSize &&
                   reinterpret_cast<const TaskRecord*>(bytes.data() + 2 * kTaskRecordSize)->ExecLimit == 0;
        },
        30000));

    host.editor.propertiesResult = IDOK;
    host.editor.editProperties = [](TaskRecord& task, int&) { std::strcpy(task.Name, "Renamed"); };
    Choose(host, ItemOf(host, 0));
    host.commands.OnTaskProperties();
    host.editor.editProperties = [&](TaskRecord& task, int&) {
        std::strcpy(task.StartUp, host.folder.c_str());
    };
    Choose(host, ItemOf(host, 2));
    host.commands.OnTaskProperties();
    EXPECT_TRUE(host.prompts.errors.empty());

    ASSERT_TRUE(WaitFor([&] { return !(bytes = ReadSchedule(host.path)).empty(); }, 10000));
    ASSERT_EQ(bytes.size(), 3 * kTaskRecordSize);
    const auto* records = reinterpret_cast<const TaskRecord*>(bytes.data());
    EXPECT_STREQ(records[0].Name, "Renamed");
    EXPECT_EQ(records[0].ExecLimit, 0);
    EXPECT_STREQ(records[1].Name, "Twin");
    EXPECT_GE(records[1].ExecLimit, 7);
    EXPECT_LE(records[1].ExecLimit, 8);
    EXPECT_STREQ(records[2].Name, "Twin");
    EXPECT_STREQ(records[2].StartUp, host.folder.c_str());
    EXPECT_EQ(records[2].ExecLimit, 0);
    EXPECT_NE(records[2].LRun.Year, 0);

    // Two more minutes: the first twin runs on, the others do not.
    const size_t firstRuns = Lines(firstRan);
    EXPECT_TRUE(WaitFor([&] { return Lines(firstRan) >= firstRuns + 2; }, 150000));
    EXPECT_EQ(Lines(renamedRan), 1u);
    EXPECT_EQ(Lines(secondRan), 1u);
    NotifyStop(kUserSchedule);
    EXPECT_EQ(executive.Wait(15000), 0u);
}

}  // namespace
