// The task list's words: cell texts, tips and the sort order, as tables.
#include "TaskListTexts.h"

#include "BitMasks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Feeds task records built in memory to the functions that word and order the list, and compares
// what comes back with literal strings or with the sign of a comparison; no window is involved.
// Task supplies a zeroed record that is active and allowed to run the whole day, minutes 0 to
// 1439, so a test sets only the fields it is about. Options supplies the clock, schedule and date
// order that steer the wording. Several tests change one record step by step, so an expectation
// can depend on fields set many lines earlier.
TaskRecord Task(const char* name = "Backup")
{
    TaskRecord task;
    std::memset(&task, 0, sizeof(task));
    std::strcpy(task.Name, name);
    task.Active = 1;
    task.ActIntervalEnd = 1439;
    return task;
}

// The defaults give the user's schedule and month-day-year dates, so a call that names only the
// clock tests nothing else.
TaskTextOptions Options(bool amPm, bool system = false, int dateOrder = kDateOrderMDY)
{
    TaskTextOptions options;
    options.amPm = amPm;
    options.systemSchedule = system;
    options.dateOrder = dateOrder;
    return options;
}

// The time field has several readings: a minute of the day, kTimeHourlyBase plus a minute of each
// hour, the marker kTimeAtStart, or, when cycled is set, a period in minutes.
struct TimeCase {
    int time;
    int cycled;
    int post;
    bool amPm;
    bool system;
    const char* expected;
};

TEST(TaskListTextsTest, TimeCell)
{
    // Minute 785 is 13:05, or 01:05PM on the 12-hour clock, and minute 0 must read 12:00AM, not
    // 00:00AM. A period ignores that clock: 45 stays 00:45 even with amPm set. The marks have a
    // fixed order, the plus of post before the exclamation mark of cycled.
    const TimeCase cases[] = {
        {0, 0, 0, true, false, "12:00AM"},
        {12 * 60 + 30, 0, 0, true, false, "12:30PM"},
        {13 * 60 + 5, 0, 0, true, false, "01:05PM"},
        {13 * 60 + 5, 0, 0, false, false, "13:05"},
        {11 * 60 + 59, 0, 0, true, false, "11:59AM"},
        {9 * 60, 0, 1, false, false, "09:00+"},
        {kTimeHourlyBase + 7, 0, 0, false, false, "**:07"},
        {kTimeHourlyBase + 7, 0, 1, true, false, "**:07+"},
        {kTimeAtStart, 0, 0, false, false, "UserLogon"},
        {kTimeAtStart, 0, 0, true, true, "SysStartup"},
        {kTimeAtStart, 0, 1, false, false, "UserLogon+"},
        {45, 1, 0, true, false, "00:45!"},
        {90, 1, 0, false, false, "01:30!"},
        {90, 1, 1, false, false, "01:30+!"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.expected);
        TaskRecord task = Task();
        task.Time = c.time;
        task.Cycled = static_cast<int8_t>(c.cycled);
        task.Post = static_cast<int8_t>(c.post);
        EXPECT_EQ(TaskCellText(task, TaskColumnTime, Options(c.amPm, c.system)), c.expected);
    }
}

