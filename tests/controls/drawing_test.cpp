/*
 * Paints owner-drawn buttons, pens, brushes and buffered device contexts onto an in-memory canvas
 * and checks single pixels. The fixture fixes the system colours first, since the expected values
 * are read through Sys or written as literals that depend on them. DrawButton puts a style in one
 * fixed rectangle, and ExpectTriangle checks an arrow's shape row by row. kSentinel marks pixels
 * that drawing must leave alone. The buffer tests read the target after the buffer's scope closes,
 * because its destructor does the copying; the last one repeats this in a real window.
 */
#include "BrushDC.h"
#include "CBufferDC.h"
#include "CDrawButton.h"
#include "CPaintDC.h"
#include "CWnd.h"
#include "GuiTestSupport.h"
#include "HlsColor.h"
#include "PenDC.h"
#include "TestCanvas.h"

#include <gtest/gtest.h>

namespace {

class DrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Navy button text keeps the normal glyph apart from the black one expected on a hot
        // button, so a mix-up of the two fails.
        SetKnownSysColors({{COLOR_WINDOW, RGB(255, 255, 255)}, {COLOR_BTNTEXT, RGB(0, 0, 128)}});
    }
    static COLORREF Sys(int index) { return ::GetSysColor(index); }
};

// Every pixel of the arrow's rows is the glyph colour, and the pixels just
// beyond each row's ends are not.
void ExpectTriangle(Canvas& c, int x, int y, int rows, bool growUpward, COLORREF color)
{
    // Row i is 2i + 1 pixels wide, centred on x. With x 12, y 16, four rows and growUpward set,
    // the apex is (12, 16) and the last row covers x 9 to 15 at y 13, which is an arrow pointing
    // down.
    for (int i = 0; i < rows; ++i) {
        int row = growUpward ? y - i : y + i;
        SCOPED_TRACE(testing::Message() << "row " << i << " at y " << row);
        for (int px = x - i; px <= x + i; ++px)
            EXPECT_EQ(c.At(px, row), color) << "x " << px;
        EXPECT_NE(c.At(x - i - 1, row), color);
        EXPECT_NE(c.At(x + i + 1, row), color);
    }
    // Without this check a triangle with too many rows would still pass.
    int beyond = growUpward ? y - rows : y + rows;
    EXPECT_NE(c.At(x, beyond), color) << "row after the last";
}

// 16 wide and 20 high, with the right and bottom edges excluded: the last pixel inside is (19, 23)
// and the middle is x 12, y 14.
const RECT kButton = {4, 4, 20, 24};

// Draws a button of the style in kButton on the canvas; state is what the
// owner passes to Draw.
void DrawButton(Canvas& c, unsigned style, unsigned state = 0)
{
    CDrawButton button;
    button.m_nStyle = style;
    button.m_rect = kButton;
    button.Draw(&c.dc(), state);
}

TEST_F(DrawingTest, XPLookArrowsShowFrameFillAndGlyphByState)
{
    const COLORREF hot = HlsTransform(Sys(COLOR_HIGHLIGHT), 70, -57);
    const COLORREF pressed = HlsTransform(Sys(COLOR_HIGHLIGHT), 50, -50);
    // Stops the test if the highlight colour is not the one behind the literal hot and pressed
    // colours used further down.
    ASSERT_EQ(hot, RGB(173, 185, 216));
    struct Case {
        unsigned state;
        COLORREF frame, fill, glyph;
        // Both directions fill the same rows: style 2 has its apex at 16 and grows up to 13, style
        // 1 has it at 13 and grows down to 16. In this look the pressed arrow stays in place.
        int apexY;
    } cases[] = {
        {0x0802, Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT), 16},
        {0x5802, Sys(COLOR_HIGHLIGHT), pressed, RGB(240, 240, 240), 16},
        {0x4802, Sys(COLOR_HIGHLIGHT), hot, RGB(0, 0, 0), 16},
        {0x4801, Sys(COLOR_HIGHLIGHT), hot, RGB(0, 0, 0), 13},
        {0x0A02, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT), 16},
        // Disabled is never hot.
        {0x4902, Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), Sys(COLOR_GRAYTEXT), 16},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "state 0x" << t.state);
        Canvas c;
        DrawButton(c, t.state);
        EXPECT_EQ(c.At(4, 4), t.frame);
        EXPECT_EQ(c.At(19, 23), t.frame);
        EXPECT_EQ(c.At(6, 6), t.fill);
        // These two pixels touch the rectangle's corners from outside, so a frame drawn one pixel
        // too large is caught.
        EXPECT_EQ(c.At(3, 3), kSentinel);
        EXPECT_EQ(c.At(20, 24), kSentinel);
        ExpectTriangle(c, 12, t.apexY, 4, (t.state & 0xFF) == 2, t.glyph);
    }
}

