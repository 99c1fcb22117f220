#include "DueTests.h"
#include "ScheduleList.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestTimes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

// The sample the run command puts in place: four enabled tasks that a
// newcomer sees run within minutes, each at the period it promises.
TEST(SampleScheduleTest, ItsTasksRunAtTheirPeriods)
{
    std::string folder = TestScratchFolder("zub-sample");
    ASSERT_FALSE(folder.empty());
    folder.pop_back();  // without its '\', which would escape the closing quote
    const std::string file = folder + "\\Sample.zsf";
    ASSERT_EQ(RunProgram(TestProgramFolder() + "zubsample.exe",
                         "\"" + file + "\" \"" + folder + "\"", nullptr, 30000),
              0u);

    ScheduleList list;
    list.SetFileName(file.c_str());
    ASSERT_EQ(list.Open(0), 0u);
    ASSERT_EQ(list.Read(), 0);
    list.Close();
    ASSERT_EQ(list.GetCount(), 4);

    // Thursday 17 December 2026, at second 1 of the minute.
    auto at = [](int hour, int minute) { return Snapshot(2026, 12, 17, hour, minute, 1, 4); };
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
        EXPECT_TRUE(IsTaskDueNow(at(7, 13), *task, false, false));
        // After a run at 10:00, due again exactly at its period.
        task->LRun = {17, 12, 126, 10, 0, 1};
        for (int minute = 1; minute <= 10; ++minute)
            EXPECT_EQ(IsTaskDueNow(at(10, minute), *task, false, false), minute % e.period == 0)
                << "minute " << minute;
    }
    EXPECT_STREQ(list.FindTask("Stretch break")->StartUp, ".");
    EXPECT_STREQ(list.FindTask("Missing tool")->OnFail, "");
    EXPECT_NE(strstr(list.FindTask("Old report")->OnFail, "fallback.txt"), nullptr);
}

}  // namespace
