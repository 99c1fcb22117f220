/*
 * Turns a task record into the words shown in the list and its tool tip, and orders two records
 * for sorting. TaskCellText picks one helper per column, and the helpers join numeric fields with
 * words from the string table. CompareTasks works on the stored fields rather than the cell texts,
 * so the order does not change with the language or the clock format. Times are minutes, and in
 * the Time field of a task that is not periodic the hours 25 and 26 are codes: every hour at a
 * given minute, and at startup or logon.
 */
#include "TaskListTexts.h"

#include "TaskListRes.h"

#include "BitMasks.h"

#include "DateMacros.h"
#include "TerminalText.h"

#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Declared apart from its definition to carry the attribute, with which the compiler checks the
// arguments against the format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    char text[128];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (length < 0)
        return std::string();
    // vsnprintf returns the length the full text would have had, so a longer text is cut to the
    // 127 characters really stored.
    return std::string(text, static_cast<size_t>(length) < sizeof(text) ? static_cast<size_t>(length)
                                                                         : sizeof(text) - 1);
}

// A text field of the record up to its terminator, never past the field.
template <size_t N>
std::string Field(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

template <size_t N>
int CompareFields(const char (&a)[N], const char (&b)[N])
{
    // Stops at N characters, so a field filled to its last byte without a terminator is not
    // overrun. Upper and lower case count as different.
    return std::strncmp(a, b, N);
}

// Completes the "%2d" formats: 9:05 is printed as " 9: 5" and becomes "09:05". It changes every
// blank, so call it before adding text whose blanks must stay.
void BlanksToZeros(std::string& text)
{
    for (char& c : text)
        if (c == ' ')
            c = '0';
}

int Sign(int64_t value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

std::string DateCell(const TaskRecord& task)
{
    // Used when the string table has no text for a day. Bit 0 is Monday: Days = 5 with days of
    // month "15" gives "MoWe, 15".
    static const char* const kWeekdays[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    std::string text;
    for (int day = 0; day < 7; ++day)
        if (task.Days & (1 << day)) {
            const std::string name = LoadTerminalText(IDS_WEEKDAY_FIRST + day);
            text += name.empty() ? std::string(kWeekdays[day]) : name;
        }
    text += ", ";
    text += Field(task.DaysOfMonth);
    return text;
}

std::string MonthCell(const TaskRecord& task)
{
    // No month and all twelve bits (4095) both read as every month; CompareTasks treats them as
    // equal too.
    if (task.Months == 0 || task.Months == 4095)
        return LoadTerminalText(IDS_TASKLIST_EVERY);
    std::string text;
    for (int month = 0; month < 12; ++month)
        if (task.Months & (1 << month)) {
            text += LoadTerminalText(IDS_MONTH_FIRST + month);
            text += ' ';
        }
    return text;
}

std::string TimeCell(const TaskRecord& task, const TaskTextOptions& options)
{
    // For a periodic task this is the length of the period, otherwise a time of day or one of the
    // codes 25 and 26. 1515 minutes, not periodic, is hour 25 and minute 15, shown as "**:15".
    int hour = task.Time / 60;
    const int minute = task.Time % 60;
    if (hour == 26 && task.Cycled == 0) {
        std::string text = LoadTerminalText(options.systemSchedule ? IDS_TIME_SYSTEM_STARTUP
                                                                   : IDS_TIME_USER_LOGON);
        if (task.Post == 1)
            text += '+';
        return text;
    }
    // Periods and the hourly code are not clock times, so they get neither the 12-hour conversion
    // nor AM/PM.
    const bool timeOfDay = task.Cycled == 0 && hour != 25;
    int pm = 0;
    if (timeOfDay && options.amPm)
        hour = Hour24To12(hour, &pm, true);
    std::string text = hour == 25 && task.Cycled == 0 ? Format("**:%2d", minute)
                                                      : Format("%2d:%2d", hour, minute);
    if (timeOfDay && options.amPm)
        text += pm ? "PM" : "AM";
    BlanksToZeros(text);
    if (task.Post == 1)
        text += '+';
    // Marks a periodic task: a period of 90 minutes shows as "01:30!", which tells it from a task
    // run at 01:30.
    if (task.Cycled == 1)
        text += '!';
    return text;
}

std::string IntervalCell(const TaskRecord& task, const TaskTextOptions& options)
{
    int beginHour = task.ActIntervalBeg / 60;
    int endHour = task.ActIntervalEnd / 60;
    const char* beginSuffix = "";
    const char* endSuffix = "";
    if (options.amPm) {
        int pm = 0;
        beginHour = Hour24To12(beginHour, &pm, true);
        // The suffix must be taken before the next conversion, which reuses pm for the end hour.
        beginSuffix = pm ? "PM" : "AM";
        endHour = Hour24To12(endHour, &pm, true);
        endSuffix = pm ? "PM" : "AM";
    }
    // Begin 540 and end 1080 give "09:00-18:00" on the 24-hour clock.
    std::string text = Format("%2d:%2d%s-%2d:%2d%s", beginHour, task.ActIntervalBeg % 60, beginSuffix,
                              endHour, task.ActIntervalEnd % 60, endSuffix);
    BlanksToZeros(text);
    if (task.InvActInterval != 0)
        text += '!';
    return text;
}

std::string CommandCell(const TaskRecord& task)
{
    std::string text;
    switch (task.Type) {
    case TaskDocument: text = LoadTerminalText(IDS_PREFIX_DOCUMENT); break;
    case TaskMessage: text = LoadTerminalText(IDS_PREFIX_MESSAGE); break;
    case TaskShutDown: text = LoadTerminalText(IDS_PREFIX_SHUTDOWN); break;
    // Other types, applications among them, show the command without a prefix.
    default: break;
    }
    return text + Field(task.Command);
}

std::string LastRunCell(const TaskRecord& task, const TaskTextOptions& options)
{
    const TaskLastRun& run = task.LRun;
    // Years count from 1900, so a value below 80 cannot be a real run; a zeroed record lands here
    // and gets an empty cell.
    if (run.Year < 80)
        return std::string();
    int hour = run.Hour;
    const char* suffix = "";
    if (options.amPm) {
        int pm = 0;
        hour = Hour24To12(hour, &pm, true);
        suffix = pm ? "PM" : "AM";
    }
    // 124 becomes 2024. The unsigned casts match the %u formats below.
    const unsigned year = static_cast<unsigned>(run.Year + 1900);
    const unsigned month = static_cast<unsigned>(run.Month);
    const unsigned day = static_cast<unsigned>(run.Day);
    const unsigned h = static_cast<unsigned>(hour);
    const unsigned minute = static_cast<unsigned>(run.Minute);
    switch (options.dateOrder) {
    case kDateOrderMDY: return Format("%02u.%02u.%04u %02u:%02u%s", month, day, year, h, minute, suffix);
    case kDateOrderDMY: return Format("%02u.%02u.%04u %02u:%02u%s", day, month, year, h, minute, suffix);
    case kDateOrderYMD: return Format("%04u.%02u.%02u %02u:%02u%s", year, month, day, h, minute, suffix);
    default: return std::string();
    }
}

}  // namespace

std::string TaskCellText(const TaskRecord& task, int column, const TaskTextOptions& options)
{
    switch (column) {
    case TaskColumnDate: return DateCell(task);
    case TaskColumnMonth: return MonthCell(task);
    case TaskColumnTime: return TimeCell(task, options);
    case TaskColumnInterval: return IntervalCell(task, options);
    case TaskColumnCommand: return CommandCell(task);
    case TaskColumnStartUp: return Field(task.StartUp);
    case TaskColumnLastRun: return LastRunCell(task, options);
    default: return std::string();
    }
}

std::string TaskInfoTip(const TaskRecord& task, const TaskTextOptions& options)
{
    std::string tip = "\"" + Field(task.Name) + LoadTerminalText(IDS_TIP_TASK);
    // Same reading of Time as in TimeCell. A non-periodic hour outside 0 to 23, 25 and 26 adds no
    // schedule words.
    const int hour = task.Time / 60;
    const int minute = task.Time % 60;
    if (task.Cycled == 1) {
        tip += LoadTerminalText(IDS_TIP_PERIODIC);
        // A period under one hour names the minutes alone: 45 gives no hours part, 90 gives 1 and
        // 30.
        if (hour > 0)
            tip += Format("%d ", hour) + LoadTerminalText(IDS_TIP_HOURS);
        tip += Format("%d ", minute) + LoadTerminalText(IDS_TIP_MINUTES);
    } else if (task.Cycled == 0) {
        if (hour == 25) {
            tip += LoadTerminalText(IDS_TIP_HOURLY) + Format("%d ", minute) +
                   LoadTerminalText(IDS_TIP_MINUTE_OF_HOUR);
        } else if (hour == 26) {
            tip += LoadTerminalText(IDS_TIP_AT_START);
            tip += LoadTerminalText(options.systemSchedule ? IDS_TIP_SYSTEM_STARTUP
                                                           : IDS_TIP_USER_LOGON);
        } else if (hour >= 0 && hour <= 23) {
            tip += LoadTerminalText(IDS_TIP_AT_TIME);
            if (options.amPm) {
                int pm = 0;
                const int shown = Hour24To12(hour, &pm, true);
                tip += Format(pm ? "%02d:%02dPM" : "%02d:%02dAM", shown, minute);
            } else {
                tip += Format("%02d:%02d", hour, minute);
            }
        }
    }
    tip += ".\n";
    tip += LoadTerminalText(task.Active ? IDS_TIP_ACTIVE : IDS_TIP_INACTIVE);
    tip += ' ';
    const TaskLastRun& run = task.LRun;
    if (run.Year >= 80) {
        tip += LoadTerminalText(IDS_TIP_LAST_RUN);
        // This date is day first on a 24-hour clock whatever the options say; the cell from
        // LastRunCell follows them.
        tip += Format("%02d:%02d %02d.%02d.%04d", run.Hour, run.Minute, run.Day, run.Month, run.Year + 1900);
    } else {
        tip += LoadTerminalText(IDS_TIP_NEVER_RUN);
    }
    return tip;
}

int CompareTasks(const TaskRecord& a, const TaskRecord& b, int sortCode)
{
    // Code 10 is column 2 descending. A code outside 0 to 15 keeps direction 1 and matches no case
    // below, so it sorts by name ascending.
    const int direction = sortCode >= kSortDescending && sortCode < 2 * kSortDescending ? -1 : 1;
    const int column = direction < 0 ? sortCode - kSortDescending : sortCode;
    int result = 0;
    switch (column) {
    case TaskColumnDate:
        // The day-of-month text decides just when the weekdays are equal. The casts keep a set top
        // bit from spreading when the signed byte is widened.
        if (a.Days != b.Days)
            result = CompareBitMasks(static_cast<uint8_t>(a.Days), static_cast<uint8_t>(b.Days));
        else
            result = Sign(CompareFields(a.DaysOfMonth, b.DaysOfMonth));
        break;
    case TaskColumnMonth: {
        const unsigned monthsA = a.Months == 0 ? 4095u : static_cast<unsigned>(a.Months);
        const unsigned monthsB = b.Months == 0 ? 4095u : static_cast<unsigned>(b.Months);
        result = CompareBitMasks(monthsA, monthsB);
        break;
    }
    case TaskColumnTime: {
        // The 2000 puts periodic tasks first: a period of 90 sorts as 90, a daily run at 00:00 as
        // 2000. It exceeds the largest coded time, 26 * 60 + 59 = 1619, so shorter periods stay
        // ahead of all the others.
        const int64_t timeA = static_cast<int64_t>(a.Time) + (a.Cycled ? 0 : 2000);
        const int64_t timeB = static_cast<int64_t>(b.Time) + (b.Cycled ? 0 : 2000);
        result = Sign(timeA - timeB);
        break;
    }
    case TaskColumnInterval: {
        // Sorts by the length of the interval, not its start; the wider type keeps the subtraction
        // from overflowing.
        const int64_t lengthA = static_cast<int64_t>(a.ActIntervalEnd) - a.ActIntervalBeg;
        const int64_t lengthB = static_cast<int64_t>(b.ActIntervalEnd) - b.ActIntervalBeg;
        result = Sign(lengthA - lengthB);
        break;
    }
    case TaskColumnCommand: result = Sign(CompareFields(a.Command, b.Command)); break;
    case TaskColumnStartUp: result = Sign(CompareFields(a.StartUp, b.StartUp)); break;
    case TaskColumnLastRun: {
        const TaskLastRun& x = a.LRun;
        const TaskLastRun& y = b.LRun;
        // Compares year, month, day and then minute of the day, going on only while the earlier
        // parts are equal. Tasks without a run, with year 0, come first in ascending order.
        int64_t difference = static_cast<int64_t>(x.Year) - y.Year;
        if (difference == 0)
            difference = x.Month - y.Month;
        if (difference == 0)
            difference = x.Day - y.Day;
        if (difference == 0)
            difference = (x.Hour - y.Hour) * 60 + (x.Minute - y.Minute);
        result = Sign(difference);
        break;
    }
    default: result = Sign(CompareFields(a.Name, b.Name)); break;
    }
    // Reversing the sign leaves 0 as it is, so equal keys stay equal in descending order.
    return direction * result;
}