TEST_F(DrawingTest, XPLookWithoutFrameDrawsOnlyTheGlyphUnlessHot)
{
    Canvas c;
    DrawButton(c, 0x8802);
    EXPECT_EQ(c.At(4, 4), kSentinel);
    EXPECT_EQ(c.At(6, 6), kSentinel);
    ExpectTriangle(c, 12, 16, 4, true, Sys(COLOR_BTNTEXT));

    Canvas h;
    // The style is the same as above; the hot look comes from the state handed to Draw, which here
    // carries the complete value and not just the extra bit.
    DrawButton(h, 0x8802, 0xC802);
    EXPECT_EQ(h.At(4, 4), Sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(h.At(6, 6), RGB(173, 185, 216));
}

// The classic look's frame is the system's push button: compare with it.
TEST_F(DrawingTest, ClassicArrowsUseThePushButtonAndShiftWhenPressed)
{
    struct Case {
        unsigned state;
        // The apex of the arrow. Pressing moves it one pixel right and down, from (12, 15) to (13,
        // 16).
        int x, y;
        COLORREF glyph;
    } cases[] = {
        {0x0002, 12, 15, Sys(COLOR_BTNTEXT)},
        {0x1002, 13, 16, Sys(COLOR_BTNTEXT)},
        {0x0001, 12, 12, Sys(COLOR_BTNTEXT)},
        {0x0102, 12, 15, Sys(COLOR_GRAYTEXT)},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "state 0x" << t.state);
        // The frame is compared with what the system draws on a second canvas, so the test holds
        // no border colours of its own.
        Canvas c, reference;
        RECT rc = kButton;
        reference.dc().DrawFrameControl(&rc, DFC_BUTTON,
                                        DFCS_BUTTONPUSH | ((t.state & 0x1000) ? DFCS_PUSHED : 0));
        DrawButton(c, t.state);
        // Corners and the pixels just inside them, where the raised and the pushed border show;
        // the glyph is kept out of the comparison because the reference has none.
        for (POINT p : {POINT{4, 4}, POINT{5, 5}, POINT{19, 23}, POINT{18, 22}, POINT{19, 4}})
            EXPECT_EQ(c.At(p.x, p.y), reference.At(p.x, p.y)) << p.x << "," << p.y;
        ExpectTriangle(c, t.x, t.y, 4, (t.state & 0xFF) == 2, t.glyph);
    }
}

