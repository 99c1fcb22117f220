/*
 * Holds a window's client context from construction to destruction.
 */
#include "CClientDC.h"

CClientDC::CClientDC(HWND hwnd) noexcept : m_hWnd(hwnd)
{
    Attach(::GetDC(hwnd), false);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    // ~CDC must find no handle to delete.
    Detach();
}
