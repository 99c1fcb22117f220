// The task schedule rules over entered values: every refusal with its
// message, the activity-window question and its answers, and the fields an
// accepted entry stores. No windows: the questions are answered from a script.
#include "ScheduleRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ScriptedQuestions : public ScheduleRuleQuestions {
public:
    void Refuse(UINT messageId) override { refusals.push_back(messageId); }
    bool AskFullDayInterval() override
    {
        ++asked;
        return answerYes;
    }
    std::vector<UINT> refusals;
    int asked = 0;
    bool answerYes = true;
};

// A stored task as the page finds it: a window over the whole day, a run
// this year.
TaskRecord StoredTask()
{
    TaskRecord task{};
    std::strcpy(task.Name, "Backup");
    task.ActIntervalBeg = 0;
    task.ActIntervalEnd = 1439;
    task.LRun.Day = 17;
    task.LRun.Month = 12;
    task.LRun.Year = 126;
    task.Days = 0x1F;
    task.Time = 600;
    task.Months = 0xFFF;
    return task;
}

ScheduleEntry Entry(const char* hour, const char* minute, int mode = kScheduleAtTime)
{
    ScheduleEntry entry;
    entry.days = 0x01;
    entry.months = 0xFFF;
    entry.hour = hour;
    entry.minute = minute;
    entry.mode = mode;
    entry.post = true;
    return entry;
}

struct TimeCase {
    const char* name;
    const char* hour;
    const char* minute;
    int mode;
    bool amPm;
    bool pm;
    int expectedTime;  // -1: refused with invalid time
};

const TimeCase kTimeCases[] = {
    {"24-hour time", "14", "05", kScheduleAtTime, false, false, 14 * 60 + 5},
    {"midnight", "00", "00", kScheduleAtTime, false, false, 0},
    {"last minute", "23", "59", kScheduleAtTime, false, false, 1439},
    {"blanks around the hour", " 7", "30", kScheduleAtTime, false, false, 450},
    {"every hour", "*", "15", kScheduleAtTime, false, false, 1515},
    {"every hour, two stars", "**", "40", kScheduleAtTime, false, false, 1540},
    {"star in a cycle reads as no hours", "*", "30", kScheduleCycled, false, false, 30},
    {"typed 25 is no way to every hour", "25", "00", kScheduleAtTime, false, false, -1},
    {"typed 26 is no way to start-up", "26", "00", kScheduleAtTime, false, false, -1},
    {"hour 24", "24", "00", kScheduleAtTime, false, false, -1},
    {"negative hour", "-1", "00", kScheduleAtTime, false, false, -1},
    {"minute 60", "10", "60", kScheduleAtTime, false, false, -1},
    {"negative minute", "10", "-5", kScheduleAtTime, false, false, -1},
    {"text is hour 0", "ab", "00", kScheduleAtTime, false, false, 0},
    {"12 AM", "12", "00", kScheduleAtTime, true, false, 0},
    {"12 PM", "12", "00", kScheduleAtTime, true, true, 720},
    {"1 PM", "01", "10", kScheduleAtTime, true, true, 790},
    {"11 AM", "11", "00", kScheduleAtTime, true, false, 660},
    {"0 in 12-hour entry", "00", "00", kScheduleAtTime, true, false, -1},
    {"13 in 12-hour entry", "13", "00", kScheduleAtTime, true, true, -1},
    {"every hour in 12-hour entry", "*", "05", kScheduleAtTime, true, true, 1505},
    {"period of 90 minutes", "01", "30", kScheduleCycled, false, false, 90},
    {"period of 99 hours", "99", "59", kScheduleCycled, false, false, 99 * 60 + 59},
    {"period in 12-hour entry is no clock time", "00", "45", kScheduleCycled, true, false, 45},
    {"start-up ignores the hidden edits", "17", "42", kScheduleAtStartup, false, false, 1560},
    {"start-up in 12-hour entry", "00", "00", kScheduleAtStartup, true, false, 1560},
};

TEST(ScheduleRulesTest, TimesAreStoredOrRefusedWithTheTimeMessage)
{
    for (const TimeCase& c : kTimeCases) {
        SCOPED_TRACE(c.name);
        TaskRecord task = StoredTask();
        ScheduleEntry entry = Entry(c.hour, c.minute, c.mode);
        entry.pm = c.pm;
        ScheduleRuleContext context;
        context.amPm = c.amPm;
        ScriptedQuestions questions;
        ScheduleRuleResult result = ApplyScheduleRules(entry, context, questions, task);
        if (c.expectedTime < 0) {
            EXPECT_EQ(result, ScheduleRuleResult::Refused);
            EXPECT_EQ(questions.refusals, std::vector<UINT>{kScheduleInvalidTime});
            EXPECT_EQ(task.LRun.Year, 126) << "a refused entry keeps the last run";
        } else {
            EXPECT_EQ(result, ScheduleRuleResult::Accepted);
            EXPECT_TRUE(questions.refusals.empty());
            EXPECT_EQ(task.Time, c.expectedTime);
            EXPECT_EQ(task.Cycled, c.mode == kScheduleCycled ? 1 : 0);
            EXPECT_EQ(task.LRun.Year, 0);
            EXPECT_EQ(task.LRun.Day, 17) << "only the year is reset";
        }
    }
}