TEST(TaskListTextsTest, DateMonthIntervalAndCommandCells)
{
    TaskRecord task = Task();
    // The comma and blank stand between weekdays and dates even when both are empty, so the cell
    // is never an empty string here.
    EXPECT_EQ(TaskCellText(task, TaskColumnDate, Options(false)), ", ");
    std::strcpy(task.DaysOfMonth, "01,15");
    EXPECT_EQ(TaskCellText(task, TaskColumnDate, Options(false)), ", 01,15");
    // The dates are cleared so that the next results show the weekday part alone, with the
    // separator still behind it.
    task.DaysOfMonth[0] = '\0';
    task.Days = 1 | 16;  // Monday and Friday
    EXPECT_EQ(TaskCellText(task, TaskColumnDate, Options(false)), "MoFr, ");
    task.Days = 127;
    EXPECT_EQ(TaskCellText(task, TaskColumnDate, Options(false)), "MoTuWeThFrSaSu, ");

    // Bit 0 is January and bit 11 December. No month and all twelve (4095) both read EVERY. 4097
    // is 4096 + 1: bit 12 lies past December and is passed over, which leaves January. Each month
    // name keeps its trailing blank.
    const struct {
        int32_t months;
        const char* expected;
    } months[] = {{0, "EVERY"}, {4095, "EVERY"}, {4097, "Jan "}, {1 | 2048, "Jan Dec "}, {2 | 4 | 64, "Feb Mar Jul "}};
    for (const auto& m : months) {
        SCOPED_TRACE(m.expected);
        task.Months = m.months;
        EXPECT_EQ(TaskCellText(task, TaskColumnMonth, Options(false)), m.expected);
    }

    task.ActIntervalBeg = 0;
    task.ActIntervalEnd = 1439;
    EXPECT_EQ(TaskCellText(task, TaskColumnInterval, Options(false)), "00:00-23:59");
    EXPECT_EQ(TaskCellText(task, TaskColumnInterval, Options(true)), "12:00AM-11:59PM");
    task.InvActInterval = 1;
    EXPECT_EQ(TaskCellText(task, TaskColumnInterval, Options(false)), "00:00-23:59!");
    // 8 * 60 + 5 is minute 485, shown as 08:05AM, and 17 * 60 + 30 is 1050, shown as 05:30PM. The
    // inversion flag is cleared below, or the text would still end in an exclamation mark.
    task.ActIntervalBeg = 8 * 60 + 5;
    task.ActIntervalEnd = 17 * 60 + 30;
    task.InvActInterval = 0;
    EXPECT_EQ(TaskCellText(task, TaskColumnInterval, Options(true)), "08:05AM-05:30PM");

    std::strcpy(task.Command, "notepad.exe");
    // Type 0 has no prefix, and a type without one of its own, here 7, falls back to the bare
    // command.
    const struct {
        int type;
        const char* expected;
    } commands[] = {{0, "notepad.exe"}, {1, "DOC> notepad.exe"}, {2, "MSG> notepad.exe"},
                    {3, "SDN> notepad.exe"}, {7, "notepad.exe"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.expected);
        task.Type = static_cast<int8_t>(c.type);
        EXPECT_EQ(TaskCellText(task, TaskColumnCommand, Options(false)), c.expected);
    }
    // A full 511-character command is shown whole, after its prefix.
    std::memset(task.Command, 'x', 511);
    // The fill above writes no terminator, so index 511 has to be set by hand before the command
    // is read as a string.
    task.Command[511] = '\0';
    task.Type = TaskMessage;
    EXPECT_EQ(TaskCellText(task, TaskColumnCommand, Options(false)), "MSG> " + std::string(511, 'x'));
    std::strcpy(task.StartUp, "C:\\work");
    EXPECT_EQ(TaskCellText(task, TaskColumnStartUp, Options(false)), "C:\\work");
}

// The first six values of LRun are day, month, years since 1900, hour, minute and second, so 126
// means 2026. A zeroed LRun gives an empty cell.
TEST(TaskListTextsTest, LastRunCell)
{
    TaskRecord task = Task();
    EXPECT_EQ(TaskCellText(task, TaskColumnLastRun, Options(false)), "");
    task.LRun = {5, 3, 126, 14, 7, 30};  // 5 March 2026 14:07
    EXPECT_EQ(TaskCellText(task, TaskColumnLastRun, Options(false, false, kDateOrderMDY)), "03.05.2026 14:07");
    EXPECT_EQ(TaskCellText(task, TaskColumnLastRun, Options(false, false, kDateOrderDMY)), "05.03.2026 14:07");
    EXPECT_EQ(TaskCellText(task, TaskColumnLastRun, Options(false, false, kDateOrderYMD)), "2026.03.05 14:07");
    EXPECT_EQ(TaskCellText(task, TaskColumnLastRun, Options(true, false, kDateOrderDMY)), "05.03.2026 02:07PM");
    // A date order outside the three known ones gives an empty cell, not a guessed order.
    EXPECT_EQ(TaskCellText(task, TaskColumnLastRun, Options(false, false, 3)), "");
    // Year 79 empties the cell although day, month and time are still set: the year alone decides
    // here that there is no run to show.
    task.LRun.Year = 79;
    EXPECT_EQ(TaskCellText(task, TaskColumnLastRun, Options(false)), "");
}

