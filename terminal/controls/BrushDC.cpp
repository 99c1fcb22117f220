#include "BrushDC.h"

BrushDC::BrushDC(HDC dc, COLORREF color) : m_hDC(dc)
{
    if (CreateFor(color))
        m_hOldBrush = ::SelectObject(m_hDC, m_hObject);
}

BrushDC::~BrushDC()
{
    if (m_hOldBrush)
        ::SelectObject(m_hDC, m_hOldBrush);
    DeleteObject();
}

// The colour -1 takes the stock hollow brush, so a rectangle shows only its
// frame. (Deleting a stock object later does nothing.)
BOOL BrushDC::CreateFor(COLORREF color)
{
    if (color == (COLORREF)-1)
        return Attach(::GetStockObject(NULL_BRUSH));
    return CreateSolidBrush(color);
}

void BrushDC::SetColor(COLORREF color)
{
    if (m_hOldBrush)
        ::SelectObject(m_hDC, m_hOldBrush);
    DeleteObject();
    if (CreateFor(color)) {
        HGDIOBJ previous = ::SelectObject(m_hDC, m_hObject);
        if (!m_hOldBrush)
            m_hOldBrush = previous;
    }
}
