/*
 * Checks the rules that decide whether a task is due at a given minute or at all on a given day,
 * together with the helpers for skipped minutes, remaining runs, month ends and day lists. Small
 * builders start from a task that may run on any day and narrow one property at a time. DueCases
 * collects the resulting records with a time and the two expected answers, and one test runs them
 * all against a fake clock that supplies the uptime. The other tests use tables of their own.
 */
#include "DueTests.h"
#include "FakeClock.h"
#include "TestTasks.h"
#include "TestTimes.h"
#include "TimeSnapshot.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// The trip through FILETIME and back is what works out the weekday, which the day rules need. A
// date that does not exist fails the conversion and is reported in the calling test.
TimeSnapshot At(int year, int month, int day, int hour, int minute)
{
    SYSTEMTIME st = LocalTime(year, month, day, hour, minute);
    FILETIME ft;
    EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
    EXPECT_TRUE(FileTimeToSystemTime(&ft, &st));  // fills the weekday
    return MakeTimeSnapshot(st);
}

// An active task on every weekday of every month, the whole day as its
// window, never run.
TaskRecord Task(int time)
{
    return DailyTask("Task", time);
}

// The stamp keeps its year counted from 1900, so 2005 is stored as 105. Nothing is range-checked
// here, which lets cases store stamps such as month 13 or day 40.
void RanAt(TaskRecord& task, int year, int month, int day, int hour, int minute)
{
    task.LRun.Year = year - 1900;
    task.LRun.Month = static_cast<int8_t>(month);
    task.LRun.Day = static_cast<int8_t>(day);
    task.LRun.Hour = static_cast<int8_t>(hour);
    task.LRun.Minute = static_cast<int8_t>(minute);
}

// A daily time is the minute of the day, so 08:30 becomes 8 * 60 + 30 = 510. With post set, a time
// that has passed can still be made up later the same day.
TaskRecord Daily(int hour, int minute, int post = 0)
{
    TaskRecord task = Task(hour * 60 + minute);
    task.Post = static_cast<int8_t>(post);
    return task;
}

// For a cycled task the same time field holds the period in minutes instead of a time of day.
TaskRecord Cycled(int period, int post = 0)
{
    TaskRecord task = Task(period);
    task.Cycled = 1;
    task.Post = static_cast<int8_t>(post);
    return task;
}

// The three ways to choose a day are set together, so a case can turn on one and leave the others
// empty. Weekdays are bits starting with Monday, from 0x01 up to 0x40 for Sunday. The list is
// copied without a length check and must fit the field with its terminator.
TaskRecord OnDays(int weekdays, const char* daysOfMonth, int lastDom)
{
    TaskRecord task = Daily(0, 0, 1);  // due at every minute once the day matches
    task.Days = static_cast<int8_t>(weekdays);
    std::strcpy(task.DaysOfMonth, daysOfMonth);
    task.LastDOM = static_cast<int8_t>(lastDom);
    return task;
}

// The edges are minutes of the day. The task's own time is 00:00 with Post set, so from midnight
// on it is due at any minute and the window alone decides the answer.
TaskRecord Window(int beg, int end, int inverted)
{
    TaskRecord task = Daily(0, 0, 1);
    task.ActIntervalBeg = beg;
    task.ActIntervalEnd = end;
    task.InvActInterval = static_cast<int8_t>(inverted);
    return task;
}

// The last three members have defaults because they matter to few cases: firstTick marks the first
// check after the executive starts, and systemMode and uptime affect tasks that run at start.
struct DueCase {
    const char* what;
    TaskRecord task;
    TimeSnapshot now;
    bool dueNow;
    bool dueToday;
    bool firstTick = false;
    bool systemMode = false;
    // Milliseconds in 64 bits. The case at 2^32 ms plus one minute would read as a fresh 60000 if
    // the value were cut to 32 bits.
    ULONGLONG uptime = 60000;
};

// The record is taken by value and returned, so a shared builder's result can be adjusted inside a
// single expression without touching another case.
TaskRecord With(TaskRecord task, const std::function<void(TaskRecord&)>& change)
{
    change(task);
    return task;
}