TEST(TaskListTextsTest, InfoTip)
{
    TaskRecord task = Task("Stretch");
    task.Cycled = 1;
    task.Time = 45;
    EXPECT_EQ(TaskInfoTip(task, Options(false)),
              "\"Stretch\" task. It is executed periodically every 45 minutes.\n"
              "The task is active. The task was not executed yet.");
    // 150 minutes are split into 2 hours and 30 minutes, whereas the 45 above is worded in minutes
    // only.
    task.Time = 150;
    task.Active = 0;
    task.LRun = {5, 3, 126, 14, 7, 30};
    // The last run reads 14:07 05.03.2026 although the options ask for the 12-hour clock and
    // month-day order: this part of the tip follows neither. The time of execution does follow the
    // clock, as the 13:05 checks below show.
    EXPECT_EQ(TaskInfoTip(task, Options(true)),
              "\"Stretch\" task. It is executed periodically every 2 hours 30 minutes.\n"
              "The task is inactive. Last run at 14:07 05.03.2026");
    task.Cycled = 0;
    task.Active = 1;
    // Clearing the whole LRun brings back the wording for a task that was not executed yet.
    task.LRun = {};
    task.Time = kTimeHourlyBase + 7;
    EXPECT_EQ(TaskInfoTip(task, Options(false)),
              "\"Stretch\" task. It is executed periodically at 7 minute of every hour.\n"
              "The task is active. The task was not executed yet.");
    task.Time = kTimeAtStart;
    EXPECT_EQ(TaskInfoTip(task, Options(false, true)),
              "\"Stretch\" task. It is executed at system startup.\n"
              "The task is active. The task was not executed yet.");
    EXPECT_NE(TaskInfoTip(task, Options(false, false)).find("at user logon."), std::string::npos);
    task.Time = 13 * 60 + 5;
    EXPECT_NE(TaskInfoTip(task, Options(true)).find("It is executed at 01:05PM.\n"), std::string::npos);
    EXPECT_NE(TaskInfoTip(task, Options(false)).find("It is executed at 13:05.\n"), std::string::npos);
    task.Time = 27 * 60;  // no hour of any kind: no time in the tip
    // Minute 1620 is past the 1440 of a day. The whole clause about execution drops out, and only
    // its blank and full stop remain before the line break.
    EXPECT_NE(TaskInfoTip(task, Options(false)).find("task. .\n"), std::string::npos);
}

TEST(TaskListTextsTest, CompareBitMasksTakesTheLowestDifferingBit)
{
    // The sign is not that of the numbers: 6 (binary 110) and 3 (011) differ in bits 0 and 2, bit
    // 0 decides, and since b holds it the result is -1 although 6 is greater.
    EXPECT_EQ(CompareBitMasks(5, 5), 0);
    EXPECT_EQ(CompareBitMasks(1, 2), 1);    // bit 0 decides: a has it
    EXPECT_EQ(CompareBitMasks(6, 3), -1);   // bit 0: b has it
    EXPECT_EQ(CompareBitMasks(4 | 8, 4), 1);
}

