/*
 * Keeps a settable local time and an uptime as two separate counters under one critical section.
 * Sleep and Advance move both by the same amount, while SetLocalTime and SetTickCount each change
 * just their own. Time is held in FILETIME units, so moving it on is plain addition and the
 * system's conversion takes care of days, months and leap years.
 */
#include "FakeClock.h"

#include "ScopeGuard.h"
#include "TestTimes.h"

namespace {

constexpr ULONGLONG kTicksPerMillisecond = 10000;  // FILETIME counts 100 ns

bool ToFileTimeValue(const SYSTEMTIME& time, ULONGLONG* value)
{
    FILETIME ft;
    if (!SystemTimeToFileTime(&time, &ft))
        return false;
    *value = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return true;
}

}  // namespace

CFakeClock::CFakeClock() : m_time(0), m_ticks(0)
{
    // Must come first: SetLocalTime enters this lock.
    InitializeCriticalSection(&m_lock);
    SetLocalTime(2001, 1, 1, 0, 0, 0);
}

CFakeClock::~CFakeClock()
{
    DeleteCriticalSection(&m_lock);
}

// The stored time converted back, so the weekday is always the true one.
void CFakeClock::GetLocalTime(SYSTEMTIME* time)
{
    CriticalSectionLock guard(m_lock);
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(m_time);
    ft.dwHighDateTime = static_cast<DWORD>(m_time >> 32);
    FileTimeToSystemTime(&ft, time);
}

ULONGLONG CFakeClock::GetTickCount64()
{
    CriticalSectionLock guard(m_lock);
    return m_ticks;
}

// A pause passes at once: the clock moves on and the pause is remembered.
void CFakeClock::Sleep(DWORD milliseconds)
{
    CriticalSectionLock guard(m_lock);
    m_sleeps.push_back(milliseconds);
    // The constant is 64 bits wide, so the product is too: a pause of 1000 adds 10,000,000 here
    // and 1000 to the uptime.
    m_time += milliseconds * kTicksPerMillisecond;
    m_ticks += milliseconds;
}

bool CFakeClock::SetLocalTime(const SYSTEMTIME& time)
{
    SYSTEMTIME copy = time;
    copy.wDayOfWeek = 0;
    ULONGLONG value = 0;
    if (!ToFileTimeValue(copy, &value))
        return false;
    // Taken after the conversion, so a rejected date returns with m_time untouched.
    CriticalSectionLock guard(m_lock);
    m_time = value;
    return true;
}

bool CFakeClock::SetLocalTime(int year, int month, int day, int hour, int minute, int second)
{
    return SetLocalTime(LocalTime(year, month, day, hour, minute, second));
}

void CFakeClock::SetTickCount(ULONGLONG ticks)
{
    CriticalSectionLock guard(m_lock);
    m_ticks = ticks;
}

void CFakeClock::Advance(DWORD milliseconds)
{
    CriticalSectionLock guard(m_lock);
    m_time += milliseconds * kTicksPerMillisecond;
    m_ticks += milliseconds;
}

std::vector<DWORD> CFakeClock::Sleeps() const
{
    // Held while the list is copied, so a Sleep on another thread cannot change it halfway.
    CriticalSectionLock guard(m_lock);
    return m_sleeps;
}

void CFakeClock::ClearSleeps()
{
    CriticalSectionLock guard(m_lock);
    m_sleeps.clear();
}