struct DaysCase {
    const char* name;
    int days;
    const char* daysOfMonth;
    bool lastDay;
    UINT refusal;          // 0: accepted
    const char* stored;    // DaysOfMonth when accepted
};

const DaysCase kDaysCases[] = {
    {"a weekday alone", 0x40, "", false, 0, ""},
    {"a lone day gets its zero", 0, "5", false, 0, "05"},
    {"a range", 0, "1-9", false, 0, "01-09"},
    {"semicolons and blanks", 0, " 1; 15 , 20 - 25 ", false, 0, "01,15,20-25"},
    {"day 31", 0, "31", false, 0, "31"},
    {"day 0 alone passes", 0, "0", false, 0, "0"},
    {"the last day alone", 0, "", true, 0, ""},
    {"no day at all", 0, "", false, kScheduleNoDay, nullptr},
    {"only blanks", 0, "   ", false, kScheduleNoDay, nullptr},
    {"day 32", 0, "32", false, kScheduleInvalidDay, nullptr},
    {"day 40", 0, "40", false, kScheduleInvalidDay, nullptr},
    {"three digits", 0x01, "123", false, kScheduleInvalidDay, nullptr},
    {"a letter", 0x01, "1a", false, kScheduleInvalidDayChar, nullptr},
    {"a dot", 0, "1.5", false, kScheduleInvalidDayChar, nullptr},
    // 31 single days become 89 characters: they fit exactly.
    {"every day written out", 0,
     "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30",
     false, 0, "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"},
    // Too long once the zeros are added: refused, never emptied.
    {"too long when normalised", 0,
     "1,2,3,4,5,6,7,8,9,1,2,3,4,5,6,7,8,9,1,2,3,4,5,6,7,8,9,1,2,3,4,5,6,7,8,9,1,2,3,4,5,6,7,8,9",
     false, kScheduleInvalidDay, nullptr},
};

TEST(ScheduleRulesTest, DaysOfMonthAreNormalisedOrRefusedWithTheirMessage)
{
    for (const DaysCase& c : kDaysCases) {
        SCOPED_TRACE(c.name);
        TaskRecord task = StoredTask();
        ScheduleEntry entry = Entry("10", "00");
        entry.days = c.days;
        entry.daysOfMonth = c.daysOfMonth;
        entry.lastDay = c.lastDay;
        ScriptedQuestions questions;
        ScheduleRuleResult result = ApplyScheduleRules(entry, {}, questions, task);
        if (c.refusal) {
            EXPECT_EQ(result, ScheduleRuleResult::Refused);
            EXPECT_EQ(questions.refusals, std::vector<UINT>{c.refusal});
        } else {
            EXPECT_EQ(result, ScheduleRuleResult::Accepted);
            EXPECT_TRUE(questions.refusals.empty());
            EXPECT_STREQ(task.DaysOfMonth, c.stored);
            EXPECT_EQ(task.Days, c.days);
            EXPECT_EQ(task.LastDOM, c.lastDay ? 1 : 0);
        }
    }
}

TEST(ScheduleRulesTest, ZeroCycleIsRefused)
{
    TaskRecord task = StoredTask();
    ScriptedQuestions questions;
    EXPECT_EQ(ApplyScheduleRules(Entry("00", "00", kScheduleCycled), {}, questions, task),
              ScheduleRuleResult::Refused);
    EXPECT_EQ(questions.refusals, std::vector<UINT>{kScheduleZeroCycle});
}

TEST(ScheduleRulesTest, AnAcceptedEntryStoresEveryScheduleField)
{
    TaskRecord task = StoredTask();
    ScheduleEntry entry = Entry("08", "15");
    entry.days = 0x60;
    entry.months = 0x003;
    entry.daysOfMonth = "1,15";
    entry.lastDay = true;
    entry.post = false;
    ScriptedQuestions questions;
    ASSERT_EQ(ApplyScheduleRules(entry, {}, questions, task), ScheduleRuleResult::Accepted);
    EXPECT_EQ(task.Days, 0x60);
    EXPECT_EQ(task.Months, 0x003);
    EXPECT_STREQ(task.DaysOfMonth, "01,15");
    EXPECT_EQ(task.LastDOM, 1);
    EXPECT_EQ(task.Post, 0);
    EXPECT_EQ(task.Cycled, 0);
    EXPECT_EQ(task.Time, 495);
    EXPECT_STREQ(task.Name, "Backup") << "the schedule rules leave the command fields alone";

    entry.mode = kScheduleAtStartup;
    entry.post = true;
    ASSERT_EQ(ApplyScheduleRules(entry, {}, questions, task), ScheduleRuleResult::Accepted);
    EXPECT_EQ(task.Time, 1560);
    EXPECT_EQ(task.Post, 1) << "every start-up or logon";
}

