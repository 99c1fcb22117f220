// Message boxes that stay up until the test answers them. A test's stand-in
// for MessageBox calls CBoxHold::WaitWhileHeld(); while a CBoxHold is in
// place, that call blocks until the hold is released (the user answers at
// last). One hold at a time.
#pragma once

#include "UniqueHandle.h"

#include <windows.h>

#include <atomic>

class CBoxHold {
public:
    CBoxHold() : m_event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) { s_event = m_event.Get(); }
    ~CBoxHold()
    {
        Release();
        s_event = nullptr;
    }
    CBoxHold(const CBoxHold&) = delete;
    CBoxHold& operator=(const CBoxHold&) = delete;

    // The held boxes, and any shown later, go on.
    void Release() const { SetEvent(m_event.Get()); }

    static void WaitWhileHeld()
    {
        HANDLE event = s_event;
        if (event != nullptr)
            WaitForSingleObject(event, INFINITE);
    }

private:
    UniqueKernelHandle m_event;
    static inline std::atomic<HANDLE> s_event{nullptr};
};
