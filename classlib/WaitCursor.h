// WaitCursor: the hourglass for the life of a scope, then the cursor that
// was shown before.
#pragma once

#include <windows.h>

class WaitCursor {
public:
    WaitCursor() : m_old(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_old); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_old;
};
