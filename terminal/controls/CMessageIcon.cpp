/*
 * Paints the icon, when there is one, at the client area's origin.
 */
#include "CMessageIcon.h"

void CMessageIcon::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (m_hIcon)
        ::DrawIcon(dc, 0, 0, m_hIcon);
    ::EndPaint(m_hWnd, &ps);
}
