// CWindowDC: the whole-window context of GetWindowDC, given back with
// ReleaseDC.
#pragma once

#include "CDC.h"

class CWindowDC : public CDC {
public:
    explicit CWindowDC(HWND hwnd) noexcept;
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};
