#include "DueTests.h"

#include "Clock.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kKindHourly = kTimeHourlyBase / 60;  // 25
constexpr int kKindAtStart = kTimeAtStart / 60;    // 26
constexpr size_t kMaxExpandedLength = kExpandedDayListSize - 1;

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A stamp whose day or month lies outside its range is read as "never run",
// so nothing is ever indexed by it.
bool HasLastRun(const TaskRecord& task)
{
    return task.LRun.Day >= 1 && task.LRun.Day <= 31 && task.LRun.Month >= 1 &&
           task.LRun.Month <= 12;
}

// Days from 1 January 1900 to a date of the Gregorian calendar.
int64_t DayNumber(int64_t year, int month, int day)
{
    static const int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int64_t y = year - 1;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 - 693595;  // 693595: days before 1900
    days += kDaysBeforeMonth[month - 1] + day - 1;
    if (month > 2 && IsLeapYear(static_cast<int>(year)))
        days += 1;
    return days;
}

// Minutes from the start of 1900 to a minute of a valid date, so that two
// minutes of different years are counted across the year's end.
int64_t MinuteNumber(int64_t year, int month, int day, int hour, int minute)
{
    return DayNumber(year, month, day) * 1440 + static_cast<int64_t>(hour) * 60 + minute;
}

int64_t NowMinute(const TimeSnapshot& now)
{
    return MinuteNumber(now.Year, now.Month, now.Day, now.Hour, now.Minute);
}

int64_t LastRunMinute(const TaskRecord& task)
{
    return MinuteNumber(static_cast<int64_t>(task.LRun.Year) + 1900, task.LRun.Month,
                        task.LRun.Day, task.LRun.Hour, task.LRun.Minute);
}

bool LastRunOnDate(const TimeSnapshot& now, const TaskRecord& task)
{
    return HasLastRun(task) && task.LRun.Day == now.Day && task.LRun.Month == now.Month &&
           static_cast<int64_t>(task.LRun.Year) + 1900 == now.Year;
}

// A stamp later than the tick's minute: the clock was set back since the run.
bool LastRunIsLater(const TimeSnapshot& now, const TaskRecord& task)
{
    if (!HasLastRun(task) || now.Month < 1 || now.Month > 12)
        return false;
    return LastRunMinute(task) > NowMinute(now);
}

// A run stamped later than now counts as a run today, so a clock set back
// does not run a task a second time.
bool HasRunToday(const TimeSnapshot& now, const TaskRecord& task)
{
    return LastRunOnDate(now, task) || LastRunIsLater(now, task);
}

bool HasRunThisHour(const TimeSnapshot& now, const TaskRecord& task)
{
    return (LastRunOnDate(now, task) && task.LRun.Hour == now.Hour) ||
           LastRunIsLater(now, task);
}

// Time / 60 for a task that is not cycled: 25 every hour, 26 at start.
int TaskKind(const TaskRecord& task)
{
    return task.Time / 60;
}

// Does the two-character day text occur in the expanded list of the task's
// days of the month? The field is copied first so that a record without a
// terminator in it is still read only within the field.
bool DayListHolds(const TaskRecord& task, int day)
{
    if (task.DaysOfMonth[0] == '\0')
        return false;
    char days[sizeof(task.DaysOfMonth) + 1];
    std::memcpy(days, task.DaysOfMonth, sizeof(task.DaysOfMonth));
    days[sizeof(task.DaysOfMonth)] = '\0';
    char expanded[kExpandedDayListSize];
    ExpandDayList(days, expanded, sizeof(expanded));
    char dayText[16];
    std::snprintf(dayText, sizeof(dayText), "%02d", day);
    return std::strstr(expanded, dayText) != nullptr;
}

// Active, in one of the chosen months, and on a chosen weekday, a chosen day
// of the month, or the last day of the month when that counts.
bool PassesDayFilter(const TimeSnapshot& now, const TaskRecord& task)
{
    if (task.Active == 0)
        return false;
    if (task.Months != 0) {
        if (now.Month < 1 || now.Month > 12)
            return false;
        if ((static_cast<uint32_t>(task.Months) & (1u << (now.Month - 1))) == 0)
            return false;
    }
    if (now.Weekday >= 1 && now.Weekday <= 7 &&
        (static_cast<uint8_t>(task.Days) & (1u << (now.Weekday - 1))) != 0)
        return true;
    if (DayListHolds(task, now.Day))
        return true;
    return task.LastDOM != 0 && IsLastDayOfMonth(now.Day, now.Month, now.Year);
}

