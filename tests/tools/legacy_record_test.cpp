// Old schedule records into task records: the layout a file's size picks,
// every field of each layout, the derived fields, and old texts that lack
// their terminating zero.
#include "LegacyTaskRecord.h"

#include "LegacyWriter.h"

#include <gtest/gtest.h>

namespace {

// A record with a known value in each field the tests compare. Texts differ from one another, as
// do pairs such as 480 and 1020 or 45 and 90, so fields read from each other's place are noticed.
OldTask Known()
{
    OldTask t;
    t.name = "Old backup";
    t.command = "\"C:\\Old Tools\\backup.exe\" /all";
    t.daysOfMonth = "01,15";
    t.active = 1;
    t.type = 1;
    t.days = 0x15;
    t.time = 615;
    t.post = 1;
    t.actBeg = 480;
    t.actEnd = 1020;
    t.cycled = 0;
    t.month = 3;
    t.runOnce = 1;
    t.window = 2;
    t.quit = 45;
    t.kill = 90;
    t.startUp = "C:\\Old Tools";
    t.onFail = "notepad.exe failed.txt";
    t.runDay = 24;
    t.runMonth = 12;
    t.runYear = 104;
    t.runHour = 23;
    t.runMinute = 58;
    t.runSecond = 7;
    return t;
}

TEST(LegacyTaskRecordTest, TheFileSizePicksTheLayout)
{
    // A size fits a layout when it is a whole multiple of the record size. If several fit, 1709
    // wins over 1708, and 1708 over 2113: 1708 * 1709 gives 1709, and 2113 * 1708 gives 1708. Zero
    // is a multiple of all three and still must be refused.
    const struct {
        int64_t size;
        size_t layout;  // 0: refused
    } cases[] = {
        {1708, 1708},        {1709, 1709},       {2113, 2113},
        {3418, 1709},        {1708LL * 1709, 1709}, {2113LL * 1708, 1708},
        {2113LL * 1709, 1709}, {2113LL * 3, 2113}, {2139LL * 3, 0},
        {2139, 0},           {0, 0},             {1707, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const LegacyTaskRecord* layout = ChooseLegacyLayout(c.size);
        // A refused size comes back as a null pointer, which the table writes as 0.
        EXPECT_EQ(layout != nullptr ? layout->size : 0u, c.layout);
    }
}

TEST(LegacyTaskRecordTest, EachLayoutGivesEveryFieldAndTheDerivedOnes)
{
    for (size_t size : {1708u, 1709u, 2113u}) {
        SCOPED_TRACE(size);
        const std::vector<unsigned char> old = OldRecord(size, Known());
        const LegacyTaskRecord* layout = ChooseLegacyLayout(static_cast<int64_t>(size));
        ASSERT_NE(layout, nullptr);
        TaskRecord task;
        // Filled with a non-zero pattern, so a field that the conversion forgets to write keeps
        // 0x5A bytes and fails its check.
        std::memset(&task, 0x5A, sizeof(task));
        ConvertLegacyRecord(old.data(), *layout, task);
        EXPECT_STREQ(task.Name, "Old backup");
        EXPECT_STREQ(task.Command, "\"C:\\Old Tools\\backup.exe\" /all");
        EXPECT_STREQ(task.DaysOfMonth, "01,15");
        EXPECT_EQ(task.Active, 1);
        EXPECT_EQ(task.Type, 1);
        EXPECT_EQ(task.Days, 0x15);
        EXPECT_EQ(task.Time, 615);
        EXPECT_EQ(task.Post, 1);
        EXPECT_EQ(task.ActIntervalBeg, 480);
        EXPECT_EQ(task.ActIntervalEnd, 1020);
        EXPECT_EQ(task.Cycled, 0);
        // Month number 3 becomes a mask with bit 3 - 1 set, which is 4.
        EXPECT_EQ(task.Months, 4);  // March
        EXPECT_EQ(task.ROnce, 1);
        // Derived from runOnce being 1. The next three values have no source in Known(): no day
        // limit, a count of zero and 32, the value of NORMAL_PRIORITY_CLASS.
        EXPECT_EQ(task.ExecLimit, 1);
        EXPECT_EQ(task.ExecDayLimit, -1);
        EXPECT_EQ(task.ExecCnt, 0);
        EXPECT_EQ(task.ProcPriority, 32);
        EXPECT_EQ(task.Window, 2);
        // The old quit value lands in ShutDown, and the old kill value in Kill.
        EXPECT_EQ(task.ShutDown, 45);
        EXPECT_EQ(task.Kill, 90);
        EXPECT_STREQ(task.StartUp, "C:\\Old Tools");
        EXPECT_STREQ(task.OnFail, "notepad.exe failed.txt");
        EXPECT_EQ(task.LRun.Day, 24);
        EXPECT_EQ(task.LRun.Month, 12);
        EXPECT_EQ(task.LRun.Year, 104);
        EXPECT_EQ(task.LRun.Hour, 23);
        EXPECT_EQ(task.LRun.Minute, 58);
        EXPECT_EQ(task.LRun.Second, 7);
        const TaskRecord zero{};
        // The length is three times the size of User, so the check runs on past that field into
        // the bytes that follow it in the record.
        EXPECT_EQ(std::memcmp(task.User, zero.User, sizeof(task.User) * 3), 0);
        EXPECT_EQ(task.EditFlags, 0);
        EXPECT_EQ(task.ResetRequest, 0);
        EXPECT_EQ(task.Reserved, 0);
        EXPECT_EQ(task.InvActInterval, 0);
        EXPECT_EQ(task.LastDOM, 0);
    }
}

TEST(LegacyTaskRecordTest, MonthNumbersAndRunOnce)
{
    // Months 1 to 12 give 1 << (month - 1), so 12 gives 2048; other numbers give 0. The range has
    // to be tested before the arithmetic: INT32_MIN - 1 overflows, and 40 would shift by 39 bits.
    const struct {
        int32_t month;
        int32_t mask;
    } months[] = {{0, 0}, {-5, 0}, {1, 1}, {3, 4}, {12, 2048}, {13, 0}, {40, 0}, {INT32_MIN, 0}};
    for (const auto& m : months) {
        SCOPED_TRACE(m.month);
        EXPECT_EQ(LegacyMonthMask(m.month), m.mask);
        OldTask t = Known();
        t.month = m.month;
        const std::vector<unsigned char> old = OldRecord(1709, t);
        TaskRecord task;
        ConvertLegacyRecord(old.data(), *ChooseLegacyLayout(1709), task);
        EXPECT_EQ(task.Months, m.mask);
    }
    // Exactly 1 means a limit of one run. Other values, 2 and -1 included, mean no limit, which is
    // -1.
    for (int8_t runOnce : {0, 1, 2, -1}) {
        OldTask t = Known();
        t.runOnce = runOnce;
        const std::vector<unsigned char> old = OldRecord(2113, t);
        TaskRecord task;
        ConvertLegacyRecord(old.data(), *ChooseLegacyLayout(2113), task);
        // The cast makes the message print a number, since int8_t is streamed as a character.
        EXPECT_EQ(task.ExecLimit, runOnce == 1 ? 1 : -1) << int(runOnce);
    }
}

// An old file is untrusted: texts that fill their whole field without a zero
// are cut within the field, never read into the next one.
TEST(LegacyTaskRecordTest, TextsWithoutTheirZeroStayInTheirFields)
{
    for (size_t size : {1708u, 1709u, 2113u}) {
        SCOPED_TRACE(size);
        OldTask t;
        // Each text fills its old field to the last byte, so a reader that looks for a zero would
        // run on into the following field.
        t.name = std::string(65, 'N');
        t.command = std::string(512, 'C');
        t.daysOfMonth = std::string(65, 'D');
        t.startUp = std::string(512, 'S');
        t.onFail = std::string(512, 'F');
        const std::vector<unsigned char> old = OldRecord(size, t);
        TaskRecord task;
        ConvertLegacyRecord(old.data(), *ChooseLegacyLayout(static_cast<int64_t>(size)), task);
        // The name loses its last character to make room for the zero, 65 to 64, and the 512-byte
        // texts are cut to 511 likewise.
        EXPECT_EQ(std::string(task.Name), std::string(64, 'N'));
        EXPECT_EQ(std::string(task.Command), std::string(511, 'C'));
        // Not cut: the new field has room for all 65 characters and a zero.
        EXPECT_EQ(std::string(task.DaysOfMonth), std::string(65, 'D'));
        EXPECT_EQ(std::string(task.StartUp), std::string(511, 'S'));
        EXPECT_EQ(std::string(task.OnFail), std::string(511, 'F'));
    }
}

}  // namespace
