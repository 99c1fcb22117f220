// MergeRuntimeFields as a table: which fields the file gives the shown list.
#include "ScheduleMerge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TaskRecord Record(const char* name)
{
    TaskRecord task;
    std::memset(&task, 0, sizeof(task));
    std::strcpy(task.Name, name);
    std::strcpy(task.Command, "terminal.exe");
    task.Active = 1;
    task.ExecLimit = 10;
    task.ExecCnt = 5;
    return task;
}

TaskRecord Stamped(const char* name)
{
    TaskRecord task = Record(name);
    std::strcpy(task.Command, "file.exe");
    task.Active = 0;
    task.ExecLimit = 7;
    task.ExecCnt = 2;
    task.LRun = {17, 12, 126, 9, 41, 12};
    return task;
}

// A list in the Terminal's mode holding these records.
void Fill(ScheduleList& list, const std::vector<TaskRecord>& tasks)
{
    list.SetTerminalMode(true);
    for (const TaskRecord& task : tasks)
        ASSERT_EQ(list.Add(task), 0);
}

struct MergeCase {
    const char* what;
    TaskRecord shown;
    std::vector<TaskRecord> file;
    int namesakes;
    // expected fields of the merged record
    const char* name;
    int32_t execLimit;
    int32_t execCnt;
    int8_t reset;
    int32_t editFlags;
    int8_t lastRunDay;
};

TEST(ScheduleMergeTest, FieldsTakenFromTheFile)
{
    auto with = [](TaskRecord task, auto change) {
        change(task);
        return task;
    };
    const MergeCase cases[] = {
        {"namesake gives stamp and counters", Record("A"), {Stamped("A")}, 1, "A", 7, 2, 0, 0, 17},
        {"no namesake keeps everything", Record("A"), {Stamped("B")}, 0, "A", 10, 5, 0, 0, 0},
        {"names match exactly, case counts", Record("A"), {Stamped("a")}, 0, "A", 10, 5, 0, 0, 0},
        {"edited total limit stays", with(Record("A"), [](TaskRecord& t) { t.EditFlags = 1 | 8; }),
         {Stamped("A")}, 1, "A", 10, 2, 0, 8, 17},
        {"file's reset request survives", Record("A"),
         {with(Stamped("A"), [](TaskRecord& t) { t.ResetRequest = 1; })}, 1, "A", 7, 2, 1, 0, 17},
        {"terminal's reset request wins", with(Record("A"), [](TaskRecord& t) { t.ResetRequest = 1; }),
         {Stamped("A")}, 1, "A", 7, 2, 1, 0, 17},
        {"shown name is trimmed first", Record("  A  "), {Stamped("A")}, 1, "A", 7, 2, 0, 0, 17},
        {"file name is not trimmed", Record("A"), {Stamped(" A")}, 0, "A", 10, 5, 0, 0, 0},
        {"duplicates: the first match", Record("A"),
         {Stamped("A"), with(Stamped("A"), [](TaskRecord& t) { t.ExecCnt = 99; t.LRun.Day = 3; })},
         1, "A", 7, 2, 0, 0, 17},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScheduleList shown;
        ScheduleList file;
        Fill(shown, {c.shown});
        Fill(file, c.file);
        EXPECT_EQ(MergeRuntimeFields(shown, file), c.namesakes);
        ASSERT_EQ(shown.GetCount(), 1);
        const TaskRecord& merged = *shown.GetTask(0);
        EXPECT_STREQ(merged.Name, c.name);
        EXPECT_EQ(merged.ExecLimit, c.execLimit);
        EXPECT_EQ(merged.ExecCnt, c.execCnt);
        EXPECT_EQ(merged.ResetRequest, c.reset);
        EXPECT_EQ(merged.EditFlags, c.editFlags);
        EXPECT_EQ(merged.LRun.Day, c.lastRunDay);
        // What the user edits is always the Terminal's.
        EXPECT_STREQ(merged.Command, "terminal.exe");
        EXPECT_EQ(merged.Active, 1);
    }
}

// With the names of the load: tasks added to the file elsewhere are appended
// (duplicates of them too), tasks deleted here are not, and without the names
// nothing is appended.
TEST(ScheduleMergeTest, NamesAddedElsewhereAreKept)
{
    ScheduleList loaded;
    Fill(loaded, {Record("A"), Record("Deleted here")});
    TaskNameSet names;
    names.Assign(loaded);

    ScheduleList shown;
    Fill(shown, {Record("A"), Record("New here")});
    ScheduleList file;
    Fill(file, {Stamped("Deleted here"), Stamped("A"), Stamped("Other"), Stamped("Other")});

    int added = -1;
    EXPECT_EQ(MergeRuntimeFields(shown, file, &names, &added), 1);
    EXPECT_EQ(added, 2);
    ASSERT_EQ(shown.GetCount(), 4);
    EXPECT_STREQ(shown.GetTask(2)->Name, "Other");
    EXPECT_STREQ(shown.GetTask(3)->Name, "Other");
    EXPECT_EQ(shown.GetTask(2)->ExecCnt, 2);  // taken whole from the file
    EXPECT_EQ(shown.FindTask("Deleted here"), nullptr);

    ScheduleList plain;
    Fill(plain, {Record("A")});
    EXPECT_EQ(MergeRuntimeFields(plain, file, nullptr, &added), 1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(plain.GetCount(), 1);
}

// The Terminal's list grows when full; a block it cannot get is reported and
// the record is not added.
class NoMemoryList : public ScheduleList {
public:
    int reports = 0;
    bool refuse = false;

protected:
    TaskRecord* AllocateRecords(size_t count) override
    {
        return refuse ? nullptr : ScheduleList::AllocateRecords(count);
    }
    void ReportAllocationError() override { ++reports; }
};

TEST(ScheduleMergeTest, TerminalListGrowsAndReportsNoMemory)
{
    NoMemoryList list;
    EXPECT_EQ(list.Add(Record("A")), -1);  // the executive's list does not grow
    EXPECT_EQ(list.reports, 0);
    list.SetTerminalMode(true);
    for (int i = 0; i < 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "T%d", i);
        ASSERT_EQ(list.Add(Record(name)), 0);
    }
    EXPECT_EQ(list.GetCount(), 40);
    EXPECT_STREQ(list.GetTask(0)->Name, "T0");
    EXPECT_STREQ(list.GetTask(39)->Name, "T39");
    list.refuse = true;
    while (list.GetCount() < list.GetCapacity())
        ASSERT_EQ(list.Add(Record("fill")), 0);
    EXPECT_EQ(list.Add(Record("one more")), -1);
    EXPECT_EQ(list.reports, 1);
}

}  // namespace
