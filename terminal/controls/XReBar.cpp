/*
 * The bands themselves carry the background: SetBandBitmap stores the handle in them, and
 * OnEraseBkgnd reads it back band by band, not from m_hbmBack. OnPaint then lays its frame lines
 * over what the base control drew.
 */
#include "XReBar.h"

#include "PenDC.h"

#include <algorithm>

XReBar::XReBar() noexcept = default;

XReBar::~XReBar() = default;

BOOL XReBar::SetBandBitmap(HBITMAP hbm)
{
    m_hbmBack = hbm;
    int count = GetBandCount();
    for (int i = 0; i < count; ++i) {
        REBARBANDINFOA band = {};
        band.cbSize = sizeof(band);
        // The mask limits the change to the background, so the zeroed fields of band leave its
        // other attributes alone.
        band.fMask = RBBIM_BACKGROUND;
        band.hbmBack = hbm;
        SendMessage(RB_SETBANDINFOA, i, (LPARAM)&band);
    }
    return TRUE;
}

// After the control's painting, in window coordinates with w the last column
// and h three rows above the bottom: the classic look's highlight line inside
// a shadow line (and a short shadow line along the top); in both looks the
// two bottom rows in the face colour.
void XReBar::OnPaint()
{
    CReBar::OnPaint();
    HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc)
        return;
    RECT rc;
    GetWindowRect(&rc);
    int w = rc.right - rc.left - 1;
    // For a window 30 pixels high h is 27, so h + 1 and h + 2 below are rows 28 and 29, the last
    // two.
    int h = rc.bottom - rc.top - 3;
    {
        // The enclosing block ends the pen's life before the DC is released.
        PenDC pen(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        if (m_bXPLook != 1) {
            ::MoveToEx(dc, 1, 0, nullptr);
            ::LineTo(dc, 1, h);
            ::LineTo(dc, w, h);
            ::LineTo(dc, w, 0);
            pen.SetColor(::GetSysColor(COLOR_BTNSHADOW));
            ::MoveToEx(dc, 0, 0, nullptr);
            ::LineTo(dc, 0, h - 1);
            ::LineTo(dc, w - 1, h - 1);
            ::LineTo(dc, w - 1, 0);
            ::MoveToEx(dc, 0, 0, nullptr);
            ::LineTo(dc, 3, 0);
        }
        pen.SetColor(::GetSysColor(COLOR_BTNFACE));
        ::MoveToEx(dc, 0, h + 1, nullptr);
        ::LineTo(dc, w, h + 1);
        ::MoveToEx(dc, 0, h + 2, nullptr);
        ::LineTo(dc, w, h + 2);
    }
    ::ReleaseDC(m_hWnd, dc);
}

BOOL XReBar::OnEraseBkgnd(HDC dc)
{
    BOOL result = CReBar::OnEraseBkgnd(dc);
    HDC source = ::CreateCompatibleDC(dc);
    if (!source)
        return result;
    int count = GetBandCount();
    for (int i = 0; i < count; ++i) {
        REBARBANDINFOA band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_BACKGROUND | RBBIM_STYLE;
        RECT rc;
        if (!SendMessage(RB_GETBANDINFOA, i, (LPARAM)&band) || !band.hbmBack ||
            (band.fStyle & RBBS_HIDDEN) || !SendMessage(RB_GETRECT, i, (LPARAM)&rc))
            continue;
        BITMAP bm = {};
        // A bitmap size of zero would keep the tiling loops from ever advancing.
        if (!::GetObjectA(band.hbmBack, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
            continue;
        HGDIOBJ old = ::SelectObject(source, band.hbmBack);
        // Tiles are cut at the band's edge: with a 64-pixel bitmap in a band 100 wide, the second
        // copy is 36 wide.
        for (int y = rc.top; y < rc.bottom; y += bm.bmHeight)
            for (int x = rc.left; x < rc.right; x += bm.bmWidth)
                ::BitBlt(dc, x, y, std::min<int>(bm.bmWidth, rc.right - x),
                         std::min<int>(bm.bmHeight, rc.bottom - y), source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
    }
    ::DeleteDC(source);
    // The base result is returned only when no memory DC could be made.
    return TRUE;
}
