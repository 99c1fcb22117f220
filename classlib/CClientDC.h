// CClientDC: the client-area context of GetDC, given back with ReleaseDC.
#pragma once

#include "CDC.h"

class CClientDC : public CDC {
public:
    explicit CClientDC(HWND hwnd) noexcept;
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
