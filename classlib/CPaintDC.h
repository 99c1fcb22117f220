// CPaintDC: the context of BeginPaint, ended with EndPaint.
#pragma once

#include "CDC.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND hwnd) noexcept;
    ~CPaintDC() override;
    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};
