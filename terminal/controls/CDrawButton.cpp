/*
 * Paints in a fixed order: the background, then a glyph colour chosen partly by reading a pixel of
 * that background back, then the glyph. The kind and flags come from the state argument, while the
 * extra edge is taken from the stored style. A spin pair is handled as two halves, and while one
 * half is pressed the other is not repainted.
 */
#include "CDrawButton.h"

#include "BrushDC.h"
#include "HlsColor.h"
#include "PenDC.h"

namespace {

// The fill or frame behind a glyph. XP look: hot buttons get the highlight
// frame and the hot or pressed fill, others a quiet frame (none with the
// no-frame flag); classic look: the 3-D push button.
void DrawBackground(CDC* pDC, PenDC& pen, BrushDC& brush, RECT rc, unsigned state,
                    unsigned storedStyle, COLORREF hotFill, COLORREF pressedFill)
{
    bool pressed = (state & (DrawButtonPressed | DrawButtonPressedLow)) != 0;
    bool enabled = !(state & DrawButtonDisabled);
    if (state & DrawButtonXPLook) {
        // A disabled button does not take the hot look even with the hot flag set; it falls
        // through to the quiet frame.
        if (enabled && (state & DrawButtonHot)) {
            pen.SetColor(::GetSysColor(COLOR_HIGHLIGHT));
            brush.SetColor(pressed ? pressedFill : hotFill);
            pDC->Rectangle(rc);
        } else if (!(state & DrawButtonNoFrame)) {
            // The no-frame flag skips the face fill as well as the outline, so the earlier pixels
            // stay.
            pen.SetColor(::GetSysColor((storedStyle & DrawButtonExtraEdge) ? COLOR_BTNSHADOW
                                                                           : COLOR_WINDOW));
            brush.SetColor(::GetSysColor(COLOR_BTNFACE));
            pDC->Rectangle(rc);
        }
    } else {
        pDC->DrawFrameControl(&rc, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    }
}

}  // namespace

void DrawTriangle(CDC* pDC, int x, int y, int rows, bool growUpward)
{
    // LineTo leaves out its end pixel, hence the + 1: line i is 2i + 1 pixels wide, so 4 rows give
    // 1, 3, 5 and 7.
    for (int i = 0; i < rows; ++i) {
        int row = growUpward ? y - i : y + i;
        pDC->MoveTo(x - i, row);
        pDC->LineTo(x + i + 1, row);
    }
}

void CDrawButton::Draw(CDC* pDC, unsigned state)
{
    // A non-zero state replaces the whole style, so it must carry the kind too: DrawButtonHot
    // alone has kind 0 and gets a frame but no glyph.
    if (state == 0)
        state = m_nStyle;
    RECT rc = m_rect;
    const unsigned kind = state & 0xFF;
    const bool xp = (state & DrawButtonXPLook) != 0;
    const bool enabled = !(state & DrawButtonDisabled);
    const bool pressed = (state & (DrawButtonPressed | DrawButtonPressedLow)) != 0;

    PenDC pen(*pDC, ::GetSysColor(COLOR_BTNFACE));
    BrushDC brush(*pDC, ::GetSysColor(COLOR_BTNFACE));

    // The extra edge of the classic look: the top and left edges erased, the
    // top right corner darkened.
    if ((m_nStyle & DrawButtonExtraEdge) && !xp) {
        pDC->MoveTo(rc.right - 1, rc.top);
        pDC->LineTo(rc.left, rc.top);
        pDC->LineTo(rc.left, rc.bottom);
        pDC->SetPixel(rc.right - 1, rc.top, ::GetSysColor(COLOR_3DDKSHADOW));
        rc.left += 1;
        rc.top += 1;
    }

    COLORREF hotFill = 0, pressedFill = 0;
    if (xp) {
        hotFill = HlsTransform(::GetSysColor(COLOR_HIGHLIGHT), 70, -57);
        pressedFill = HlsTransform(::GetSysColor(COLOR_HIGHLIGHT), 50, -50);
    }

    // The cross's corners, needed before its colour is chosen.
    int x1 = (rc.right + 2 * rc.left) / 3 - 1;
    // An unpressed classic button of 15 by 15 pixels at the origin gets x1 = 4, x2 = 10, y1 = 4
    // and y2 = 9.
    int x2 = (rc.left + 2 * rc.right) / 3;
    int y1 = (rc.bottom + 2 * rc.top) / 3 - 1;
    int y2 = (rc.top + 2 * rc.bottom) / 3 - 1;
    if (xp) {
        x2 += 1;
        y2 += 1;
    } else if (pressed) {
        x1 += 1;
        x2 += 1;
        y1 += 1;
        y2 += 1;
    }

    const int mid = (rc.top + rc.bottom) / 2;
    if (kind != DrawButtonSpin) {
        DrawBackground(pDC, pen, brush, rc, state, m_nStyle, hotFill, pressedFill);
    } else {
        if (!(state & DrawButtonPressedLow)) {
            if (xp) {
                // This half includes row mid and the lower half starts on it, so the two frames
                // share one line.
                DrawBackground(pDC, pen, brush, RECT{rc.left, rc.top, rc.right, mid + 1}, state,
                               m_nStyle, hotFill, pressedFill);
            } else {
                RECT upper = {rc.left, rc.top, rc.right, mid};
                pDC->DrawFrameControl(&upper, DFC_BUTTON,
                                      DFCS_BUTTONPUSH | ((state & DrawButtonPressed) ? DFCS_PUSHED : 0));
            }
        }
        // Drawn before the lower half, which covers this line again when the height is even. With
        // an odd height the line stays as a gap: height 15 gives mid = 7, an upper half of rows 0
        // to 6 and a lower half of rows 8 to 14.
        if (!xp && !pressed) {
            pen.SetColor(::GetSysColor(COLOR_BTNFACE));
            pDC->MoveTo(rc.left, mid);
            pDC->LineTo(rc.right, mid);
        }
        if (!(state & DrawButtonPressed)) {
            if (xp) {
                DrawBackground(pDC, pen, brush, RECT{rc.left, mid, rc.right, rc.bottom}, state,
                               m_nStyle, hotFill, pressedFill);
            } else {
                RECT lower = {rc.left, mid + (rc.bottom - rc.top) % 2, rc.right, rc.bottom};
                pDC->DrawFrameControl(&lower, DFC_BUTTON,
                                      DFCS_BUTTONPUSH | ((state & DrawButtonPressedLow) ? DFCS_PUSHED : 0));
            }
        }
    }

    // Glyph colour. In the XP look a glyph on the hot fill is black.
    COLORREF glyph;
    if (!xp) {
        glyph = ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    } else {
        // Read before the glyph is drawn, since the cross passes close to its own probe point.
        COLORREF probe = kind == DrawButtonClose ? pDC->GetPixel(x1, y1 + 1)
                                                 : pDC->GetPixel(rc.left + 1, rc.top + 1);
        glyph = (enabled && probe == hotFill) ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNTEXT);
        if (pressed)
            glyph = RGB(240, 240, 240);
        else if (!enabled)
            glyph = ::GetSysColor(COLOR_GRAYTEXT);
    }