bool IsInActivityWindow(const TimeSnapshot& now, const TaskRecord& task)
{
    const int minute = now.Hour * 60 + now.Minute;
    const int beg = task.ActIntervalBeg;
    const int end = task.ActIntervalEnd;
    if (task.InvActInterval == 0)
        return beg <= minute && minute <= end;
    return !(beg < minute && minute < end);
}

// Appends text when it fits whole within the expanded list's limit.
bool Append(char* output, size_t limit, size_t* length, const char* text)
{
    const size_t n = std::strlen(text);
    if (*length + n > limit)
        return false;
    std::memcpy(output + *length, text, n);
    *length += n;
    output[*length] = '\0';
    return true;
}

// The decimal number at the start of text[0..count), ending at the first
// character that is no digit.
int ParseDayNumber(const char* text, size_t count)
{
    int value = 0;
    for (size_t i = 0; i < count && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

// The first day of a month after its last day, worked out for the months that
// have one; any other month has no last day.
bool IsLastDayOfMonth(int day, int month, int year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return day == 31;
    case 4: case 6: case 9: case 11:
        return day == 30;
    case 2:
        return day == (IsLeapYear(year) ? 29 : 28);
    default:
        return false;
    }
}

// Copies the list character by character; at a hyphen the days strictly
// between the two ends (taken from up to two characters either side, and put
// in order when written backwards) are inserted, followed by a comma, and
// copying goes on after the hyphen so the closing number follows as written.
// A range with equal ends inserts nothing but the comma, so the list goes on.
// Nothing is appended past the limit, so the output never overruns.
char* ExpandDayList(const char* daysOfMonth, char* output, size_t outputSize)
{
    if (outputSize == 0)
        return output;
    output[0] = '\0';
    const size_t limit = outputSize - 1 < kMaxExpandedLength ? outputSize - 1 : kMaxExpandedLength;
    size_t length = 0;
    const size_t inputLength = std::strlen(daysOfMonth);
    for (size_t i = 0; i < inputLength; ++i) {
        const char c = daysOfMonth[i];
        if (c != '-') {
            const char one[2] = {c, '\0'};
            if (!Append(output, limit, &length, one))
                break;
            continue;
        }
        const size_t beforeStart = i >= 2 ? i - 2 : 0;
        int a = ParseDayNumber(daysOfMonth + beforeStart, i - beforeStart);
        const size_t afterCount = inputLength - (i + 1) < 2 ? inputLength - (i + 1) : 2;
        int b = ParseDayNumber(daysOfMonth + i + 1, afterCount);
        if (b < a) {
            const int t = a;
            a = b;
            b = t;
        }
        bool full = false;
        for (int day = a + 1; day < b && !full; ++day) {
            char item[8];
            std::snprintf(item, sizeof(item), ",%02d", day);
            full = !Append(output, limit, &length, item);
        }
        if (full || !Append(output, limit, &length, ","))
            break;
    }
    return output;
}

// A task that runs at start: in the System Schedule only within the first
// minutes after the computer started; then at every start when Post or a
// reset request says so, else once a day.
bool IsInStartupWindow(const TimeSnapshot& now, const TaskRecord& task, bool systemMode)
{
    if (systemMode && CurrentClock().GetTickCount64() > kStartupWindowMs)
        return false;
    if (task.Post != 0 || task.ResetRequest != 0)
        return true;
    return !HasRunToday(now, task);
}

// Due on every whole multiple of the period counted from the last run, or
// later when a run was missed and Post is set. The minutes are counted across
// the ends of years, and also backwards when the clock was set back, so a
// task keeps its rhythm. A task that never ran is due at once; a period of 0
// or below never makes it due. On the first tick after the executive started,
// a last run in this very minute is not repeated (the executive was started
// again within the minute of the run).
bool IsCycleDue(const TimeSnapshot& now, const TaskRecord& task, bool firstTick)
{
    const int64_t period = task.Time;
    if (period <= 0)
        return false;
    if (!HasLastRun(task))
        return true;
    if (now.Month < 1 || now.Month > 12)
        return false;
    const int64_t last = LastRunMinute(task);
    const int64_t cur = NowMinute(now);
    const int64_t d = cur - last;
    if (d == 0 && firstTick)
        return false;
    if (d % period == 0)
        return true;
    return cur > last + period && task.Post != 0;
}

// A daily task whose minute the clock skipped when it jumped forward (the
// start of daylight saving time) runs at the first tick after the jump, once.
bool IsSkippedTimeDue(const TimeSnapshot& now, const TaskRecord& task, int skippedFrom)
{
    if (skippedFrom < 0 || task.Cycled != 0 || task.Time < 0 || task.Time >= 1440)
        return false;
    const int minuteOfDay = now.Hour * 60 + now.Minute;
    if (task.Time < skippedFrom || task.Time >= minuteOfDay)
        return false;
    if (!PassesDayFilter(now, task) || !IsInActivityWindow(now, task))
        return false;
    return !HasRunToday(now, task) || task.ResetRequest != 0;
}

// Ticks come once a minute; a longer gap under three hours is a forward
// jump of the clock whose minutes of today are caught up. Anything longer (a
// computer asleep for hours) leaves missed runs to Post.
int FirstSkippedMinute(const TimeSnapshot& previous, const TimeSnapshot& now)
{
    if (previous.Month < 1 || previous.Month > 12 || now.Month < 1 || now.Month > 12)
        return -1;
    const int64_t gap = NowMinute(now) - NowMinute(previous);
    if (gap <= 1 || gap >= kCatchUpLimitMinutes)
        return -1;
    const bool sameDate =
        previous.Day == now.Day && previous.Month == now.Month && previous.Year == now.Year;
    return sameDate ? previous.Hour * 60 + previous.Minute + 1 : 0;
}

// The daily count belongs to the date of the last run. When that date is
// still to come (the clock was set back across midnight), the runs of today
// are not known, so none is left that the limit could allow.
bool HasRunsLeftToday(const TimeSnapshot& now, const TaskRecord& task)
{
    if (task.ExecCnt == 0)
        return false;
    if (task.ExecDayLimit < 0 || !LastRunIsLater(now, task))
        return true;
    return LastRunOnDate(now, task);
}

// The rules in their order: days, activity window, start, cycle, every hour,
// then the daily time.
bool IsTaskDueNow(const TimeSnapshot& now, const TaskRecord& task, bool firstTick, bool systemMode)
{
    if (!PassesDayFilter(now, task))
        return false;
    if (!IsInActivityWindow(now, task))
        return false;
    const int kind = TaskKind(task);
    if (task.Cycled == 0 && kind == kKindAtStart && firstTick)
        return IsInStartupWindow(now, task, systemMode);
    if (task.Cycled == 1)
        return IsCycleDue(now, task, firstTick);
    if (task.Cycled == 0 && kind == kKindHourly && !HasRunThisHour(now, task)) {
        const int minute = task.Time % 60;
        if (now.Minute == minute || (task.Post != 0 && now.Minute > minute))
            return true;
    }
    if (HasRunToday(now, task) && task.ResetRequest == 0)
        return false;
    const int minuteOfDay = now.Hour * 60 + now.Minute;
    return minuteOfDay == task.Time || (minuteOfDay > task.Time && task.Post != 0);
}

// Refills the daily count on the task's first load of a day (a run stamped
// later than now counts as a run today and keeps its count), then keeps the
// task when it passes the day filter and can still run today.
bool IsTaskDueToday(const TimeSnapshot& now, TaskRecord& task, bool firstTick, bool systemMode)
{
    const bool runToday = HasRunToday(now, task);
    if (!runToday)
        task.ExecCnt = task.ExecDayLimit;
    if (!PassesDayFilter(now, task))
        return false;
    const int kind = TaskKind(task);
    if (task.Cycled == 0 && kind == kKindAtStart && firstTick)
        return IsInStartupWindow(now, task, systemMode);
    return task.Cycled == 1 || (task.Cycled == 0 && kind == kKindHourly) || !runToday ||
           task.ResetRequest != 0;
}