std::vector<DueCase> DueCases()
{
    const TimeSnapshot mon = At(2005, 3, 7, 8, 30);  // Monday 7 March 2005, 08:30
    std::vector<DueCase> c;
    // The day filter.
    c.push_back({"inactive", With(Daily(8, 30), [](TaskRecord& t) { t.Active = 0; }), mon, false, false});
    // Months holds one bit per month starting with January at bit 0, so March is 1 << 2 and
    // December 1 << 11.
    c.push_back({"March chosen", With(Daily(8, 30), [](TaskRecord& t) { t.Months = 1 << 2; }), mon, true, true});
    c.push_back({"only April", With(Daily(8, 30), [](TaskRecord& t) { t.Months = 1 << 3; }), mon, false, false});
    c.push_back({"December only, in December", With(Daily(8, 30), [](TaskRecord& t) { t.Months = 1 << 11; }),
                 At(2005, 12, 5, 8, 30), true, true});
    c.push_back({"Monday on a Monday", OnDays(0x01, "", 0), mon, true, true});
    c.push_back({"Monday on a Tuesday", OnDays(0x01, "", 0), At(2005, 3, 8, 8, 30), false, false});
    c.push_back({"Sunday on a Sunday", OnDays(0x40, "", 0), At(2005, 3, 6, 8, 30), true, true});
    c.push_back({"Sunday on a Saturday", OnDays(0x40, "", 0), At(2005, 3, 5, 8, 30), false, false});
    // An empty choice means no day at all, not every day.
    c.push_back({"no day chosen at all", OnDays(0, "", 0), mon, false, false});
    c.push_back({"listed day 15", OnDays(0, "01,15,20-25", 0), At(2005, 3, 15, 9, 0), true, true});
    c.push_back({"listed day 01", OnDays(0, "01,15,20-25", 0), At(2005, 3, 1, 9, 0), true, true});
    c.push_back({"day 14 not listed", OnDays(0, "01,15,20-25", 0), At(2005, 3, 14, 9, 0), false, false});
    const int rangeDays[] = {19, 20, 23, 25, 26};
    // A range means the same days in either direction, so both spellings run through the same five
    // days, which lie on, inside and just outside its ends.
    for (const char* list : {"20-25", "25-20"}) {
        for (int day : rangeDays) {
            const bool inside = day >= 20 && day <= 25;
            c.push_back({list, OnDays(0, list, 0), At(2005, 3, day, 9, 0), inside, inside});
        }
    }
    // A range that starts and ends on the same day must stop after that day and must not swallow
    // the entries that follow it.
    c.push_back({"05-05 is day 5", OnDays(0, "05-05,07", 0), At(2005, 3, 5, 9, 0), true, true});
    c.push_back({"05-05 goes on to 07", OnDays(0, "05-05,07", 0), At(2005, 3, 7, 9, 0), true, true});
    c.push_back({"05-05 is not day 6", OnDays(0, "05-05,07", 0), At(2005, 3, 6, 9, 0), false, false});
    // Leap years follow the Gregorian rule: 2004 and 2000 have a 29 February, while 2100 has none
    // because it divides by 100 but not by 400.
    c.push_back({"last day 28 Feb 2005", OnDays(0, "", 1), At(2005, 2, 28, 9, 0), true, true});
    c.push_back({"28 Feb 2004 is no last day", OnDays(0, "", 1), At(2004, 2, 28, 9, 0), false, false});
    c.push_back({"last day 29 Feb 2004", OnDays(0, "", 1), At(2004, 2, 29, 9, 0), true, true});
    c.push_back({"last day 29 Feb 2000", OnDays(0, "", 1), At(2000, 2, 29, 9, 0), true, true});
    c.push_back({"last day 28 Feb 2100", OnDays(0, "", 1), At(2100, 2, 28, 9, 0), true, true});
    c.push_back({"last day 30 Apr", OnDays(0, "", 1), At(2005, 4, 30, 9, 0), true, true});
    c.push_back({"30 Mar is no last day", OnDays(0, "", 1), At(2005, 3, 30, 9, 0), false, false});
    c.push_back({"last day 31 Dec", OnDays(0, "", 1), At(2005, 12, 31, 9, 0), true, true});
    c.push_back({"last day off", OnDays(0, "", 0), At(2005, 4, 30, 9, 0), false, false});

    // The activity window 08:00-17:00, both edges inside; inverted, the task
    // may run only outside it, edges included. Loading ignores the window.
    struct WindowCase {
        int hour, minute;
        bool normal, inverted;
    } windowCases[] = {{7, 59, false, true}, {8, 0, true, true}, {12, 0, true, false},
                       {17, 0, true, true}, {17, 1, false, true}};
    // One row makes two cases, one for each sense of the window. Due today stays true throughout,
    // because the window limits the minute and not the day.
    for (const WindowCase& w : windowCases) {
        c.push_back({"window", Window(480, 1020, 0), At(2005, 3, 7, w.hour, w.minute), w.normal, true});
        c.push_back({"inverted window", Window(480, 1020, 1), At(2005, 3, 7, w.hour, w.minute), w.inverted, true});
    }
    c.push_back({"whole-day window at 23:59", Window(0, 1439, 0), At(2005, 3, 7, 23, 59), true, true});

    // Daily at 08:30.
    c.push_back({"daily before its time", Daily(8, 30), At(2005, 3, 7, 8, 29), false, true});
    c.push_back({"daily at its time", Daily(8, 30), mon, true, true});
    // Without Post only the exact minute counts, so one minute late is too late for now. The day
    // still counts as due, since the task has not run.
    c.push_back({"daily missed, no Post", Daily(8, 30), At(2005, 3, 7, 8, 31), false, true});
    c.push_back({"daily missed, Post", Daily(8, 30, 1), At(2005, 3, 7, 9, 10), true, true});
    // A run on the same date settles the day for a daily task, so both answers turn false.
    c.push_back({"daily ran today", With(Daily(8, 30), [](TaskRecord& t) { RanAt(t, 2005, 3, 7, 8, 30); }),
                 mon, false, false});
    c.push_back({"daily, Post, ran today", With(Daily(8, 30, 1), [](TaskRecord& t) { RanAt(t, 2005, 3, 7, 9, 10); }),
                 At(2005, 3, 7, 9, 11), false, false});
    c.push_back({"daily ran yesterday", With(Daily(8, 30), [](TaskRecord& t) { RanAt(t, 2005, 3, 6, 8, 30); }),
                 mon, true, true});
    // The whole date is compared, year included, so the same day and month a year earlier does not
    // block today's run.
    c.push_back({"daily ran on this day a year ago", With(Daily(8, 30), [](TaskRecord& t) { RanAt(t, 2004, 3, 7, 8, 30); }),
                 mon, true, true});
    // A reset request sets the stamp aside as if the task had not run today.
    c.push_back({"daily ran today, reset", With(Daily(8, 30), [](TaskRecord& t) { RanAt(t, 2005, 3, 7, 8, 30); t.ResetRequest = 1; }),
                 mon, true, true});
    // A stamp later than now (the clock was set back) counts as a run today.
    c.push_back({"daily, Post, stamp later today", With(Daily(8, 30, 1), [](TaskRecord& t) { RanAt(t, 2005, 3, 7, 9, 10); }),
                 At(2005, 3, 7, 9, 5), false, false});
    c.push_back({"daily, Post, stamp tomorrow", With(Daily(8, 30, 1), [](TaskRecord& t) { RanAt(t, 2005, 3, 8, 0, 10); }),
                 At(2005, 3, 7, 23, 30), false, false});
    c.push_back({"daily, Post, stamp next year", With(Daily(8, 30, 1), [](TaskRecord& t) { RanAt(t, 2006, 3, 7, 9, 0); }),
                 At(2005, 3, 7, 9, 40), false, false});
    c.push_back({"daily, stamp later today, reset", With(Daily(8, 30, 1), [](TaskRecord& t) { RanAt(t, 2005, 3, 7, 9, 10); t.ResetRequest = 1; }),
                 At(2005, 3, 7, 9, 5), true, true});
    // A reset lifts only the stamp, not the time rule: at 08:31 a task without Post has still
    // missed its minute.
    c.push_back({"reset, time passed, no Post", With(Daily(8, 30), [](TaskRecord& t) { RanAt(t, 2005, 3, 7, 8, 30); t.ResetRequest = 1; }),
                 At(2005, 3, 7, 8, 31), false, true});
    c.push_back({"reset, time passed, Post", With(Daily(8, 30, 1), [](TaskRecord& t) { RanAt(t, 2005, 3, 7, 9, 10); t.ResetRequest = 1; }),
                 At(2005, 3, 7, 9, 11), true, true});

    // Every hour at minute 15.
    auto hourly = [](int post) {
        // The minute within the hour is added to kTimeHourlyBase. The last run is fixed at 10:15
        // on 7 March, so the cases differ only in the current time and in Post.
        TaskRecord t = Task(kTimeHourlyBase + 15);
        t.Post = static_cast<int8_t>(post);
        RanAt(t, 2005, 3, 7, 10, 15);
        return t;
    };
    // An hourly task that has run stays due today, because later hours can still bring another
    // run.
    c.push_back({"hourly, ran this hour", hourly(1), At(2005, 3, 7, 10, 40), false, true});
    c.push_back({"hourly, next hour early", hourly(1), At(2005, 3, 7, 11, 0), false, true});
    c.push_back({"hourly, next hour on time", hourly(1), At(2005, 3, 7, 11, 15), true, true});
    c.push_back({"hourly, missed, Post", hourly(1), At(2005, 3, 7, 11, 40), true, true});
    c.push_back({"hourly, missed, no Post", hourly(0), At(2005, 3, 7, 11, 40), false, true});
    c.push_back({"hourly, on time, no Post", hourly(0), At(2005, 3, 7, 11, 15), true, true});
    // The date is compared along with the hour. By hour alone, 10:40 on the next day would look as
    // if the task had already run.
    c.push_back({"hourly, same hour yesterday", hourly(1), At(2005, 3, 8, 10, 40), true, true});
    c.push_back({"hourly, never run, minute 0", Task(kTimeHourlyBase), At(2005, 3, 7, 0, 0), true, true});
    // A stamp later than now (the clock was set back) counts as a run this hour.
    c.push_back({"hourly, Post, clock set back", hourly(1), At(2005, 3, 7, 10, 13), false, true});
    c.push_back({"hourly, Post, clock set back an hour", hourly(1), At(2005, 3, 7, 9, 40), false, true});
    c.push_back({"hourly, Post, clock set back a day", hourly(1), At(2005, 3, 6, 12, 40), false, true});

    // At start.
    auto atStart = [](int post, int ranToday, int reset) {
        // The last run falls either on the day of the check or on the day before, both at 08:00,
        // so ranToday is the only thing that changes in the stamp.
        TaskRecord t = Task(kTimeAtStart);
        t.Post = static_cast<int8_t>(post);
        t.ResetRequest = static_cast<int8_t>(reset);
        if (ranToday)
            RanAt(t, 2005, 3, 7, 8, 0);
        else
            RanAt(t, 2005, 3, 6, 8, 0);
        return t;
    };
    // In user mode the first tick counts as the start, whatever the uptime. A run earlier that day
    // blocks another one unless Post or a reset request is set.
    c.push_back({"start, user, first tick", atStart(0, 0, 0), mon, true, true, true, false, 600000});
    c.push_back({"start, user, ran today", atStart(0, 1, 0), mon, false, false, true, false, 600000});
    c.push_back({"start, user, ran today, Post", atStart(1, 1, 0), mon, true, true, true, false, 600000});
    c.push_back({"start, user, ran today, reset", atStart(0, 1, 1), mon, true, true, true, false, 600000});
    // After the first tick the start has gone by, so the task is no longer due now, not even with
    // Post. Due today then depends only on whether it ran.
    c.push_back({"start, later tick", atStart(1, 0, 0), mon, false, true, false, false, 600000});
    c.push_back({"start, later tick, ran today", atStart(0, 1, 0), mon, false, false, false, false, 600000});
    // In system mode the first tick counts as a start only within three minutes of boot. The limit
    // is inclusive, so 180000 ms still passes and 180001 ms does not, with or without Post.
    c.push_back({"start, system, 1 s after boot", atStart(0, 0, 0), mon, true, true, true, true, 1000});
    c.push_back({"start, system, 3 min after boot", atStart(0, 0, 0), mon, true, true, true, true, 180000});
    c.push_back({"start, system, 3 min 1 ms after boot", atStart(1, 0, 0), mon, false, false, true, true, 180001});
    c.push_back({"start, system, 5 min after boot", atStart(0, 0, 0), mon, false, false, true, true, 300000});
    c.push_back({"start, user, 5 min after boot", atStart(0, 0, 0), mon, true, true, true, false, 300000});
    // The uptime is counted in 64 bits: 49.7 days after boot is no new start.
    c.push_back({"start, system, 2^32 ms + 1 min after boot", atStart(0, 0, 0), mon, false, false, true, true,
                 0x100000000ull + 60000});

    // Every N minutes from the last run.
    auto cycled = [](int period, int post, int y, int mo, int d, int h, int mi) {
        TaskRecord t = Cycled(period, post);
        RanAt(t, y, mo, d, h, mi);
        return t;
    };
    // 15 minutes up to midnight and 20 after it make 35, exactly one period.
    c.push_back({"cycle across midnight", cycled(35, 0, 2005, 3, 10, 23, 45), At(2005, 3, 11, 0, 20), true, true});
    c.push_back({"cycle, minute after", cycled(35, 0, 2005, 3, 10, 23, 45), At(2005, 3, 11, 0, 21), false, true});
    // With Post, a full period or more is enough, so 36 minutes of 35 is due while 34 is not.
    // Without it, the elapsed minutes must be a whole multiple of the period, as 70 is of 35.
    c.push_back({"cycle, missed, Post", cycled(35, 1, 2005, 3, 10, 23, 45), At(2005, 3, 11, 0, 21), true, true});
    c.push_back({"cycle, early, Post", cycled(35, 1, 2005, 3, 10, 23, 45), At(2005, 3, 11, 0, 19), false, true});
    c.push_back({"cycle, two periods", cycled(35, 0, 2005, 3, 10, 23, 45), At(2005, 3, 11, 0, 55), true, true});
    // A run in this very minute is not repeated by the first tick of an
    // executive started again within it; on a later tick the minute comes
    // round again only because the clock went back, and the task runs.
    c.push_back({"cycle, ran this minute, first tick", cycled(35, 0, 2005, 3, 11, 0, 20), At(2005, 3, 11, 0, 20), false, true,
                 true});
    c.push_back({"cycle, ran this minute, Post, first tick", cycled(1, 1, 2005, 3, 11, 0, 20), At(2005, 3, 11, 0, 20), false,
                 true, true});
    c.push_back({"cycle, this minute again, later tick", cycled(35, 0, 2005, 3, 11, 0, 20), At(2005, 3, 11, 0, 20), true, true});
    // Going back 35 minutes is still a whole multiple and makes the task due, while 10 minutes
    // back is not. Post does not help while the stamp lies ahead: at 22:01 the distance is -139
    // minutes, and the task waits.
    c.push_back({"cycle, clock back a whole period", cycled(35, 0, 2005, 3, 11, 0, 20), At(2005, 3, 10, 23, 45), true, true});
    c.push_back({"cycle, clock back off the period", cycled(35, 0, 2005, 3, 11, 0, 20), At(2005, 3, 11, 0, 10), false, true});
    c.push_back({"cycle, clock back, Post waits", cycled(35, 1, 2005, 3, 11, 0, 20), At(2005, 3, 10, 22, 1), false, true});
    // The next cases put a month's end between the last run and now. A wrong month length would
    // shift the elapsed time by whole days, and 1440 is not a multiple of 35.
    c.push_back({"cycle, January to February", cycled(30, 0, 2005, 1, 31, 23, 50), At(2005, 2, 1, 0, 20), true, true});
    c.push_back({"cycle, 30-day month end", cycled(35, 0, 2005, 4, 30, 23, 45), At(2005, 5, 1, 0, 20), true, true});
    c.push_back({"cycle, leap February end", cycled(35, 0, 2004, 2, 29, 23, 45), At(2004, 3, 1, 0, 20), true, true});
    c.push_back({"cycle, common February end", cycled(35, 0, 2005, 2, 28, 23, 45), At(2005, 3, 1, 0, 20), true, true});
    c.push_back({"cycle, 2100 February end", cycled(35, 0, 2100, 2, 28, 23, 45), At(2100, 3, 1, 0, 20), true, true});
    c.push_back({"cycle, 2000 February end", cycled(35, 0, 2000, 2, 29, 23, 45), At(2000, 3, 1, 0, 20), true, true});
    c.push_back({"cycle, leap year, later month", cycled(60, 0, 2004, 3, 1, 10, 0), At(2004, 12, 31, 10, 0), true, true});
    // The minutes are counted across the end of the year: New Year makes no
    // cycled task due.
    c.push_back({"cycle, turn of the year, early", cycled(30, 0, 2004, 12, 31, 23, 50), At(2005, 1, 1, 0, 0), false, true});
    // From 23:50 it is 10 minutes to midnight and 30 to 00:20, so only the latter completes the
    // period.
    c.push_back({"cycle, turn of the year", cycled(30, 0, 2004, 12, 31, 23, 50), At(2005, 1, 1, 0, 20), true, true});
    c.push_back({"cycle, turn of the year, off the period", cycled(30, 0, 2004, 12, 31, 23, 50), At(2005, 1, 1, 0, 7), false, true});
    c.push_back({"cycle, turn of the year, Post", cycled(30, 1, 2004, 12, 31, 23, 50), At(2005, 1, 1, 0, 21), true, true});
    // By midnight only 14 hours, or 840 of the 1440 minutes, have passed. A new date alone does
    // not complete a daily cycle.
    c.push_back({"cycle, daily across the year", cycled(1440, 0, 2004, 12, 31, 10, 0), At(2005, 1, 1, 0, 0), false, true});
    c.push_back({"cycle, daily across the year, on time", cycled(1440, 0, 2004, 12, 31, 10, 0), At(2005, 1, 1, 10, 0), true, true});
    // 2004 has 366 days, so 367 full days lie between the two times, a whole multiple of the
    // period.
    c.push_back({"cycle, across a leap year", cycled(1440, 0, 2003, 12, 31, 10, 0), At(2005, 1, 1, 10, 0), true, true});
    // Now is 365 days less 10 minutes before the stamp, which is 525590 minutes and no multiple of
    // 60.
    c.push_back({"cycle, a year back", cycled(60, 0, 2006, 3, 11, 0, 20), At(2005, 3, 11, 0, 30), false, true});
    // Without a last run there is nothing to count from, so the task is due at once.
    c.push_back({"cycle, never run", Cycled(30), At(2005, 3, 7, 13, 7), true, true});
    // A period of zero or less must be caught before any division by it. Such a task is never due
    // now, even with Post, though the day itself still matches.
    c.push_back({"cycle, period 0", cycled(0, 1, 2005, 3, 7, 8, 0), mon, false, true});
    c.push_back({"cycle, period below 0", cycled(-5, 1, 2005, 3, 7, 8, 0), mon, false, true});
    // A month or day outside the calendar makes the whole stamp invalid, and the task is then due
    // at once like one that has never run.
    c.push_back({"cycle, month 13 counts as never run", cycled(35, 0, 2005, 13, 7, 8, 0), mon, true, true});
    c.push_back({"cycle, day 40 counts as never run", cycled(35, 0, 2005, 3, 40, 8, 0), mon, true, true});
    c.push_back({"cycle, month 0 counts as never run", cycled(35, 0, 2005, 0, 7, 8, 0), mon, true, true});
    // 60 minutes are two full periods, so the cycle alone would allow the run. At 07:00 the window
    // has not opened, which blocks this minute but not the day.
    c.push_back({"cycle outside its window", With(cycled(30, 0, 2005, 3, 7, 6, 0), [](TaskRecord& t) {
                     t.ActIntervalBeg = 480; t.ActIntervalEnd = 1020; }), At(2005, 3, 7, 7, 0), false, true});
    // 0x02 is Tuesday and 7 March 2005 is a Monday, so the day filter turns both answers false
    // although the period fits.
    c.push_back({"cycle on an unchosen day", With(cycled(30, 0, 2005, 3, 7, 6, 0), [](TaskRecord& t) { t.Days = 0x02; }),
                 At(2005, 3, 7, 7, 0), false, false});
    return c;
}

