// Labels and the gradient caption on a real dialog, in both looks: colours,
// fonts, frames, flashing and clicks read back from the screen.
#include "CDialog.h"
#include "CGradientStatic.h"
#include "CLabel.h"
#include "ControlsShellCalls.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dialog with six statics to turn into labels and two caption strips.
class LabelHost : public CDialog {
public:
    // The base class is built before the label members exist, so the template comes from a static
    // function that touches no instance state.
    LabelHost() : CDialog(MakeTemplate(), nullptr) {}
    CLabel plain, colored, bold, framed, link, rotated;
    CGradientStatic gradient, banded;
    // Codes in order of arrival. The link test compares the whole vector, so one extra
    // notification from a control would fail it.
    std::vector<UINT> notifications;

protected:
    // The template has already created the statics by now; each object is attached to its control
    // before it is configured, so the styles the tests read back sit on real windows.
    BOOL OnInitDialog() override
    {
        plain.SubclassDlgItem(101, m_hWnd);
        colored.SubclassDlgItem(102, m_hWnd);
        bold.SubclassDlgItem(103, m_hWnd);
        framed.SubclassDlgItem(104, m_hWnd);
        link.SubclassDlgItem(105, m_hWnd);
        rotated.SubclassDlgItem(106, m_hWnd);
        gradient.SubclassDlgItem(107, m_hWnd);
        banded.SubclassDlgItem(108, m_hWnd);
        colored.SetBkColor(RGB(0, 96, 0)).SetTextColor(RGB(255, 255, 0));
        bold.SetFontName("Tahoma").SetFontSize(12).SetFontBold(TRUE).SetFontItalic(TRUE);
        framed.SetBorder(TRUE).SetSunken(TRUE).SetFont3D(TRUE, TRUE);
        link.SetLink(TRUE, FALSE).SetFontUnderline(TRUE).SetTextColor(RGB(0, 0, 255));
        rotated.SetRotationAngle(90, TRUE);
        gradient.m_clrLeft = RGB(10, 36, 106);
        gradient.m_clrRight = RGB(166, 202, 240);
        gradient.m_clrText = RGB(255, 255, 255);
        banded.m_clrLeft = RGB(128, 0, 0);
        banded.m_clrRight = RGB(255, 255, 0);
        banded.m_clrText = RGB(0, 0, 0);
        banded.m_iAlign = 1;
        banded.m_bCanDoGradientFill = FALSE;  // the band fallback
        m_font.CreateFont(-20, FW_BOLD, "Arial");
        gradient.SetFont(m_font);
        return TRUE;
    }
    BOOL OnNotify(WPARAM, LPARAM lp, LRESULT*) override
    {
        notifications.push_back(reinterpret_cast<NMHDR*>(lp)->code);
        return TRUE;
    }

private:
    // Builds the template once and returns the same one to every LabelHost. Without the flag, each
    // further fixture in the process would append the eight controls again under the same IDs.
    static const DLGTEMPLATE* MakeTemplate()
    {
        static MemoryDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_CENTER,
                                      260, 170, "Labels");
        static bool made = false;
        if (!made) {
            made = true;
            t.AddItem(SS_LEFT, 7, 7, 120, 20, 101, kStaticClass, "A plain label that wraps its words");
            t.AddItem(SS_CENTER, 133, 7, 120, 20, 102, kStaticClass, "Yellow on green");
            t.AddItem(SS_LEFT, 7, 32, 120, 20, 103, kStaticClass, "Bold italic Tahoma");
            t.AddItem(SS_CENTER | SS_CENTERIMAGE, 133, 32, 120, 20, 104, kStaticClass, "Framed 3-D");
            // The link test expects this caption as the file argument of the shell call, so the
            // two strings must change together.
            t.AddItem(SS_LEFT, 7, 57, 120, 12, 105, kStaticClass, "www.example.com");
            t.AddItem(SS_LEFT, 133, 57, 30, 50, 106, kStaticClass, "Up");
            t.AddItem(SS_LEFT, 7, 112, 246, 22, 107, kStaticClass, "Gradient caption");
            t.AddItem(SS_LEFT, 7, 140, 246, 22, 108, kStaticClass, "Band gradient");
        }
        return t.Get();
    }
    // A member rather than a local, so the font outlives OnInitDialog, which creates it and hands
    // it to gradient.
    CFont m_font;
};

class LabelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(host.Create());
        ::ShowWindow(host, SW_SHOW);
        ::SetForegroundWindow(host);
        PumpMessagesFor(200);
    }
    void TearDown() override { host.DestroyWindow(); }
    // The framework builds a new fixture for each test, so recorded notifications and changed
    // label settings do not carry over.
    LabelHost host;
};

TEST_F(LabelTest, ColoursFontsAndFramesAreDrawn)
{
    SaveWindowSnapshot(host, "labels");
    // A new label: window text on the button face.
    EXPECT_EQ(ClientPixel(host.plain, 0, 0), ::GetSysColor(COLOR_BTNFACE));
    // A lower bound, because the exact number of text pixels depends on the font and its
    // rendering.
    EXPECT_GT(CountClientPixels(host.plain, ::GetSysColor(COLOR_WINDOWTEXT)), 20);
    // Custom colours.
    EXPECT_EQ(ClientPixel(host.colored, 1, 1), RGB(0, 96, 0));
    EXPECT_GT(CountClientPixels(host.colored, RGB(255, 255, 0)), 20);
    // The 3-D copy in white, and the frames around the client area.
    EXPECT_GT(CountClientPixels(host.framed, RGB(255, 255, 255)), 20);
    EXPECT_TRUE(::GetWindowLongPtrA(host.framed, GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(::GetWindowLongPtrA(host.framed, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    RECT window, client;
    ::GetWindowRect(host.framed, &window);
    ::GetClientRect(host.framed, &client);
    // A one-pixel border on both sides alone makes the window exactly 2 wider than its client
    // area, so the strict comparison also needs the static edge to take up room.
    EXPECT_GT(window.right - window.left, client.right + 2);
    // The bold 12-point font asked for is the label's.
    EXPECT_GT(CountClientPixels(host.bold, ::GetSysColor(COLOR_WINDOWTEXT)), 60);
    // The rotated label's text runs upward: its ink is taller than wide.
    RECT rc;
    ::GetClientRect(host.rotated, &rc);
    // The box starts inside out, so the first text pixel found sets all four limits. If none is
    // found, maxX stays -1 and the assertion after the loop stops the test before the sizes are
    // compared.
    int minX = rc.right, maxX = -1, minY = rc.bottom, maxY = -1;
    HDC rdc = ::GetDC(host.rotated);
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x)
            if (::GetPixel(rdc, x, y) == ::GetSysColor(COLOR_WINDOWTEXT)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ::ReleaseDC(host.rotated, rdc);
    ASSERT_GE(maxX, 0);
    EXPECT_GT(maxY - minY, maxX - minX);
}

TEST_F(LabelTest, GradientCaptionStartsInItsStartColourInBothWays)
{
    SaveWindowSnapshot(host, "gradient");
    RECT rc;
    ::GetClientRect(host.gradient, &rc);
    EXPECT_EQ(ClientPixel(host.gradient, 0, 1), RGB(10, 36, 106));
    COLORREF right = ClientPixel(host.gradient, rc.right - 1, 1);
    // The tolerance is there because an interpolated fill need not reach the exact end colour in
    // its last column.
    EXPECT_NEAR(GetRValue(right), 166, 4);
    EXPECT_NEAR(GetBValue(right), 240, 4);
    EXPECT_GT(CountClientPixels(host.gradient, RGB(255, 255, 255)), 20) << "the caption text";
    ::GetClientRect(host.banded, &rc);
    // Column 0 keeps the start colour only when each band is at least one pixel wide. On a strip
    // narrower than 255 pixels later bands begin in column 0 too, as the 100-pixel test below
    // shows.
    EXPECT_EQ(ClientPixel(host.banded, 0, 1), RGB(128, 0, 0));
    COLORREF last = ClientPixel(host.banded, rc.right - 1, 1);
    // Band 254 is the last. Red is 128 + 32258 / 255 = 128 + 126 = 254 and green is 254, both in
    // integer division, so the expected colour is RGB(254, 254, 0).
    EXPECT_EQ(last, RGB(128 + 127 * 254 / 255, 255 * 254 / 255, 0))
        << "the last band is one step short of the end colour";
}

TEST_F(LabelTest, FlashingTextDisappearsEveryOtherTick)
{
    // Text flashing starts in its hidden phase, so the first repaint shows no yellow and one tick
    // brings it back. SendMessageA runs the window procedure directly, which places each tick
    // exactly here instead of waiting for a queued timer message.
    host.colored.FlashText(TRUE);
    ::InvalidateRect(host.colored, nullptr, TRUE);
    ::UpdateWindow(host.colored);
    int hidden = CountClientPixels(host.colored, RGB(255, 255, 0));
    ::SendMessageA(host.colored, WM_TIMER, 1, 0);
    int shown = CountClientPixels(host.colored, RGB(255, 255, 0));
    host.colored.FlashText(FALSE);
    EXPECT_EQ(hidden, 0);
    EXPECT_GT(shown, 20);
    // Background flashing swaps the colours every other tick.
    host.colored.FlashBackground(TRUE);
    ::SendMessageA(host.colored, WM_TIMER, 1, 0);
    // Background flashing starts unswapped: the first tick puts the text colour in the corner and
    // the second restores the green.
    EXPECT_EQ(ClientPixel(host.colored, 1, 1), RGB(255, 255, 0));
    ::SendMessageA(host.colored, WM_TIMER, 1, 0);
    EXPECT_EQ(ClientPixel(host.colored, 1, 1), RGB(0, 96, 0));
    host.colored.FlashBackground(FALSE);
}

// Global because the replacement is a plain function pointer with no context argument; the test
// clears it before use.
std::vector<std::string> g_opened;
HINSTANCE RecordShellExecute(HWND, const char* verb, const char* file, const char*, const char*, int)
{
    g_opened.push_back(std::string(verb) + " " + file);
    // ShellExecute reports success with a value above 32, so 42 reads as a successful launch.
    return (HINSTANCE)42;
}

TEST_F(LabelTest, ALinkLabelNotifiesItsParentOrOpensItsTextThroughTheShell)
{
    g_opened.clear();
    // Copying the current table and replacing one entry leaves the other calls as they were. The
    // previous table is put back once the clicks are done.
    ControlsShellCalls calls = CurrentControlsShellCalls();
    calls.ShellExecute = RecordShellExecute;
    ControlsShellCalls saved = SetControlsShellCalls(calls);
    EXPECT_TRUE(::GetWindowLongPtrA(host.link, GWL_STYLE) & SS_NOTIFY);
    ::SendMessageA(host.link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(host.link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(host.notifications, std::vector<UINT>{NM_LABELCLICK});
    EXPECT_TRUE(g_opened.empty());
    host.link.SetLink(TRUE, TRUE);
    ::SendMessageA(host.link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(host.link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    SetControlsShellCalls(saved);
    EXPECT_EQ(g_opened, std::vector<std::string>{"open www.example.com"});
    // Still the one notification from the first click: in opening mode the label calls the shell
    // instead of notifying its parent.
    EXPECT_EQ(host.notifications.size(), 1u);
    host.link.SetLink(FALSE, FALSE);
    EXPECT_FALSE(::GetWindowLongPtrA(host.link, GWL_STYLE) & SS_NOTIFY);
}

// The band fallback on a 100-pixel strip: 255 bands, many empty, the others
// covering every column, each in start + i/255 of the difference.
TEST(BandGradientTest, BandsCoverEveryColumnWithTheirColours)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 100;
    // A negative height makes the bitmap top-down, and 24 bits per pixel stores colours without a
    // palette, so exact comparisons work.
    bi.bmiHeader.biHeight = -4;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The old bitmap is kept to be selected back at the end, since a bitmap must not be deleted
    // while a device context holds it.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // Prefilled with the end colour, which no band reaches because the last stops at 254. A column
    // left unpainted would therefore show up as a mismatch.
    dc.FillSolidRect(RECT{0, 0, 100, 4}, RGB(255, 0, 255));
    DrawBandGradient(&dc, 0, 0, 100, 4, RGB(0, 0, 0), RGB(255, 0, 255), false);
    for (int x = 0; x < 100; ++x) {
        // The last band i whose start trunc(i * 100/255) is at or before x.
        int band = 0;
        // Bands are about 0.392 pixels apart, so several share a column and the last one drawn
        // wins. Bands 0, 1 and 2 all truncate to column 0, which ends as RGB(2, 0, 2); band 254
        // starts at 99.6 and colours column 99.
        for (int i = 0; i < 255; ++i)
            if ((int)((float)i * (100.0f / 255.0f)) <= x)
                band = i;
        // Red and blue both run from 0 to 255, so i/255 of the difference is the band number
        // itself.
        COLORREF expected = RGB(band, 0, band);
        ASSERT_EQ(dc.GetPixel(x, 2), expected) << "column " << x;
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
}

}  // namespace
