#include "CDC.h"

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::Attach(HDC dc, bool owned) noexcept
{
    if (m_hDC)
        return FALSE;
    m_hDC = dc;
    m_bOwned = owned;
    return dc != nullptr;
}

HDC CDC::Detach() noexcept
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_bOwned = false;
    return dc;
}

BOOL CDC::CreateCompatibleDC(HDC reference) noexcept
{
    return Attach(::CreateCompatibleDC(reference), true);
}

// Deletes an owned context; a borrowed one is only forgotten.
BOOL CDC::DeleteDC() noexcept
{
    if (!m_hDC)
        return FALSE;
    BOOL ok = m_bOwned ? ::DeleteDC(m_hDC) : TRUE;
    m_hDC = nullptr;
    m_bOwned = false;
    return ok;
}

// A rectangle in one colour without a brush object: ExtTextOut with an opaque
// background, as the background colour is restored afterwards.
void CDC::FillSolidRect(const RECT& rc, COLORREF color) const noexcept
{
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

// The top and left lines take the corners they start at; the right and bottom
// lines the far corners, as the 3-D edges of the standard controls do.
void CDC::Draw3dRect(const RECT& rc, COLORREF topLeft, COLORREF bottomRight) const noexcept
{
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return;
    FillSolidRect(RECT{rc.left, rc.top, rc.right - 1, rc.top + 1}, topLeft);
    FillSolidRect(RECT{rc.left, rc.top, rc.left + 1, rc.bottom - 1}, topLeft);
    FillSolidRect(RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, bottomRight);
    FillSolidRect(RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, bottomRight);
}
