// The engine's source of local time, uptime and pauses. The product uses the
// system's clock; a test installs its own clock so that every time rule can be
// judged at any date and minute without waiting.
#pragma once

#include <windows.h>

class IClock {
public:
    virtual ~IClock();
    virtual void GetLocalTime(SYSTEMTIME* time) = 0;
    // Milliseconds since the computer started; 64 bits, so it never wraps.
    virtual ULONGLONG GetTickCount64() = 0;
    virtual void Sleep(DWORD milliseconds) = 0;
};

// The clock every engine routine asks. Safe to call from any thread.
IClock& CurrentClock();

// Makes the clock current for the whole process; nullptr restores the
// system's clock. The caller keeps ownership and keeps the clock alive while
// it is current.
void SetClock(IClock* clock);