TEST_F(DrawingTest, ClassicExtraEdgeErasesTopAndLeftAndDarkensTheCorner)
{
    Canvas c;
    DrawButton(c, 0x0202);
    // The top right corner belongs to both the erased top row and the right edge, and the dark
    // edge has to win there.
    EXPECT_EQ(c.At(19, 4), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(c.At(10, 4), Sys(COLOR_BTNFACE));
    EXPECT_EQ(c.At(4, 4), Sys(COLOR_BTNFACE));
    EXPECT_EQ(c.At(4, 23), Sys(COLOR_BTNFACE));
    // The button itself moved in by one pixel.
    ExpectTriangle(c, 12, 15, 4, true, Sys(COLOR_BTNTEXT));
}

TEST_F(DrawingTest, ClassicDisabledSpinPairDrawsBothHalvesWithGreyArrows)
{
    Canvas c, reference;
    // The 20 pixel height splits at y 14 into two halves of 10. Each half gets its own frame and a
    // three-row arrow: rows 7 to 9 above, rows 18 to 20 below.
    RECT upper = {4, 4, 20, 14}, lower = {4, 14, 20, 24};
    reference.dc().DrawFrameControl(&upper, DFC_BUTTON, DFCS_BUTTONPUSH);
    reference.dc().DrawFrameControl(&lower, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawButton(c, 0x0105);
    for (POINT p : {POINT{4, 4}, POINT{19, 13}, POINT{4, 15}, POINT{19, 23}, POINT{18, 22}})
        EXPECT_EQ(c.At(p.x, p.y), reference.At(p.x, p.y)) << p.x << "," << p.y;
    ExpectTriangle(c, 12, 7, 3, false, Sys(COLOR_GRAYTEXT));
    ExpectTriangle(c, 12, 20, 3, true, Sys(COLOR_GRAYTEXT));
}

TEST_F(DrawingTest, PressedSpinHalfRepaintsOnlyItself)
{
    // Classic, upper half pressed: the lower half is left as it was.
    Canvas c;
    DrawButton(c, 0x1005);
    EXPECT_EQ(c.At(10, 20), kSentinel);
    EXPECT_EQ(c.At(10, 16), kSentinel);
    // One pixel right and down of the unpressed upper arrow at (12, 7).
    ExpectTriangle(c, 13, 8, 3, false, Sys(COLOR_BTNTEXT));

    // XP look, hot, lower half pressed: pressed fill below, nothing above.
    Canvas x;
    DrawButton(x, 0x6805);
    EXPECT_EQ(x.At(10, 6), kSentinel);
    EXPECT_EQ(x.At(4, 14), Sys(COLOR_HIGHLIGHT));
    // The pressed fill, the highlight colour transformed by 50 and -50. The arrow below keeps its
    // unpressed place, unlike in the classic look.
    EXPECT_EQ(x.At(6, 16), RGB(115, 138, 196));
    ExpectTriangle(x, 12, 20, 3, true, RGB(240, 240, 240));
}

TEST_F(DrawingTest, CloseCrossStartsWhereTheLooksPutIt)
{
    struct Case {
        unsigned state;
        // First and last glyph pixel of the cross's top row, and that row's y. The classic cross
        // is one pixel narrower, and pressing moves it by one both ways.
        int x1, x2, y1;
        COLORREF glyph;
    } cases[] = {
        {0x0808, 8, 15, 9, Sys(COLOR_BTNTEXT)},
        {0x0008, 8, 14, 9, Sys(COLOR_BTNTEXT)},
        {0x1008, 9, 15, 10, Sys(COLOR_BTNTEXT)},
        {0x4808, 8, 15, 9, RGB(0, 0, 0)},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "state 0x" << t.state);
        Canvas c;
        DrawButton(c, t.state);
        // Each stroke is two pixels wide at the top: for 8 to 15 that means 8, 9 and 14, 15. The
        // gap is then probed at (8 + 15) / 2 = 11, which tells a cross from a solid bar.
        for (int x : {t.x1, t.x1 + 1, t.x2 - 1, t.x2})
            EXPECT_EQ(c.At(x, t.y1), t.glyph) << "x " << x;
        EXPECT_NE(c.At((t.x1 + t.x2) / 2, t.y1), t.glyph);
    }
}

TEST_F(DrawingTest, EllipsisDrawsThreeDotsInTheGlyphColour)
{
    Canvas c;
    CDrawButton button;
    button.m_nStyle = 0x0807;
    button.m_rect = RECT{4, 4, 24, 24};
    int oldText = c.dc().SetTextColor(RGB(1, 2, 3));
    button.Draw(&c.dc(), 0);
    // Counts glyph-coloured pixels over the whole button. Three is the least that three dots can
    // take, so their size and position stay open.
    int dots = 0;
    for (int y = 4; y < 24; ++y)
        for (int x = 4; x < 24; ++x)
            dots += c.At(x, y) == Sys(COLOR_BTNTEXT);
    EXPECT_GE(dots, 3);
    EXPECT_EQ(c.dc().GetTextColor(), RGB(1, 2, 3));
    c.dc().SetTextColor(oldText);
}

TEST_F(DrawingTest, PenAndBrushSelectThemselvesAndRestoreWhatTheyFound)
{
    Canvas c;
    // Handles are compared instead of colours, so an equal-looking replacement would not count as
    // restored.
    HGDIOBJ pen0 = ::GetCurrentObject(c.dc(), OBJ_PEN);
    HGDIOBJ brush0 = ::GetCurrentObject(c.dc(), OBJ_BRUSH);
    {
        PenDC pen(c.dc(), RGB(200, 0, 0));
        BrushDC brush(c.dc(), (COLORREF)-1);
        EXPECT_EQ(pen.GetColor(), RGB(200, 0, 0));
        c.dc().Rectangle(RECT{10, 10, 20, 20});
        EXPECT_EQ(c.At(10, 10), RGB(200, 0, 0));
        EXPECT_EQ(c.At(15, 15), kSentinel) << "the hollow brush fills nothing";

        // Changing the colour swaps the selected object a second time. The wrappers must still put
        // back what they found when constructed, not the red pen or hollow brush in between.
        pen.SetColor(RGB(0, 150, 0));
        brush.SetColor(RGB(0, 0, 150));
        EXPECT_EQ(pen.GetColor(), RGB(0, 150, 0));
        c.dc().Rectangle(RECT{30, 30, 40, 40});
        EXPECT_EQ(c.At(30, 30), RGB(0, 150, 0));
        EXPECT_EQ(c.At(35, 35), RGB(0, 0, 150));
    }
    EXPECT_EQ(::GetCurrentObject(c.dc(), OBJ_PEN), pen0);
    EXPECT_EQ(::GetCurrentObject(c.dc(), OBJ_BRUSH), brush0);
}

TEST_F(DrawingTest, BufferCopiesOnlyItsAreaToTheTarget)
{
    Canvas target(120, 120);
    target.dc().FillSolidRect(RECT{0, 0, 120, 120}, RGB(200, 0, 0));
    {
        RECT area = {50, 60, 90, 100};
        // The buffer uses the target's coordinates, so the fill below starts at 0, 0 although the
        // area begins at (50, 60).
        CBufferDC buffer(target.dc(), &area);
        buffer.FillSolidRect(RECT{0, 0, 120, 120}, RGB(0, 0, 200));
        // Reading a pixel outside the clip region gives CLR_INVALID, which also differs from blue.
        EXPECT_NE(buffer.GetPixel(10, 10), RGB(0, 0, 200)) << "drawing above the area is clipped";
        EXPECT_NE(buffer.GetPixel(10, 70), RGB(0, 0, 200)) << "drawing left of the area is clipped";
        EXPECT_EQ(target.At(60, 70), RGB(200, 0, 0)) << "nothing reaches the target before the end";
    }
    // Pairs on either side of each edge: (89, 99) is the last pixel copied, while x 90 and y 100
    // are already outside.
    struct Probe { int x, y; COLORREF color; } probes[] = {
        {50, 60, RGB(0, 0, 200)}, {89, 99, RGB(0, 0, 200)}, {49, 60, RGB(200, 0, 0)},
        {50, 59, RGB(200, 0, 0)}, {90, 99, RGB(200, 0, 0)}, {89, 100, RGB(200, 0, 0)},
        {10, 10, RGB(200, 0, 0)},
    };
    for (const auto& p : probes)
        EXPECT_EQ(target.At(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(DrawingTest, BufferWithAnEmptyAreaTakesTheClipBox)
{
    Canvas target(100, 100);
    ::IntersectClipRect(target.dc(), 10, 20, 30, 40);
    {
        // With nothing in the rectangle, the target's clip box decides: 20 by 20 pixels starting
        // at (10, 20).
        RECT empty = {};
        CBufferDC buffer(target.dc(), &empty);
        buffer.FillSolidRect(RECT{0, 0, 100, 100}, RGB(0, 200, 0));
    }
    ::SelectClipRgn(target.dc(), nullptr);
    EXPECT_EQ(target.At(10, 20), RGB(0, 200, 0));
    EXPECT_EQ(target.At(29, 39), RGB(0, 200, 0));
    EXPECT_EQ(target.At(30, 39), kSentinel);
    EXPECT_EQ(target.At(9, 20), kSentinel);
}

// The same on a real window, painting the way the bars do: a buffer over
// part of the window inside WM_PAINT.
class BufferedWindow : public CWnd {
protected:
    void OnPaint() override
    {
        CPaintDC dc(m_hWnd);
        dc.FillSolidRect(RECT{0, 0, 120, 120}, RGB(200, 0, 0));
        RECT area = {20, 30, 60, 70};
        // Must be declared after the paint DC. Locals are destroyed in reverse order, so the
        // buffer copies its contents while that DC is still open.
        CBufferDC buffer(dc, &area);
        buffer.FillSolidRect(RECT{0, 0, 120, 120}, RGB(0, 0, 200));
        CDrawButton button;
        button.m_nStyle = 0x4802;
        button.m_rect = RECT{30, 40, 46, 60};
        button.Draw(&buffer, 0);
    }
};

TEST_F(DrawingTest, BufferOnAWindowLeavesTheRestOfTheWindowAlone)
{
    // A popup without border or caption has a client area as large as its window, so the probes
    // below share OnPaint's coordinates.
    BufferedWindow wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_TOPMOST, CWnd::RegisterWndClass(0), "", WS_POPUP | WS_VISIBLE,
                             RECT{0, 0, 120, 120}, nullptr, 0));
    ::UpdateWindow(wnd);
    PumpMessagesFor(100);
    SaveWindowSnapshot(wnd, "buffer");
    EXPECT_EQ(ClientPixel(wnd, 20, 30), RGB(0, 0, 200));
    EXPECT_EQ(ClientPixel(wnd, 19, 30), RGB(200, 0, 0));
    EXPECT_EQ(ClientPixel(wnd, 60, 69), RGB(200, 0, 0));
    // The button was drawn at the window's own coordinates inside the buffer, so finding its frame
    // here shows that the copy added no offset.
    EXPECT_EQ(ClientPixel(wnd, 30, 40), Sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(ClientPixel(wnd, 32, 42), RGB(173, 185, 216));
}

}  // namespace
