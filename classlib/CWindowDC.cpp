/*
 * Holds a window's context for the object's lifetime, with the window handle ReleaseDC needs.
 */
#include "CWindowDC.h"

CWindowDC::CWindowDC(HWND hwnd) noexcept : m_hWnd(hwnd)
{
    Attach(::GetWindowDC(hwnd), false);
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    Detach();
}