TEST(DueTest, EveryRuleDueNowAndDueToday)
{
    CFakeClock clock;
    CClockOverride use(clock);
    for (const DueCase& c : DueCases()) {
        SCOPED_TRACE(testing::Message() << c.what << " at " << c.now.Year << "-" << c.now.Month << "-"
                                        << c.now.Day << " " << c.now.Hour << ":" << c.now.Minute
                                        << (c.firstTick ? " first tick" : "") << (c.systemMode ? " system" : "")
                                        << " uptime " << c.uptime);
        // The uptime is not an argument of the calls below. It reaches them through the installed
        // clock and must be set before each case.
        clock.SetTickCount(c.uptime);
        EXPECT_EQ(IsTaskDueNow(c.now, c.task, c.firstTick, c.systemMode), c.dueNow);
        // IsTaskDueToday may refill the daily count in the record it is given, so it works on a
        // copy and leaves the case unchanged.
        TaskRecord copy = c.task;
        EXPECT_EQ(IsTaskDueToday(c.now, copy, c.firstTick, c.systemMode), c.dueToday);
    }
}

// IsTaskDueToday also restores ExecCnt from ExecDayLimit when the last run lies before today. A
// stamp of today or later keeps the count, so setting the clock back does not hand out extra runs.
// The refill does not depend on the day being chosen.
TEST(DueTest, LoadingRefillsTheDailyCountOnlyBeforeTheFirstRunOfTheDay)
{
    const TimeSnapshot now = At(2005, 3, 7, 12, 0);
    struct Case {
        const char* what;
        int ranDay;        // day of March 2005 of the last run, 0 never
        int days;          // weekdays chosen
        int dayLimit;
        int countBefore;
        int countAfter;
    } cases[] = {
        {"never run", 0, 0x7F, 3, 0, 3},
        {"ran yesterday", 6, 0x7F, 3, 0, 3},
        {"ran today", 7, 0x7F, 3, 1, 1},
        {"unlimited per day", 6, 0x7F, -1, 0, -1},
        {"ran tomorrow (clock set back): the count stays", 8, 0x7F, 3, 1, 1},
        {"not a chosen day: still refilled", 6, 0x02, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskRecord task = Daily(8, 0, 1);
        task.Days = static_cast<int8_t>(c.days);
        task.ExecDayLimit = c.dayLimit;
        task.ExecCnt = c.countBefore;
        if (c.ranDay != 0)
            RanAt(task, 2005, 3, c.ranDay, 8, 0);
        TaskRecord before = task;
        (void)IsTaskDueToday(now, task, false, false);
        EXPECT_EQ(task.ExecCnt, c.countAfter);
        // Putting the old count back removes the one permitted difference, so the byte comparison
        // covers the rest of the record.
        task.ExecCnt = before.ExecCnt;
        EXPECT_EQ(std::memcmp(&task, &before, sizeof(task)), 0) << "only the daily count changes";
    }
}

// A gap between two ticks longer than a minute and shorter than three hours
// is a forward jump of the clock; its minutes of the later tick's day are
// caught up.
TEST(DueTest, FirstSkippedMinuteOfAForwardJump)
{
    struct Case {
        const char* what;
        TimeSnapshot previous;
        TimeSnapshot now;
        // A minute of the later tick's day, or -1 when there is nothing to catch up. From 10:00 to
        // 10:02 the first skipped minute is 10:01, or 601. When midnight lies in the gap it is 0,
        // as minutes of the earlier day are dropped. A gap of 179 minutes is caught up, one of 180
        // is not.
        int first;
    } cases[] = {
        {"next minute", At(2005, 3, 27, 1, 58), At(2005, 3, 27, 1, 59), -1},
        {"same minute", At(2005, 3, 27, 1, 59), At(2005, 3, 27, 1, 59), -1},
        {"spring change", At(2005, 3, 27, 1, 59), At(2005, 3, 27, 3, 0), 120},
        {"two minutes", At(2005, 3, 27, 10, 0), At(2005, 3, 27, 10, 2), 601},
        {"across midnight", At(2005, 3, 26, 23, 59), At(2005, 3, 27, 1, 0), 0},
        {"across the year's end", At(2004, 12, 31, 23, 30), At(2005, 1, 1, 1, 0), 0},
        {"just under three hours", At(2005, 3, 27, 10, 0), At(2005, 3, 27, 12, 59), 601},
        {"three hours", At(2005, 3, 27, 10, 0), At(2005, 3, 27, 13, 0), -1},
        {"a year ahead", At(2005, 3, 27, 10, 0), At(2006, 3, 27, 10, 1), -1},
        {"set back", At(2005, 3, 27, 10, 0), At(2005, 3, 27, 9, 0), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirstSkippedMinute(c.previous, c.now), c.first);
    }
}

// The daily count belongs to the date of the last run.
TEST(DueTest, RunsLeftTodayFollowTheDateOfTheLastRun)
{
    // Late in the evening, so that a stamp at 23:45 is still ahead of now but on the same date.
    // Such a stamp keeps its count, while one dated tomorrow leaves no runs today unless the limit
    // is -1, meaning unlimited.
    const TimeSnapshot now = At(2005, 3, 7, 23, 30);
    struct Case {
        const char* what;
        int ranDay, ranHour;
        int dayLimit, count;
        bool left;
    } cases[] = {
        {"count used", 7, 10, 3, 0, false},
        {"ran earlier today", 7, 10, 3, 2, true},
        {"ran later today (clock set back)", 7, 23, 3, 2, true},
        {"ran tomorrow (clock set back across midnight)", 8, 0, 3, 2, false},
        {"ran tomorrow, no daily limit", 8, 0, -1, -1, true},
        {"never run", 0, 0, 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskRecord task = Cycled(5);
        task.ExecDayLimit = c.dayLimit;
        task.ExecCnt = c.count;
        if (c.ranDay != 0)
            RanAt(task, 2005, 3, c.ranDay, c.ranHour, 45);
        EXPECT_EQ(HasRunsLeftToday(now, task), c.left);
    }
}

TEST(IsLastDayOfMonthTest, GregorianMonthEnds)
{
    struct Case {
        int day, month, year;
        bool last;
    } cases[] = {
        {31, 1, 2005, true},  {30, 1, 2005, false}, {28, 2, 2005, true},  {29, 2, 2005, false},
        {28, 2, 2004, false}, {29, 2, 2004, true},  {29, 2, 2000, true},  {28, 2, 2100, true},
        {29, 2, 2100, false}, {31, 3, 2005, true},  {30, 4, 2005, true},  {31, 5, 2005, true},
        {30, 6, 2005, true},  {31, 7, 2005, true},  {31, 8, 2005, true},  {30, 9, 2005, true},
        {31, 10, 2005, true}, {30, 11, 2005, true}, {31, 12, 2005, true}, {30, 12, 2005, false},
        {31, 4, 2005, false}, {31, 0, 2005, false}, {31, 13, 2005, false},
    };
    // A day past the end of its month, such as 31 April, is not the last day, and months 0 and 13
    // give false instead of reading outside a table of lengths.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
        EXPECT_EQ(IsLastDayOfMonth(c.day, c.month, c.year), c.last);
    }
}

TEST(ExpandDayListTest, WritesOutRangesInBothDirections)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"07", "07"},
        {"01,15", "01,15"},
        {"01,15,20-25", "01,15,20,21,22,23,24,25"},
        {"25-20", "25,21,22,23,24,20"},
        {"20-21", "20,21"},
        {"05-05,07", "05,05,07"},
        {"01-03,10-12", "01,02,03,10,11,12"},
        {"01-31", "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,"
                  "26,27,28,29,30,31"},
    };
    // The two ends of a range stay where they were written and the days between are filled in
    // upwards, so 25-20 gives 25,21,22,23,24,20. A range of one day writes that day twice. Readers
    // of the list may rely on which days it holds but not on their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        char out[kExpandedDayListSize];
        std::memset(out, 'X', sizeof(out));
        EXPECT_STREQ(ExpandDayList(c.in, out, sizeof(out)), c.out);
    }
}

