#include "PenDC.h"

PenDC::PenDC(HDC dc, COLORREF color) : m_hDC(dc)
{
    if (CreatePen(PS_SOLID, 1, color))
        m_hOldPen = ::SelectObject(m_hDC, m_hObject);
}

PenDC::~PenDC()
{
    if (m_hOldPen)
        ::SelectObject(m_hDC, m_hOldPen);
    DeleteObject();
}

// The previous pen goes back before the current one is deleted (a selected
// object cannot be deleted); the remembered pen stays the one found at
// construction. A pen that cannot be created is not selected.
void PenDC::SetColor(COLORREF color)
{
    if (m_hOldPen)
        ::SelectObject(m_hDC, m_hOldPen);
    DeleteObject();
    if (CreatePen(PS_SOLID, 1, color)) {
        HGDIOBJ previous = ::SelectObject(m_hDC, m_hObject);
        if (!m_hOldPen)
            m_hOldPen = previous;
    }
}

COLORREF PenDC::GetColor() const
{
    LOGPEN lp = {};
    if (!GetLogPen(&lp))
        return 0;
    return lp.lopnColor;
}
