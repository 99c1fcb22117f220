#include "Clock.h"

#include <atomic>

IClock::~IClock() = default;

namespace {

// The system's own clock: local time, the tick count and a real pause.
class CSystemClock final : public IClock {
public:
    void GetLocalTime(SYSTEMTIME* time) override { ::GetLocalTime(time); }
    ULONGLONG GetTickCount64() override { return ::GetTickCount64(); }
    void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }
};

CSystemClock g_systemClock;
std::atomic<IClock*> g_currentClock{nullptr};

}  // namespace

// The installed clock, or the system's clock when none is installed.
IClock& CurrentClock()
{
    IClock* clock = g_currentClock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : g_systemClock;
}

// Installs a clock for the whole process; nullptr goes back to the system's.
void SetClock(IClock* clock)
{
    g_currentClock.store(clock, std::memory_order_release);
}