TEST(ExpandDayListTest, NeverWritesBeyondItsLimit)
{
    const char* inputs[] = {"01-31,01-31,01-31", "31-01,31-01", "01-99", "00-99,00-99",
                            "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,"
                            "22,23,24,25,26,27,28,29,30"};
    for (const char* in : inputs) {
        SCOPED_TRACE(in);
        char out[kExpandedDayListSize + 20];
        std::memset(out, 'X', sizeof(out));
        // The size passed is 20 bytes more than kExpandedDayListSize, yet the output must still
        // stop at that constant. The extra room keeps the marker just behind it inside the array.
        ExpandDayList(in, out, sizeof(out));
        EXPECT_LE(std::strlen(out), kExpandedDayListSize - 1);
        EXPECT_EQ(out[kExpandedDayListSize], 'X');

        char small[10];
        std::memset(small, 'X', sizeof(small));
        // The limit given is 8 of the 10 bytes, which leaves two markers behind it. At most 7
        // characters fit, as the terminator takes the eighth byte.
        ExpandDayList(in, small, 8);
        EXPECT_LE(std::strlen(small), 7u);
        EXPECT_EQ(small[8], 'X');
        EXPECT_EQ(small[9], 'X');
    }
}

TEST(DueTest, DayListWithoutTerminatorIsReadWithinItsField)
{
    TaskRecord task = OnDays(0, "", 0);
    // Read in pairs the field says day 11 and nothing else, so the 11th must match and the 12th
    // must not.
    std::memset(task.DaysOfMonth, '1', sizeof(task.DaysOfMonth));  // "1111...", no terminator
    // Being nonzero, this byte does not end the string either, so a reader that waits for a
    // terminator would run on into the following fields.
    task.Active = 1;  // the byte after the field
    EXPECT_TRUE(IsTaskDueNow(At(2005, 3, 11, 9, 0), task, false, false));
    EXPECT_FALSE(IsTaskDueNow(At(2005, 3, 12, 9, 0), task, false, false));
}

}  // namespace