// For every sort code: a pair whose key says a < b, and its reverse; the
// descending code turns the order round; equal keys give 0.
TEST(TaskListTextsTest, CompareTasksForEverySortCode)
{
    struct Pair {
        int column;
        // Turns two equal records into a pair where a sorts before b. The lambdas in the table
        // capture nothing, which is what lets them convert to this plain function pointer.
        void (*setLess)(TaskRecord& a, TaskRecord& b);
    };
    // Some rows go against the plain numbers on purpose. Days 2 sorts before 1, as b holds the
    // lowest differing bit. A cycled task at 900 precedes an ordinary one at 10. The interval 600
    // to 700 precedes 0 to 200 although it begins and ends later; it is the shorter, 100 minutes
    // against 200. December 2025 precedes January 2026 despite its greater day and month.
    const Pair pairs[] = {
        {TaskColumnName, [](TaskRecord& a, TaskRecord& b) { std::strcpy(a.Name, "Alpha"); std::strcpy(b.Name, "Beta"); }},
        {TaskColumnDate, [](TaskRecord& a, TaskRecord& b) { a.Days = 2; b.Days = 1; }},
        {TaskColumnDate, [](TaskRecord& a, TaskRecord& b) { std::strcpy(a.DaysOfMonth, "01"); std::strcpy(b.DaysOfMonth, "02"); }},
        {TaskColumnMonth, [](TaskRecord& a, TaskRecord& b) { a.Months = 2; b.Months = 0; }},  // 0 counts as 4095
        {TaskColumnTime, [](TaskRecord& a, TaskRecord& b) { a.Cycled = 1; a.Time = 900; b.Time = 10; }},
        {TaskColumnTime, [](TaskRecord& a, TaskRecord& b) { a.Time = 10; b.Time = 11; }},
        {TaskColumnInterval, [](TaskRecord& a, TaskRecord& b) { a.ActIntervalBeg = 600; a.ActIntervalEnd = 700; b.ActIntervalEnd = 200; }},
        {TaskColumnCommand, [](TaskRecord& a, TaskRecord& b) { std::strcpy(a.Command, "a.exe"); std::strcpy(b.Command, "b.exe"); }},
        {TaskColumnStartUp, [](TaskRecord& a, TaskRecord& b) { std::strcpy(a.StartUp, "C:\\"); std::strcpy(b.StartUp, "D:\\"); }},
        {TaskColumnLastRun, [](TaskRecord& a, TaskRecord& b) { a.LRun = {31, 12, 125, 23, 59, 0}; b.LRun = {1, 1, 126, 0, 0, 0}; }},
        {TaskColumnLastRun, [](TaskRecord& a, TaskRecord& b) { a.LRun = {1, 1, 126, 9, 59, 59}; b.LRun = {1, 1, 126, 10, 0, 0}; }},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.column);
        // Fresh records for every row keep one row's fields out of the next, and the equal names
        // make the tie checks below valid for the name column too.
        TaskRecord a = Task("Same");
        TaskRecord b = Task("Same");
        EXPECT_EQ(CompareTasks(a, b, p.column), 0);
        EXPECT_EQ(CompareTasks(a, b, p.column + kSortDescending), 0);
        p.setLess(a, b);
        EXPECT_LT(CompareTasks(a, b, p.column), 0);
        EXPECT_GT(CompareTasks(b, a, p.column), 0);
        EXPECT_GT(CompareTasks(a, b, p.column + kSortDescending), 0);
        EXPECT_LT(CompareTasks(b, a, p.column + kSortDescending), 0);
    }
    // Seconds of the last run are not compared.
    TaskRecord a = Task();
    TaskRecord b = Task();
    a.LRun = {1, 1, 126, 9, 0, 5};
    b.LRun = {1, 1, 126, 9, 0, 40};
    EXPECT_EQ(CompareTasks(a, b, TaskColumnLastRun), 0);
    // Extreme stored values never overflow the difference.
    a.Time = INT32_MAX;
    // The true difference is 4294967295, which wrapped to 32 bits would be -1 and turn the order
    // round.
    b.Time = INT32_MIN;
    EXPECT_GT(CompareTasks(a, b, TaskColumnTime), 0);
}

}  // namespace
