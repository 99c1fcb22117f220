// CGradientStatic: a caption strip filled with a two-colour gradient
// (horizontal or vertical) with its window text on top, in the control's own
// font. The owner sets the public members after subclassing a static.
#pragma once

#include "CDC.h"
#include "CStatic.h"

class CGradientStatic : public CStatic {
public:
    CGradientStatic() noexcept;
    ~CGradientStatic() override;

    int m_iLeftSpacing = 6;   // pixels between the text and the left or right edge
    COLORREF m_clrLeft;       // start colour, left or top
    COLORREF m_clrRight;      // end colour, right or bottom
    COLORREF m_clrText;
    int m_iAlign = 0;         // 0 left, 1 centre, otherwise right
    HMODULE m_hinst_msimg32 = nullptr;
    BOOL m_bCanDoGradientFill = FALSE;
    BOOL m_bVertical = FALSE;
    using GradientFillFn = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
    GradientFillFn m_pfnGradientFill = nullptr;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
};

// Paints the gradient in 255 bands of solid colour, for systems without
// "msimg32.dll".
void DrawBandGradient(CDC* dc, int left, int top, int right, int bottom, COLORREF from,
                      COLORREF to, bool vertical);
