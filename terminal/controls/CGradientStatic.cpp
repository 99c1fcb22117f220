/*
 * Paints the strip in one pass: first the gradient over the whole client area, then the window
 * text over it with a transparent background. The constructor looks up the system's gradient
 * function once, and each paint uses it or falls back to solid bands. Colours, alignment and
 * direction are read at paint time, so a change shows at the next repaint.
 */
#include "CGradientStatic.h"

#include "RuntimeEntryPoints.h"

#include <string>

// "msimg32.dll" from the system folder; without it (or its GradientFill) the
// band gradient is drawn.
CGradientStatic::CGradientStatic() noexcept
    : m_clrLeft(::GetSysColor(COLOR_ACTIVECAPTION)),
      m_clrRight(::GetSysColor(COLOR_BTNFACE)),
      m_clrText(::GetSysColor(COLOR_CAPTIONTEXT))
{
    m_hinst_msimg32 = LoadSystemLibrary("msimg32");
    if (m_hinst_msimg32) {
        m_bCanDoGradientFill = TRUE;
        // The flag only says that the library loaded; the function may still be missing, so the
        // paint tests both.
        m_pfnGradientFill = reinterpret_cast<GradientFillFn>(
            reinterpret_cast<void*>(::GetProcAddress(m_hinst_msimg32, "GradientFill")));
    }
}

CGradientStatic::~CGradientStatic()
{
    // m_pfnGradientFill points into this library, which therefore stays loaded as long as the
    // control exists.
    if (m_hinst_msimg32)
        ::FreeLibrary(m_hinst_msimg32);
}

BOOL CGradientStatic::OnEraseBkgnd(HDC)
{
    return TRUE;  // the paint covers the whole client area
}

void CGradientStatic::OnPaint()
{
    PAINTSTRUCT ps;
    HDC paintDc = ::BeginPaint(m_hWnd, &ps);
    RECT rect;
    GetClientRect(&rect);
    if (m_bCanDoGradientFill && m_pfnGradientFill) {
        TRIVERTEX corners[2] = {};
        corners[0].x = rect.left;
        corners[0].y = rect.top;
        // TRIVERTEX channels are 16 bits wide, so the byte goes into the high half: 255 becomes
        // 0xFF00.
        corners[0].Red = (COLOR16)(GetRValue(m_clrLeft) << 8);
        corners[0].Green = (COLOR16)(GetGValue(m_clrLeft) << 8);
        corners[0].Blue = (COLOR16)(GetBValue(m_clrLeft) << 8);
        corners[1].x = rect.right;
        corners[1].y = rect.bottom;
        corners[1].Red = (COLOR16)(GetRValue(m_clrRight) << 8);
        corners[1].Green = (COLOR16)(GetGValue(m_clrRight) << 8);
        corners[1].Blue = (COLOR16)(GetBValue(m_clrRight) << 8);
        GRADIENT_RECT gradient = {0, 1};
        m_pfnGradientFill(paintDc, corners, 2, &gradient, 1,
                          m_bVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
    } else {
        CDC dc;
        dc.Attach(paintDc);
        DrawBandGradient(&dc, rect.left, rect.top, rect.right, rect.bottom, m_clrLeft, m_clrRight,
                         m_bVertical != FALSE);
        // Detached because the text drawing and EndPaint still need the DC after the wrapper is
        // gone.
        dc.Detach();
    }

    int length = ::GetWindowTextLengthA(m_hWnd);
    std::string text((size_t)length + 1, '\0');
    ::GetWindowTextA(m_hWnd, text.data(), length + 1);
    COLORREF oldColor = ::SetTextColor(paintDc, m_clrText);
    HFONT font = GetFont();
    HGDIOBJ oldFont = font ? ::SelectObject(paintDc, font) : nullptr;
    int oldMode = ::SetBkMode(paintDc, TRANSPARENT);
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (m_iAlign == 1) {
        format |= DT_CENTER;
    } else if (m_iAlign == 0) {
        // The spacing narrows only the text rectangle; the gradient has already filled the full
        // width.
        rect.left += m_iLeftSpacing;
        format |= DT_LEFT;
    } else {
        rect.right -= m_iLeftSpacing;
        format |= DT_RIGHT;
    }
    ::DrawTextA(paintDc, text.c_str(), -1, &rect, format);
    ::SetBkMode(paintDc, oldMode);
    if (oldFont)
        ::SelectObject(paintDc, oldFont);
    ::SetTextColor(paintDc, oldColor);
    ::EndPaint(m_hWnd, &ps);
}

// 255 bands: band i spans trunc(i * step) to trunc((i + 1) * step) along the
// gradient; its colour is the start plus i/255 of the difference.
void DrawBandGradient(CDC* dc, int left, int top, int right, int bottom, COLORREF from,
                      COLORREF to, bool vertical)
{
    const float inv = 1.0f / 255.0f;
    int origin = vertical ? top : left;
    float step = (float)(vertical ? bottom - top : right - left) * inv;
    float r0 = GetRValue(from), g0 = GetGValue(from), b0 = GetBValue(from);
    float dr = (float)GetRValue(to) - r0;
    float dg = (float)GetGValue(to) - g0;
    float db = (float)GetBValue(to) - b0;
    for (int i = 0; i < 255; ++i) {
        // A strip narrower than 255 pixels has empty bands. At 100 pixels the step is about 0.39,
        // so bands 0 and 1 are empty and band 2 covers the first pixel.
        int start = origin + (int)((float)i * step);
        int end = origin + (int)((float)(i + 1) * step);
        // Float rounding could leave the last band short of the far edge, so its end is pinned
        // there.
        if (i == 254)
            end = vertical ? bottom : right;
        RECT band = vertical ? RECT{left, start, right, end} : RECT{start, top, end, bottom};
        COLORREF color = RGB((int)(dr * (float)i * inv + r0), (int)(dg * (float)i * inv + g0),
                             (int)(db * (float)i * inv + b0));
        dc->FillSolidRect(band, color);
    }
}
