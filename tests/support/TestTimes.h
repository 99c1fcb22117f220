// Local times as the tick hands them on, for tests that decide on a time.
#pragma once

#include "TimeSnapshot.h"

#include <windows.h>

// A local time to the second; the weekday and milliseconds are 0.
inline SYSTEMTIME LocalTime(int year, int month, int day, int hour, int minute, int second = 0)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
}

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
