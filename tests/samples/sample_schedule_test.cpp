#include "DueTests.h"
#include "ScheduleList.h"
#include "TimeSnapshot.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof(path));
    char* slash = strrchr(path, '\\');
    if (slash != nullptr)
        *slash = '\0';
    return path;
}

std::string TempFolder()
{
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof(folder), folder);
    std::string path = std::string(folder) + "zub-sample-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

DWORD RunAndWait(const std::string& commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return GetLastError() + 1000;
    DWORD code = 999;
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code;
}

TimeSnapshot At(int hour, int minute)
{
    TimeSnapshot now{};
    now.Second = 1;
    now.Minute = minute;
    now.Hour = hour;
    now.Day = 17;
    now.Month = 12;
    now.Year = 2026;
    now.Weekday = 4;
    return now;
}

// The sample the run command puts in place: four enabled tasks that a
// newcomer sees run within minutes, each at the period it promises.
TEST(SampleScheduleTest, ItsTasksRunAtTheirPeriods)
{
    const std::string folder = TempFolder();
    const std::string file = folder + "\\Sample.zsf";
    ASSERT_EQ(RunAndWait("\"" + ProgramFolder() + "\\zubsample.exe\" \"" + file + "\" \"" +
                         folder + "\""),
              0u);

    ScheduleList list;
    list.SetFileName(file.c_str());
    ASSERT_EQ(list.Open(0), 0u);
    ASSERT_EQ(list.Read(), 0);
    list.Close();
    ASSERT_EQ(list.GetCount(), 4);

    struct Expected {
        const char* name;
        int period;
        int type;
    } expected[] = {{"Minute stamp", 1, TaskApplication},
                    {"Missing tool", 3, TaskApplication},
                    {"Old report", 4, TaskApplication},
                    {"Stretch break", 5, TaskMessage}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        TaskRecord* task = list.FindTask(e.name);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->Type, e.type);
        // Never run: due at once, whatever the minute.
        EXPECT_TRUE(IsTaskDueNow(At(7, 13), *task, false, false));
        // After a run at 10:00, due again exactly at its period.
        task->LRun = {17, 12, 126, 10, 0, 1};
        for (int minute = 1; minute <= 10; ++minute)
            EXPECT_EQ(IsTaskDueNow(At(10, minute), *task, false, false), minute % e.period == 0)
                << "minute " << minute;
    }
    EXPECT_STREQ(list.FindTask("Stretch break")->StartUp, ".");
    EXPECT_STREQ(list.FindTask("Missing tool")->OnFail, "");
    EXPECT_NE(strstr(list.FindTask("Old report")->OnFail, "fallback.txt"), nullptr);

    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
