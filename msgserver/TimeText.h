// Dates and times of log lines and error reports, in the format of a locale.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "TimeSnapshot.h"

// The snapshot as a system time (weekday 7 becomes Sunday 0, milliseconds 0).
[[nodiscard]] SYSTEMTIME SnapshotToSystemTime(const TimeSnapshot& snapshot);

// The order key of a queued entry: the snapshot's local date and time as a
// FILETIME value (100-nanosecond units since 1601); 0 when there is no
// snapshot or it names no valid time.
[[nodiscard]] uint64_t SnapshotTimeKey(const TimeSnapshot* snapshot);

// The snapshot's date in the locale's short date format; an empty text when
// there is no snapshot or the locale cannot format it.
char* FormatSnapshotDate(const TimeSnapshot* snapshot, char* buffer, size_t bufferSize,
                         LCID locale);

// A time of day. seconds < 0 leaves the seconds out. With ampm false the
// 24-hour clock is forced (no time marker); with ampm true the locale's own
// time format decides.
char* FormatTimeText(int hour, int minute, int seconds, bool ampm, char* buffer,
                     size_t bufferSize, LCID locale);

// The stamp every line of the log starts with: the snapshot's date, a blank
// and its time without seconds.
[[nodiscard]] std::string FormatSnapshotStamp(const TimeSnapshot& snapshot, bool ampm,
                                              LCID locale);
