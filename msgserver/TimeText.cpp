/*
 * Converts a snapshot to a SYSTEMTIME and from there to a sortable number or to text in the
 * locale's format. The buffer functions return the buffer they were given, holding an empty text
 * on failure, so FormatSnapshotStamp can join both results unchecked.
 */
#include "TimeText.h"

SYSTEMTIME SnapshotToSystemTime(const TimeSnapshot& snapshot)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(snapshot.Year);
    time.wMonth = static_cast<WORD>(snapshot.Month);
    time.wDay = static_cast<WORD>(snapshot.Day);
    // SYSTEMTIME counts from Sunday 0 to Saturday 6, so only 7 has to change.
    time.wDayOfWeek = static_cast<WORD>(snapshot.Weekday == 7 ? 0 : snapshot.Weekday);
    time.wHour = static_cast<WORD>(snapshot.Hour);
    time.wMinute = static_cast<WORD>(snapshot.Minute);
    time.wSecond = static_cast<WORD>(snapshot.Second);
    time.wMilliseconds = 0;
    return time;
}

uint64_t SnapshotTimeKey(const TimeSnapshot* snapshot)
{
    if (snapshot == nullptr)
        return 0;
    SYSTEMTIME time = SnapshotToSystemTime(*snapshot);
    FILETIME file{};
    if (!SystemTimeToFileTime(&time, &file))
        return 0;
    // With the high half on top, plain number comparison gives time order: high 2 and low 5 make 2
    // * 4294967296 + 5 = 8589934597.
    return (static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

// The short date format of the locale, no picture of our own.
char* FormatSnapshotDate(const TimeSnapshot* snapshot, char* buffer, size_t bufferSize,
                         LCID locale)
{
    if (bufferSize == 0)
        return buffer;
    buffer[0] = '\0';
    if (snapshot == nullptr)
        return buffer;
    SYSTEMTIME time = SnapshotToSystemTime(*snapshot);
    // The system call takes an int; without the cap a huge size could turn negative.
    int room = bufferSize > 0x7fffffff ? 0x7fffffff : static_cast<int>(bufferSize);
    // A text that does not fit fails as well, so whatever was written is discarded.
    if (GetDateFormatA(locale, 0, &time, nullptr, buffer, room) == 0)
        buffer[0] = '\0';
    return buffer;
}

// The 24-hour clock is forced with TIME_FORCE24HOURFORMAT; the time marker is
// also switched off, since some systems append it even to a forced 24-hour time.
char* FormatTimeText(int hour, int minute, int seconds, bool ampm, char* buffer,
                     size_t bufferSize, LCID locale)
{
    if (bufferSize == 0)
        return buffer;
    buffer[0] = '\0';
    SYSTEMTIME time{};
    time.wYear = 2000;
    time.wMonth = 1;
    time.wDay = 1;
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(seconds < 0 ? 0 : seconds);
    DWORD flags = 0;
    // For 9 and 5, seconds -1 gives a time such as 9:05, and seconds 0 one such as 9:05:00.
    if (seconds < 0)
        flags |= TIME_NOSECONDS;
    if (!ampm)
        flags |= TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER;
    int room = bufferSize > 0x7fffffff ? 0x7fffffff : static_cast<int>(bufferSize);
    if (GetTimeFormatA(locale, flags, &time, nullptr, buffer, room) == 0)
        buffer[0] = '\0';
    return buffer;
}

std::string FormatSnapshotStamp(const TimeSnapshot& snapshot, bool ampm, LCID locale)
{
    char date[1024];
    char time[1024];
    FormatSnapshotDate(&snapshot, date, sizeof date, locale);
    FormatTimeText(snapshot.Hour, snapshot.Minute, -1, ampm, time, sizeof time, locale);
    return std::string(date) + " " + time;
}
