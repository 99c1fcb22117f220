// The one reading of the local time that a minute tick decides everything on.
#pragma once

#include <windows.h>

#include <cstdint>

// Nine 32-bit integers, copied by value wherever the tick hands them on.
struct TimeSnapshot {
    int32_t Second;   // 0-59
    int32_t Minute;   // 0-59
    int32_t Hour;     // 0-23
    int32_t Day;      // 1-31
    int32_t Month;    // 1-12
    int32_t Year;     // four digits
    int32_t Weekday;  // 1 Monday ... 7 Sunday
    int32_t Reserved1;
    int32_t Reserved2;
};

static_assert(sizeof(TimeSnapshot) == 36);

// Fills the snapshot from the current clock's local time.
void GetTimeSnapshot(TimeSnapshot* snapshot);

// The snapshot of a given local time (the system's Sunday 0 becomes 7).
TimeSnapshot MakeTimeSnapshot(const SYSTEMTIME& time);