    const int d = (pressed || xp) ? 2 : 1;
    const int s = (pressed && !xp) ? 1 : 0;
    switch (kind) {
    case DrawButtonUp:
    case DrawButtonDown: {
        pen.SetColor(glyph);
        int x = (rc.left + rc.right) / 2 + s;
        // Both arrows fill the same rows. In an unpressed classic button 16 high at top 0, the up
        // arrow runs from 8 + 1 - 3 = 6 down to 9, and the down arrow from 9 up to 6.
        int y = (rc.top + rc.bottom) / 2 + d - (kind == DrawButtonUp ? 3 : 0);
        DrawTriangle(pDC, x, y, 4, kind == DrawButtonDown);
        break;
    }
    case DrawButtonSpin: {
        pen.SetColor(glyph);
        int center = (rc.left + rc.right) / 2;
        if (!(state & DrawButtonPressedLow)) {
            int x = center + (((state & DrawButtonPressed) && !xp) ? 1 : 0);
            int y = (3 * rc.top + rc.bottom) / 4 - 2 + (((state & DrawButtonPressed) || xp) ? 1 : 0);
            DrawTriangle(pDC, x, y, 3, false);
        }
        if (!(state & DrawButtonPressed)) {
            int shift = ((state & DrawButtonPressedLow) && !xp) ? 1 : 0;
            DrawTriangle(pDC, center + shift, (rc.top + 3 * rc.bottom) / 4 + 1 + shift, 3, true);
        }
        break;
    }
    case DrawButtonEllipsis: {
        COLORREF oldText = pDC->SetTextColor(glyph);
        pDC->SetBkMode(TRANSPARENT);
        RECT text = {rc.left + d, rc.top, rc.right, rc.bottom + s};
        pDC->DrawText("...", 3, &text, DT_SINGLELINE | DT_BOTTOM);
        pDC->SetTextColor(oldText);
        break;
    }
    case DrawButtonClose:
        pen.SetColor(glyph);
        // Each diagonal is two strokes one pixel apart, for thickness. The strokes aim at y2 + 1
        // so that row y2 is still drawn.
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2 + 1);
        pDC->MoveTo(x1 + 1, y1);
        pDC->LineTo(x2 + 1, y2 + 1);
        pDC->MoveTo(x2 - 1, y1);
        pDC->LineTo(x1 - 1, y2 + 1);
        pDC->MoveTo(x2, y1);
        pDC->LineTo(x1, y2 + 1);
        break;
    default:
        break;  // frame only
    }
}
