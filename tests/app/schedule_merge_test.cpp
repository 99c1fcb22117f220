// MergeRuntimeFields as a table: which fields the file gives the shown list.
#include "ScheduleMerge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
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

// The three-way merge, one row per identity of the base (the file as this
// Terminal loaded it): what the list did with it, what the file did with it
// meanwhile, and what the save writes.
TEST(ScheduleMergeTest, ThreeWayMergeFromTheLoadedFile)
{
    ScheduleList loaded;
    Fill(loaded, {Record("Untouched"), Record("Run once"), Record("Edited"), Record(" Padded "),
                  Record("Renamed here"), Record("Twin"), Record("Twin"), Record("Deleted here"),
                  Record("Gone elsewhere"), Record("Edited, gone elsewhere")});
    ScheduleBase base;
    base.Assign(loaded);

    // The list: each record at its place of the load, as this Terminal left it.
    ScheduleList shown;
    Fill(shown, {});
    std::vector<bool> drop;
    for (int i = 0; i < loaded.GetCount(); ++i) {
        ASSERT_EQ(shown.Add(*loaded.GetTask(i)), 0);
        drop.push_back(std::strcmp(loaded.GetTask(i)->Name, "Deleted here") == 0);
    }
    base.RemoveRecords(shown, drop);
    ASSERT_EQ(shown.GetCount(), 9);
    std::strcpy(shown.GetTask(2)->Command, "edited.exe");                 // Edited
    std::strcpy(shown.GetTask(4)->Name, "New name");                      // Renamed here
    std::strcpy(shown.GetTask(6)->Command, "second twin.exe");            // the second Twin
    std::strcpy(shown.GetTask(8)->Command, "edited.exe");                 // Edited, gone elsewhere
    ASSERT_EQ(shown.Add(Record("Pasted")), 0);

    // The file now: the executive ran and dropped "Run once", stamped the
    // others with their own counters; another Terminal deleted "Gone
    // elsewhere" and "Edited, gone elsewhere" and added "Added elsewhere".
    auto stamped = [](const char* name, int count) {
        TaskRecord task = Stamped(name);
        task.ExecCnt = count;
        return task;
    };
    ScheduleList file;
    Fill(file, {stamped("Untouched", 11), stamped("Edited", 12), stamped(" Padded ", 13),
                stamped("Renamed here", 14), stamped("Twin", 15), stamped("Twin", 16),
                stamped("Deleted here", 17), stamped("Added elsewhere", 18)});

    ScheduleList merged;
    merged.SetTerminalMode(true);
    MergeCounts counts;
    ASSERT_TRUE(MergeWithBase(shown, base, file, merged, &counts));
    EXPECT_EQ(counts.changed, 3);
    EXPECT_EQ(counts.dropped, 2);
    EXPECT_EQ(counts.foreign, 1);

    const struct {
        const char* name;
        const char* command;
        int execCnt;
        int active;
    } expected[] = {
        {"Untouched", "file.exe", 11, 0},         // the file's record as it is
        {"Edited", "edited.exe", 12, 1},          // mine, with the file's counter
        {" Padded ", "file.exe", 13, 0},          // unchanged: kept with its blanks
        {"New name", "terminal.exe", 14, 1},      // its identity's stamp, not a new one
        {"Twin", "file.exe", 15, 0},              // each twin its own record
        {"Twin", "second twin.exe", 16, 1},
        {"Edited, gone elsewhere", "edited.exe", 5, 1},  // changed here: written back
        {"Pasted", "terminal.exe", 5, 1},
        {"Added elsewhere", "file.exe", 18, 0},
    };
    ASSERT_EQ(merged.GetCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < merged.GetCount(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const TaskRecord& task = *merged.GetTask(i);
        EXPECT_STREQ(task.Name, expected[i].name);
        EXPECT_STREQ(task.Command, expected[i].command);
        EXPECT_EQ(task.ExecCnt, expected[i].execCnt);
        EXPECT_EQ(task.Active, expected[i].active);
    }
    EXPECT_EQ(merged.GetTask(3)->LRun.Minute, 41);
    // The list and the base are left as they were (a failed write keeps them).
    EXPECT_EQ(shown.GetCount(), 10);
    EXPECT_STREQ(shown.GetTask(4)->Name, "New name");
    EXPECT_EQ(shown.GetTask(0)->ExecCnt, 5);
    EXPECT_EQ(base.GetCount(), 10);
    EXPECT_EQ(base.IdentityOf(7), 8);   // the records after the deleted one
    EXPECT_EQ(base.IdentityOf(9), -1);  // the pasted one
}

// A record whose outer blanks were trimmed here counts as changed: it is
// written trimmed, with the file's stamp.
TEST(ScheduleMergeTest, AnEditedPaddedNameIsWrittenTrimmed)
{
    ScheduleList loaded;
    Fill(loaded, {Record("  Padded")});
    ScheduleBase base;
    base.Assign(loaded);
    ScheduleList shown;
    Fill(shown, {Record("  Padded")});
    shown.GetTask(0)->Active = 0;
    ScheduleList file;
    Fill(file, {Stamped("  Padded")});
    ScheduleList merged;
    merged.SetTerminalMode(true);
    ASSERT_TRUE(MergeWithBase(shown, base, file, merged));
    ASSERT_EQ(merged.GetCount(), 1);
    EXPECT_STREQ(merged.GetTask(0)->Name, "Padded");
    EXPECT_EQ(merged.GetTask(0)->ExecCnt, 2);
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
