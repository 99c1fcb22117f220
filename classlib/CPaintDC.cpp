/*
 * Spans one paint from constructor to destructor; EndPaint releases the context before the base
 * lets go.
 */
#include "CPaintDC.h"

CPaintDC::CPaintDC(HWND hwnd) noexcept : m_hWnd(hwnd)
{
    Attach(::BeginPaint(hwnd, &m_ps), false);
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}
