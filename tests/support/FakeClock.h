// A clock whose time and uptime are set by hand. Sleep does not wait: it moves
// the clock on by the pause and remembers it. Safe to share between threads.
#pragma once

#include "Clock.h"

#include <vector>

class CFakeClock : public IClock {
public:
    // Starts at 1 January 2001 00:00:00.000 (a Monday), uptime 0.
    CFakeClock();
    ~CFakeClock() override;
    CFakeClock(const CFakeClock&) = delete;
    CFakeClock& operator=(const CFakeClock&) = delete;

    void GetLocalTime(SYSTEMTIME* time) override;
    ULONGLONG GetTickCount64() override;
    void Sleep(DWORD milliseconds) override;

    // Sets the local time; the weekday is computed, wDayOfWeek is ignored.
    // Returns false (and changes nothing) for a date the system rejects.
    bool SetLocalTime(const SYSTEMTIME& time);
    bool SetLocalTime(int year, int month, int day, int hour, int minute, int second = 0);
    void SetTickCount(ULONGLONG ticks);
    // Moves both the local time and the uptime on.
    void Advance(DWORD milliseconds);

    // The pauses asked for through Sleep, in order.
    std::vector<DWORD> Sleeps() const;
    void ClearSleeps();

private:
    mutable CRITICAL_SECTION m_lock;
    ULONGLONG m_time;  // local time as a FILETIME value
    ULONGLONG m_ticks;
    std::vector<DWORD> m_sleeps;
};

// Makes a clock current for the lifetime of the guard, then restores the
// system's clock.
class CClockOverride {
public:
    explicit CClockOverride(IClock& clock) { SetClock(&clock); }
    ~CClockOverride() { SetClock(nullptr); }
    CClockOverride(const CClockOverride&) = delete;
    CClockOverride& operator=(const CClockOverride&) = delete;
};
