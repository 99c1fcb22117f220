#include "TimeSnapshot.h"

#include "Clock.h"

// Converts the system's time fields; the weekday counts from Monday 1 to
// Sunday 7, the reserved fields are always 0.
TimeSnapshot MakeTimeSnapshot(const SYSTEMTIME& time)
{
    TimeSnapshot snapshot{};
    snapshot.Second = time.wSecond;
    snapshot.Minute = time.wMinute;
    snapshot.Hour = time.wHour;
    snapshot.Day = time.wDay;
    snapshot.Month = time.wMonth;
    snapshot.Year = time.wYear;
    snapshot.Weekday = time.wDayOfWeek == 0 ? 7 : time.wDayOfWeek;
    return snapshot;
}

// Reads the local time through the engine's clock, so a test can set it.
void GetTimeSnapshot(TimeSnapshot* snapshot)
{
    SYSTEMTIME now;
    CurrentClock().GetLocalTime(&now);
    *snapshot = MakeTimeSnapshot(now);
}
