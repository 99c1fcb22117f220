// The task schedule rules: what the day-and-time page of the property sheet
// and the second page of the new-task wizard check before a task's days,
// months, time and mode reach its record. Both pages read their controls into
// a ScheduleEntry and call ApplyScheduleRules; the refusals and the one
// question go through ScheduleRuleQuestions, so the rules run the same from a
// page and from a test.
#pragma once

#include "TaskRecord.h"

#include <windows.h>

#include <string>

// Scheduling modes, the items of the scheduling combo box.
constexpr int kScheduleAtTime = 0;     // at a time of day, or every hour ("*")
constexpr int kScheduleCycled = 1;     // repeated with a period
constexpr int kScheduleAtStartup = 2;  // at every start-up or logon

// What the user entered, as the page's controls hold it.
struct ScheduleEntry {
    int days = 0;             // weekday list: bit 0 Monday ... bit 6 Sunday
    int months = 0;           // month list: bit 0 January ... bit 11 December
    std::string daysOfMonth;  // the days-of-month edit
    bool lastDay = false;     // "Last day of a month"
    bool post = false;        // run later / every start-up or logon
    int mode = kScheduleAtTime;
    std::string hour;         // the hour edit ("*" or "**": every hour)
    std::string minute;
    bool pm = false;          // 12-hour entry: the AM/PM button shows PM
};

struct ScheduleRuleContext {
    bool amPm = false;  // 12-hour entry with the AM/PM button
};

// The refusals and the question of the rules. The pages answer them with the
// real boxes (beep, the refusing page shown, captioned "Error"); tests answer
// from a script.
class ScheduleRuleQuestions {
public:
    virtual ~ScheduleRuleQuestions() = default;
    virtual void Refuse(UINT messageId) = 0;
    // The time lies where the activity window does not let the task run:
    // true (Yes) widens the window to the whole day.
    virtual bool AskFullDayInterval() = 0;
};

enum class ScheduleRuleResult {
    Accepted,  // every field stored
    Refused,   // a rule refused; its message was shown
    Declined,  // the user answered No to the question; nothing more was shown
};

// The string ids of the refusals and of the question.
constexpr UINT kScheduleInvalidTime = 7588;
constexpr UINT kScheduleInvalidDayChar = 7589;
constexpr UINT kScheduleNoDay = 7590;
constexpr UINT kScheduleInvalidDay = 7591;
constexpr UINT kScheduleOutsideInterval = 7592;
constexpr UINT kScheduleZeroCycle = 7593;

// Runs the rules over the entry and stores an accepted entry in task. The
// fields stored before a refusing rule stay stored (the caller discards the
// record on Cancel).
ScheduleRuleResult ApplyScheduleRules(const ScheduleEntry& entry, const ScheduleRuleContext& context,
                                      ScheduleRuleQuestions& questions, TaskRecord& task);

// What the page shows for a stored task: the mode, the hour and minute texts
// and the PM flag.
struct ScheduleTimeView {
    int mode = kScheduleAtTime;
    std::string hour;
    std::string minute;
    bool pm = false;
};
ScheduleTimeView ViewScheduleTime(const TaskRecord& task, bool amPm);
