#include "ScheduleRules.h"

#include "DateMacros.h"
#include "DaysOfMonth.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kEveryHour = kTimeHourlyBase / 60;  // 25
constexpr int kAtStartHour = kTimeAtStart / 60;   // 26
constexpr int kWholeDayEnd = 24 * 60 - 1;

std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// An edit's number: the leading decimal digits (with a sign), 0 for none.
int EditNumber(const std::string& text)
{
    return std::atoi(text.c_str());
}

bool IsDaysOfMonthChar(char c)
{
    return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == ';' || c == ' ';
}

// Day numbers 0 to 31, written with at most two digits.
bool DayNumbersValid(const char* text)
{
    int run = 0;
    char first = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') {
            run = 0;
            continue;
        }
        ++run;
        if (run == 1) {
            first = *p;
            if (first > '3')
                return false;
        } else if (run == 2) {
            if (first == '3' && *p > '1')
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// The activity window lets the task run at minute: inside the window, or
// outside it when the window is inverted.
bool IntervalAllows(const TaskRecord& task, int minute)
{
    bool inside = minute >= task.ActIntervalBeg && minute <= task.ActIntervalEnd;
    return task.InvActInterval ? !inside : inside;
}

}  // namespace

ScheduleRuleResult ApplyScheduleRules(const ScheduleEntry& entry, const ScheduleRuleContext& context,
                                      ScheduleRuleQuestions& questions, TaskRecord& task)
{
    auto refuse = [&](UINT id) {
        questions.Refuse(id);
        return ScheduleRuleResult::Refused;
    };

    task.Days = (int8_t)(entry.days & 0x7F);
    task.Post = entry.post ? 1 : 0;
    task.Cycled = entry.mode == kScheduleCycled ? 1 : 0;
    task.LastDOM = entry.lastDay ? 1 : 0;
    std::string days = Trimmed(entry.daysOfMonth.substr(0, sizeof(task.DaysOfMonth) - 1));
    std::snprintf(task.DaysOfMonth, sizeof(task.DaysOfMonth), "%s", days.c_str());

    // "*" means every hour, but only for a task at a time of day; a typed 25
    // or 26 would reach the special hours, so it is made invalid.
    std::string hourText = Trimmed(entry.hour.substr(0, 2));
    int hour;
    if ((hourText == "*" || hourText == "**") && !task.Cycled) {
        hour = kEveryHour;
    } else {
        hour = EditNumber(hourText);
        if (!task.Cycled && (hour == kEveryHour || hour == kAtStartHour))
            hour = 27;
    }
    if (entry.mode == kScheduleAtStartup)
        hour = kAtStartHour;
    if (!task.Cycled && hour != kEveryHour && hour != kAtStartHour)
        hour = Hour12To24(hour, entry.pm ? 1 : 0, context.amPm);
    if (hour < 0 || (hour > 23 && hour != kEveryHour && hour != kAtStartHour && !task.Cycled))
        return refuse(kScheduleInvalidTime);

    // The start-up mode hides the time edits: whatever they hold is no time.
    int minute = entry.mode == kScheduleAtStartup ? 0 : EditNumber(entry.minute.substr(0, 2));
    task.Time = hour * 60 + minute;
    if (minute > 59 || minute < 0)
        return refuse(kScheduleInvalidTime);

    // A normal form that does not fit the field is refused, never emptied.
    if (!NormalizeDaysOfMonth(task.DaysOfMonth, sizeof(task.DaysOfMonth)))
        return refuse(kScheduleInvalidDay);
    for (const char* p = task.DaysOfMonth; *p; ++p)
        if (!IsDaysOfMonthChar(*p))
            return refuse(kScheduleInvalidDayChar);
    if (task.Days == 0 && task.DaysOfMonth[0] == 0 && !task.LastDOM)
        return refuse(kScheduleNoDay);
    char* out = task.DaysOfMonth;
    for (const char* p = task.DaysOfMonth; *p; ++p)
        if (*p != ' ')
            *out++ = *p;
    *out = 0;
    if (!DayNumbersValid(task.DaysOfMonth))
        return refuse(kScheduleInvalidDay);

    if (!task.Cycled && hour != kEveryHour && hour != kAtStartHour && !IntervalAllows(task, task.Time)) {
        if (!questions.AskFullDayInterval())
            return ScheduleRuleResult::Declined;
        task.ActIntervalBeg = 0;
        task.ActIntervalEnd = kWholeDayEnd;
        task.InvActInterval = 0;
    }
    if (task.Cycled && task.Time == 0)
        return refuse(kScheduleZeroCycle);

    // Year 1900: the executives count the task as not yet run.
    task.LRun.Year = 0;
    task.Months = entry.months & 0xFFF;
    return ScheduleRuleResult::Accepted;
}

ScheduleTimeView ViewScheduleTime(const TaskRecord& task, bool amPm)
{
    ScheduleTimeView view;
    int hour = task.Time / 60;
    int minute = task.Time % 60;
    if (!task.Cycled && hour != kEveryHour && hour != kAtStartHour) {
        int pm = 0;
        hour = Hour24To12(hour, &pm, amPm);
        view.pm = pm != 0;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%02d", hour);
    view.hour = text;
    if (!task.Cycled && hour == kEveryHour)
        view.hour = "*";
    else if (!task.Cycled && hour == kAtStartHour)
        view.hour = "00";
    std::snprintf(text, sizeof(text), "%02d", minute);
    view.minute = text;
    if (task.Cycled == 1)
        view.mode = kScheduleCycled;
    else if (hour == kAtStartHour)
        view.mode = kScheduleAtStartup;
    return view;
}
