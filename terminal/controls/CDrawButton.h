// CDrawButton: paints the small frame buttons of the flat controls (arrows,
// a spin pair, an ellipsis, a close cross) in the classic 3-D look or the XP
// look. The user fills the style and the rectangle and calls Draw.
#pragma once

#include "CDC.h"

// Button kinds (low byte of the style).
enum : unsigned {
    DrawButtonUp = 1,
    DrawButtonDown = 2,
    DrawButtonSpin = 5,
    DrawButtonEllipsis = 7,
    DrawButtonClose = 8,
};

// State flags above the kind.
enum : unsigned {
    DrawButtonDisabled = 0x0100,
    DrawButtonExtraEdge = 0x0200,
    DrawButtonXPLook = 0x0800,
    DrawButtonPressed = 0x1000,     // the spin pair: the upper half
    DrawButtonPressedLow = 0x2000,  // the spin pair: the lower half
    DrawButtonHot = 0x4000,
    DrawButtonNoFrame = 0x8000,
};

class CDrawButton {
public:
    virtual ~CDrawButton() = default;
    // Paints the button; a state of 0 means the stored style.
    virtual void Draw(CDC* pDC, unsigned state);

    unsigned m_nStyle = 0;
    RECT m_rect = {};
};

// The arrow glyph: rows horizontal lines with the current pen, line i from
// x-i to x+i at y+i, or at y-i when growUpward is set (apex at the bottom).
void DrawTriangle(CDC* pDC, int x, int y, int rows, bool growUpward);
