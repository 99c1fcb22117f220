// Whether a task belongs in today's list and whether it is due in the minute
// of a snapshot. The tests are pure: they read the record and the snapshot
// (and, for tasks that run at start, the clock's uptime) and allocate nothing.
#pragma once

#include "TaskRecord.h"
#include "TimeSnapshot.h"

#include <cstddef>

// Room for an expanded day list: at most 99 characters and the terminator.
constexpr size_t kExpandedDayListSize = 100;

// How long after the computer's start a task of the System Schedule that runs
// at start may still run.
constexpr ULONGLONG kStartupWindowMs = 180000;

// True when the task is due in the snapshot's minute. firstTick: the first
// minute tick after the executive started; systemMode: the System Schedule.
[[nodiscard]] bool IsTaskDueNow(const TimeSnapshot& now, const TaskRecord& task, bool firstTick,
                                bool systemMode);

// True when the task can still run today and so belongs in the due-today list.
// A task that has not run today gets its runs-left-today count refilled from
// its daily limit here.
[[nodiscard]] bool IsTaskDueToday(const TimeSnapshot& now, TaskRecord& task, bool firstTick,
                                  bool systemMode);

// True when a task that runs at start may run now.
[[nodiscard]] bool IsInStartupWindow(const TimeSnapshot& now, const TaskRecord& task,
                                     bool systemMode);

// True when a task repeated every Time minutes is due in the snapshot's minute.
// firstTick: the first minute tick after the executive started.
[[nodiscard]] bool IsCycleDue(const TimeSnapshot& now, const TaskRecord& task, bool firstTick);

// A forward jump of the clock shorter than this many minutes between two
// ticks has its skipped daily minutes caught up.
constexpr int kCatchUpLimitMinutes = 180;

// The first minute of now's day that the clock skipped since the previous
// tick, when it jumped forward by less than three hours; -1 when it skipped
// nothing (or jumped further, or back).
[[nodiscard]] int FirstSkippedMinute(const TimeSnapshot& previous, const TimeSnapshot& now);

// True when a daily task's minute lies among the minutes of today the clock
// skipped before now (from skippedFrom, a minute of the day, up to now) and
// the task has not run today: it runs at the first tick after the jump.
// skippedFrom below 0: nothing was skipped.
[[nodiscard]] bool IsSkippedTimeDue(const TimeSnapshot& now, const TaskRecord& task,
                                    int skippedFrom);

// True when the task's daily count allows a run now. The count belongs to the
// date of the last run: a run stamped on a later date (the clock was set back
// across midnight) leaves none for today when the task has a daily limit.
[[nodiscard]] bool HasRunsLeftToday(const TimeSnapshot& now, const TaskRecord& task);

// True when day is the last day of its month (Gregorian leap years).
[[nodiscard]] bool IsLastDayOfMonth(int day, int month, int year);

// Writes a days-of-month list with every range spelt out ("20-23" gives
// "20,21,22,23"). The output holds at most 99 characters (less when
// outputSize is smaller) and is always terminated. Returns output.
char* ExpandDayList(const char* daysOfMonth, char* output, size_t outputSize);
