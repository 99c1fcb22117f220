// Local times as the tick hands them on, for tests that decide on a time.
#pragma once

#include "TimeSnapshot.h"

// The snapshot of a local time; weekday counts from Monday 1 to Sunday 7.
inline TimeSnapshot Snapshot(int year, int month, int day, int hour, int minute, int second,
                             int weekday)
{
    TimeSnapshot s{};
    s.Second = second;
    s.Minute = minute;
    s.Hour = hour;
    s.Day = day;
    s.Month = month;
    s.Year = year;
    s.Weekday = weekday;
    return s;
}