struct IntervalCase {
    const char* name;
    int beg, end;
    bool inverted;
    const char* hour;
    int mode;
    bool asked;
};

const IntervalCase kIntervalCases[] = {
    {"inside the window", 480, 1080, false, "10", kScheduleAtTime, false},
    {"on the window's first minute", 600, 1080, false, "10", kScheduleAtTime, false},
    {"before the window", 720, 1080, false, "10", kScheduleAtTime, true},
    {"after the window", 0, 540, false, "10", kScheduleAtTime, true},
    {"inverted: outside the excluded part", 720, 1080, true, "10", kScheduleAtTime, false},
    {"inverted: inside the excluded part", 480, 1080, true, "10", kScheduleAtTime, true},
    {"every hour is never asked", 720, 1080, false, "*", kScheduleAtTime, false},
    {"a cycle is never asked", 720, 1080, false, "10", kScheduleCycled, false},
    {"start-up is never asked", 720, 1080, false, "10", kScheduleAtStartup, false},
};

TEST(ScheduleRulesTest, ATimeTheActivityWindowForbidsAsksForTheWholeDay)
{
    for (const IntervalCase& c : kIntervalCases) {
        for (bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (yes ? ", Yes" : ", No"));
            TaskRecord task = StoredTask();
            task.ActIntervalBeg = c.beg;
            task.ActIntervalEnd = c.end;
            task.InvActInterval = c.inverted ? 1 : 0;
            ScriptedQuestions questions;
            questions.answerYes = yes;
            ScheduleRuleResult result =
                ApplyScheduleRules(Entry(c.hour, "00", c.mode), {}, questions, task);
            EXPECT_EQ(questions.asked, c.asked ? 1 : 0);
            EXPECT_TRUE(questions.refusals.empty());
            if (c.asked && !yes) {
                EXPECT_EQ(result, ScheduleRuleResult::Declined);
                EXPECT_EQ(task.ActIntervalBeg, c.beg);
                EXPECT_EQ(task.InvActInterval, c.inverted ? 1 : 0);
                EXPECT_EQ(task.LRun.Year, 126);
            } else if (c.asked) {
                EXPECT_EQ(result, ScheduleRuleResult::Accepted);
                EXPECT_EQ(task.ActIntervalBeg, 0);
                EXPECT_EQ(task.ActIntervalEnd, 1439);
                EXPECT_EQ(task.InvActInterval, 0) << "the whole day, not a task that never runs";
            } else {
                EXPECT_EQ(result, ScheduleRuleResult::Accepted);
                EXPECT_EQ(task.ActIntervalBeg, c.beg);
                EXPECT_EQ(task.ActIntervalEnd, c.end);
            }
        }
    }
}

struct ViewCase {
    const char* name;
    int time;
    int cycled;
    bool amPm;
    int mode;
    const char* hour;
    const char* minute;
    bool pm;
};

const ViewCase kViewCases[] = {
    {"24-hour", 14 * 60 + 5, 0, false, kScheduleAtTime, "14", "05", false},
    {"12-hour afternoon", 14 * 60 + 5, 0, true, kScheduleAtTime, "02", "05", true},
    {"12-hour midnight", 0, 0, true, kScheduleAtTime, "12", "00", false},
    {"every hour", 1515, 0, true, kScheduleAtTime, "*", "15", false},
    {"start-up", 1560, 0, false, kScheduleAtStartup, "00", "00", false},
    {"cycle", 90, 1, true, kScheduleCycled, "01", "30", false},
    {"long cycle", 1560, 1, false, kScheduleCycled, "26", "00", false},
};

// What the page shows for a stored task reads back to the same task.
TEST(ScheduleRulesTest, AStoredTimeShowsAsItsEntryAndReadsBackUnchanged)
{
    for (const ViewCase& c : kViewCases) {
        SCOPED_TRACE(c.name);
        TaskRecord task = StoredTask();
        task.Time = c.time;
        task.Cycled = (int8_t)c.cycled;
        ScheduleTimeView view = ViewScheduleTime(task, c.amPm);
        EXPECT_EQ(view.mode, c.mode);
        EXPECT_EQ(view.hour, c.hour);
        EXPECT_EQ(view.minute, c.minute);
        EXPECT_EQ(view.pm, c.pm);
        ScheduleEntry entry = Entry(view.hour.c_str(), view.minute.c_str(), view.mode);
        entry.pm = view.pm;
        ScheduleRuleContext context;
        context.amPm = c.amPm;
        ScriptedQuestions questions;
        ASSERT_EQ(ApplyScheduleRules(entry, context, questions, task), ScheduleRuleResult::Accepted);
        EXPECT_EQ(task.Time, c.time);
        EXPECT_EQ(task.Cycled, c.cycled);
    }
}

}  // namespace
