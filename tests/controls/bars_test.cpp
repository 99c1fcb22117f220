/*
 * Runs the toolbars, combo box, status bar, rebar and dialog bar in a real frame window and checks
 * their layout, notifications and painted pixels. BarsFrame builds all the bars while its window
 * is created, and the fixture makes, shows and destroys one such frame for each test, once in the
 * XP look and once in the plain one. The tests then send messages to the bars, force a repaint and
 * compare pixels with colours worked out from the current system colours. Since painting can
 * depend on the real cursor and key state, the pressed-button test sets both itself and repeats
 * the painting when needed. The last test stands apart and compares two icons from the program's
 * resources.
 */
#include "CComboBoxXP.h"
#include "CFrameWnd.h"
#include "CStatusBarXP.h"
#include "CToolBarXP.h"
#include "GuiTestSupport.h"
#include "HlsColor.h"
#include "ControlsKitRes.h"
#include "XDialogBar.h"
#include "XReBar.h"
#include "bars_test_res.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Expected colours are derived from the system colour at run time, so the pixel checks hold under
// other colour schemes too.
COLORREF Hls(int sysColor, int lightness, int saturation)
{
    return HlsTransform(::GetSysColor(sysColor), lightness, saturation);
}

// Coordinates count from the window's outer corner, not from the client area. That is what makes
// the rebar's own border lines readable.
COLORREF WindowPixel(HWND hwnd, int x, int y)
{
    HDC dc = ::GetWindowDC(hwnd);
    COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return color;
}

// Holds the left mouse button down in this thread's key state with the cursor
// on a point of a window, as while a person presses there; lets go at the
// end. Apply() sets both again (another program on the display may have
// moved the cursor meanwhile). The cursor goes back where it was.
class PressedMouse {
public:
    // The order matters: the old key state and cursor are saved before Apply changes them, since
    // the destructor puts back whatever was saved here.
    PressedMouse(HWND hwnd, POINT client) : m_at(client)
    {
        ::ClientToScreen(hwnd, &m_at);
        ::GetKeyboardState(m_saved);
        ::GetCursorPos(&m_cursor);
        Apply();
    }
    ~PressedMouse()
    {
        ::SetKeyboardState(m_saved);
        ::SetCursorPos(m_cursor.x, m_cursor.y);
    }
    void Apply() const
    {
        // The current state is read first so that only the left button changes. The high bit,
        // 0x80, marks a key as down. This state belongs to the calling thread, so a bar must be
        // painted on this thread to see the press.
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
        ::SetCursorPos(m_at.x, m_at.y);
    }

private:
    // Passed in as a client point, but held in screen coordinates once the constructor has run.
    POINT m_at;
    POINT m_cursor = {};
    BYTE m_saved[256] = {};
};

// Paints the toolbar with the button hot and reads a pixel; tries a few times
// while the painting does not give the expected colour, so a cursor moved by
// another program in between does not count.
COLORREF PaintedPixel(CToolBarXP& bar, int hotItem, POINT at, COLORREF expected,
                      const PressedMouse* mouse)
{
    // A value no painted pixel has, so the loop is entered at least once.
    COLORREF color = CLR_INVALID;
    for (int attempt = 0; attempt < 5 && color != expected; ++attempt) {
        if (mouse)
            mouse->Apply();
        // Waiting messages go first: a mouse message among them could change the hot item. It is
        // set after that, directly before the repaint.
        PumpMessagesFor(20);
        bar.SendMessage(TB_SETHOTITEM, hotItem);
        bar.Invalidate();
        ::UpdateWindow(bar);
        color = ClientPixel(bar, at.x, at.y);
    }
    // After five misses the last colour read is returned, so the caller's comparison fails and
    // shows what was really painted.
    return color;
}

// The Terminal's arrangement of these bars: a main toolbar with labels and a
// drop-down button and a second toolbar with a combo box on its last slot,
// both as bands of the rebar, and the status bar. xpLook chooses the XP look
// of every bar.
class BarsFrame : public CFrameWnd {
public:
    explicit BarsFrame(bool xpLook) : m_xp(xpLook) {}

    XReBar m_rebar;
    CToolBarXP m_main;
    CToolBarXP m_list;
    CComboBoxXP m_flatCombo;
    // Points to the combo box in use: m_flatCombo in the XP look, or the control made by the
    // toolbar itself in the plain look. Tests that go through it work in both.
    CWnd* m_combo = nullptr;
    XDialogBar m_schedule;
    CStatusBarXP m_status;
    CWnd m_pane;
    // Owned by the frame. The rebar's bands only refer to the bitmap, so it has to outlive them;
    // the destructor deletes it after TearDown has destroyed the windows.
    HBITMAP m_watermark = nullptr;
    std::vector<UINT> notifications;

    ~BarsFrame() override
    {
        if (m_watermark)
            ::DeleteObject(m_watermark);
    }

protected:
    // Builds the bars in dependent order: toolbars and rebar first, then the combo box on its
    // toolbar, then labels, styles and sizes, and only then the bands. Any step that fails returns
    // -1, which makes the creation of the frame fail, and with it the assertion in SetUp.
    int OnCreate(CREATESTRUCTA* cs) override
    {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        if (!m_pane.CreateEx(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{},
                             m_hWnd, IDW_PANE_FIRST))
            return -1;
        const DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_ANY | CBRS_TOOLTIPS |
                               CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
        if (!m_main.CreateEx(m_hWnd, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | TBSTYLE_LIST, barStyle,
                             RECT{}, IDW_TOOLBAR) ||
            !m_main.LoadToolBar(IDR_BARS_FRAME))
            return -1;
        m_main.m_bTextLabels = TRUE;
        if (!m_rebar.Create(m_hWnd, RBS_TOOLTIPS | RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_AUTOSIZE,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
                            IDW_REBAR))
            return -1;
        m_rebar.m_bXPLook = m_xp ? 1 : 0;
        if (m_xp)
            m_rebar.SetBorders(0, 0, 0, 2);
        else
            m_rebar.SetBorders(2, 0, 2, 4);
        if (!m_list.CreateEx(m_hWnd, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, barStyle, RECT{},
                             IDW_BARS_LIST) ||
            !m_list.LoadToolBar(IDR_BARS_LIST))
            return -1;
        // The size is what counts: 0 - (-150) = 150 wide and 120 high, the height including the
        // dropped list. The negative origin keeps the box out of sight until it is put on its
        // slot.
        RECT comboRect = {-150, -120, 0, 0};
        const DWORD comboStyle = CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_HASSTRINGS | WS_VSCROLL;
        if (m_xp) {
            // The button loaded at position 3 is removed first, so the control inserted there
            // takes its place instead of pushing it to the right.
            m_list.SendMessage(TB_DELETEBUTTON, 3);
            if (!m_flatCombo.Create(comboStyle | WS_VISIBLE, comboRect, m_list, ID_BARS_COMBO) ||
                !m_list.InsertControl(3, &m_flatCombo))
                return -1;
            m_combo = &m_flatCombo;
        } else {
            m_combo = m_list.InsertControlOfClass(WC_COMBOBOXA, comboRect, ID_BARS_COMBO,
                                                  comboStyle);
            if (!m_combo)
                return -1;
        }
        m_combo->SendMessage(CB_ADDSTRING, 0, (LPARAM) "User tasks");
        m_combo->SendMessage(CB_ADDSTRING, 0, (LPARAM) "System tasks");
        m_combo->SendMessage(CB_SETCURSEL, 0);
        if (!m_schedule.Create(m_hWnd, IDD_BARS_SCHEDULE, CBRS_ALIGN_TOP, IDW_BARS_SCHEDULE))
            return -1;

        static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
        if (!m_status.Create(m_hWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
                             IDW_STATUS_BAR) ||
            !m_status.SetIndicators(indicators, 3))
            return -1;
        // Panes 1 and 2 get fixed widths of 60 and 100. SBPS_NOBORDERS turns off the control's own
        // edges; in the XP look the bar draws lines of its own, which the status bar test reads.
        m_status.SetPaneInfo(1, ID_SEPARATOR, SBPS_NOBORDERS, 60);
        m_status.SetPaneInfo(2, ID_SEPARATOR, SBPS_NOBORDERS, 100);
        // A shared icon is owned by the system, so nobody here has to destroy it.
        m_status.SetPaneIcon(1, (HICON)::LoadImageA(::GetModuleHandleA(nullptr),
                                                    MAKEINTRESOURCEA(IDI_BARS_STATUS),
                                                    IMAGE_ICON, 16, 16, LR_SHARED));
        m_status.SetPaneText(2, "2 tasks  4278b");
        m_status.m_bXPLook = m_xp;

        m_main.ModifyStyle(CCS_ADJUSTABLE, 0);
        m_list.ModifyStyle(CCS_ADJUSTABLE, 0);
        // Positions follow the toolbar resource. The null entry is the separator at 2, which takes
        // no label.
        const char* labels[] = {"New", "Properties", nullptr, "Scheduler", "Mark"};
        for (int i = 0; i < 5; ++i)
            if (labels[i])
                m_main.SetButtonText(i, labels[i]);
        m_main.SetButtonStyle(3, m_main.GetButtonStyle(3) | TBBS_DROPDOWN);
        m_main.SetButtonStyle(4, m_main.GetButtonStyle(4) | TBBS_CHECKBOX);
        // With a mask of 0 the message replaces all extended styles. This one makes the control
        // give a drop-down button a separate arrow part.
        m_main.SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
        // Must come after the labels and button styles, as both go into the width of a button. The
        // bands are added later and so meet the final sizes.
        m_main.RecalcButtonSizes(0, 0);
        m_list.RecalcButtonSizes(0, 0);
        m_main.m_bXPLook = m_list.m_bXPLook = m_xp;
        m_main.SetWindowText("Main ToolBar");
        m_list.SetWindowText("Task List ToolBar");
        m_main.SetBorders(0, 0, 0, 0);
        m_list.SetBorders(0, 0, 0, 0);
        // The order gives the band numbers the tests rely on: main toolbar 0, list toolbar 1,
        // schedule bar 2. RBBS_BREAK starts a new row for the schedule bar.
        if (!m_rebar.AddBar(&m_main, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP) ||
            !m_rebar.AddBar(&m_list, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP) ||
            !m_rebar.AddBar(&m_schedule, nullptr, nullptr, RBBS_BREAK | RBBS_FIXEDBMP))
            return -1;
        m_schedule.SetCaption(" Zub Scheduler User tasks");
        m_watermark = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr),
                                            MAKEINTRESOURCEA(IDB_BARS_WATERMARK), IMAGE_BITMAP,
                                            0, 0, LR_LOADMAP3DCOLORS);
        m_rebar.SetBandBitmap(m_watermark);
        return 0;
    }
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        // Recorded before anything handles it, so codes that the base class consumes are in the
        // list as well.
        notifications.push_back(hdr->code);
        // Answers a drop-down as handled, without opening a menu that would wait for input and
        // hold up the test.
        if (hdr->code == TBN_DROPDOWN) {
            *result = TBDDRET_DEFAULT;
            return TRUE;
        }
        return CFrameWnd::OnNotify(wp, lp, result);
    }

private:
    bool m_xp;
};

// The parameter is the look: true for XP, false for plain.
class BarsTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // A failed assertion ends SetUp, but TearDown still runs. That is why TearDown checks for
        // a window before destroying it.
        ASSERT_TRUE(m_frame.LoadFrame(IDR_BARS_FRAME));
        ::SetWindowPos(m_frame, nullptr, 30, 30, 620, 300, SWP_NOZORDER);
        m_frame.ShowWindow(SW_SHOW);
        ::UpdateWindow(m_frame);
        PumpMessagesFor(50);
    }
    void TearDown() override
    {
        if (m_frame.m_hWnd)
            m_frame.DestroyWindow();
    }
    const char* Look() const { return GetParam() ? "xp" : "plain"; }

    BarsFrame m_frame{GetParam()};
};

TEST_P(BarsTest, FrameWithTheBarsInItsLook)
{
    std::string label = std::string("flat-bars-") + Look();
    SaveWindowSnapshot(m_frame, label.c_str());
    EXPECT_EQ(m_frame.m_rebar.GetBandCount(), 3);
}

// The text is measured with the bar's own font, since the widths depend on it. A plain button is
// the label plus 30 pixels; a drop-down button adds an arrow part as wide as the text is high. A
// label of 54 by 13 pixels thus gives 54 + 30 + 13 = 97.
TEST_P(BarsTest, LabelsSizeTheButtonsRightOfTheirIcons)
{
    CToolBarXP& bar = m_frame.m_main;
    HDC dc = ::GetWindowDC(bar);
    HGDIOBJ old = ::SelectObject(dc, bar.m_hFont);
    SIZE newText, schedulerText;
    ::GetTextExtentPoint32A(dc, "New", 3, &newText);
    ::GetTextExtentPoint32A(dc, "Scheduler", 9, &schedulerText);
    ::SelectObject(dc, old);
    ::ReleaseDC(bar, dc);
    RECT rc;
    bar.GetItemRect(0, &rc);
    EXPECT_EQ(rc.right - rc.left, newText.cx + 30);
    bar.GetItemRect(3, &rc);
    EXPECT_EQ(rc.right - rc.left, schedulerText.cx + 30 + schedulerText.cy) << "drop-down";

    bar.m_bTextLabels = FALSE;
    // With the labels off there is nothing to measure, and the call reports that with -1.
    EXPECT_EQ(bar.AutoSizeButtons(), -1);
    bar.m_bTextLabels = TRUE;
    char text[32];
    bar.GetButtonText(1, text, sizeof(text));
    EXPECT_STREQ(text, "Properties");
}

TEST_P(BarsTest, DropDownButtonSendsTheDropDownNotification)
{
    CToolBarXP& bar = m_frame.m_main;
    RECT rc;
    bar.GetItemRect(3, &rc);
    // Five pixels in from the right edge lies on the arrow part, halfway down the button.
    LPARAM at = MAKELPARAM(rc.right - 5, (rc.top + rc.bottom) / 2);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar.SendMessage(WM_LBUTTONUP, 0, at);
    PumpMessagesFor(50);
    EXPECT_NE(std::find(m_frame.notifications.begin(), m_frame.notifications.end(),
                        (UINT)TBN_DROPDOWN),
              m_frame.notifications.end())
        << "through the rebar to the frame";
}

TEST_P(BarsTest, ComboBoxSitsOnItsSlotAlsoAfterAResize)
{
    HWND combo = *m_frame.m_combo;
    // The slot is found by its command, so the test does not depend on the position at which
    // either look put the control.
    int index = m_frame.m_list.CommandToIndex(ID_BARS_COMBO);
    ASSERT_GE(index, 0);
    // The combo's rectangle is converted from screen to toolbar coordinates so that it can be
    // compared with its slot. It sits one pixel in from the left and top, and the slot is as wide
    // as the 150 pixels asked for in OnCreate.
    auto check = [&] {
        RECT slot, rc;
        m_frame.m_list.GetItemRect(index, &slot);
        ::GetWindowRect(combo, &rc);
        ::MapWindowPoints(nullptr, m_frame.m_list, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(rc.left, slot.left + 1);
        EXPECT_EQ(rc.top, slot.top + 1);
        EXPECT_EQ(slot.right - slot.left, 150);
        EXPECT_TRUE(::IsWindowVisible(combo));
    };
    check();
    ::SetWindowPos(m_frame, nullptr, 0, 0, 480, 260, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessagesFor(50);
    check();
    // A vertical layout hides the slot and its control; a horizontal one
    // brings them back.
    m_frame.m_list.CalcDynamicLayout(0, LM_VERTDOCK | LM_COMMIT);
    EXPECT_FALSE(::IsWindowVisible(combo));
    m_frame.m_list.CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
    check();
}

// Pixel checks of the XP painting: background, hot, checked, separator.
TEST_P(BarsTest, FlatToolbarPaintsHotAndCheckedButtons)
{
    if (!GetParam())
        GTEST_SKIP() << "the XP look only";
    CToolBarXP& bar = m_frame.m_main;
    RECT hot, checked, separator, client;
    bar.GetItemRect(0, &hot);
    bar.GetItemRect(4, &checked);
    bar.GetItemRect(2, &separator);
    bar.GetClientRect(&client);
    bar.SendMessage(TB_CHECKBUTTON, ID_BARS_CHECK, TRUE);
    bar.SendMessage(TB_SETHOTITEM, 0);
    // Without a hot item the pixels below would show a plain button, so there is no point in going
    // on.
    ASSERT_EQ(bar.SendMessage(TB_GETHOTITEM), 0);
    bar.Invalidate();
    ::UpdateWindow(bar);
    EXPECT_EQ(ClientPixel(bar, hot.left, hot.top), ::GetSysColor(COLOR_HIGHLIGHT));
    // The right and bottom edges of a rectangle lie outside it, so right - 1 is the button's frame
    // and right - 2 the first pixel of its fill.
    EXPECT_EQ(ClientPixel(bar, hot.right - 2, hot.bottom - 2), Hls(COLOR_HIGHLIGHT, 70, -57));
    EXPECT_EQ(ClientPixel(bar, checked.right - 2, checked.bottom - 2),
              Hls(COLOR_HIGHLIGHT, 80, -66));
    // A separator is two lines around its middle: a darker one just left of it and a lighter one
    // just right.
    EXPECT_EQ(ClientPixel(bar, (separator.left + separator.right) / 2 - 1,
                          (separator.top + separator.bottom) / 2),
              Hls(COLOR_BTNFACE, -15, 0));
    EXPECT_EQ(ClientPixel(bar, (separator.left + separator.right) / 2 + 1,
                          (separator.top + separator.bottom) / 2),
              Hls(COLOR_BTNFACE, 20, 0));
    // A disabled button shows its label in the grey text colour, no fill.
    bar.SendMessage(TB_ENABLEBUTTON, ID_BARS_OPEN, FALSE);
    ::UpdateWindow(bar);
    RECT disabled;
    bar.GetItemRect(1, &disabled);
    // The pixel that carries the fill on a hot button shows the toolbar's background colour here.
    EXPECT_EQ(ClientPixel(bar, disabled.right - 2, disabled.bottom - 2), Hls(COLOR_BTNFACE, 20, 0));
}

TEST_P(BarsTest, FlatComboDrawsItsFrameHotUnderTheMouse)
{
    if (!GetParam())
        GTEST_SKIP() << "the XP look only";
    CComboBoxXP& combo = m_frame.m_flatCombo;
    combo.Invalidate();
    ::UpdateWindow(combo);
    EXPECT_EQ(ClientPixel(combo, 0, 0), ::GetSysColor(COLOR_BTNSHADOW)) << "idle, not on a dock bar";
    // The message is sent directly, so hovering starts without the real cursor. Messages are not
    // pumped before the check, because a real leave message could end the hovering early.
    combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(combo.m_hover.IsHovering());
    ::UpdateWindow(combo);
    EXPECT_EQ(ClientPixel(combo, 0, 0), ::GetSysColor(COLOR_HIGHLIGHT));
    combo.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(combo.m_hover.IsHovering());
    ::UpdateWindow(combo);
    EXPECT_EQ(ClientPixel(combo, 0, 0), ::GetSysColor(COLOR_BTNSHADOW));

    // Asked for 20 pixels: a 14-pixel field (Wine reports it with the 2 pixels
    // of its frame), the window (as the dropped list sees it) as tall as the
    // open list.
    combo.SetWindowPos(nullptr, 0, 0, 150, 20, SWP_NOMOVE | SWP_NOZORDER);
    // An index of -1 asks for the height of the selection field; index 0 below asks for that of a
    // list item.
    int now = (int)combo.SendMessage(CB_GETITEMHEIGHT, (WPARAM)-1);
    EXPECT_TRUE(now == 14 || now == 16) << now;
    RECT rc;
    combo.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&rc);
    int item = (int)combo.SendMessage(CB_GETITEMHEIGHT, 0);
    EXPECT_GE(rc.bottom - rc.top, 7 * item) << "room for seven items, not the 20 asked for";
    EXPECT_EQ(combo.m_nRequestedHeight, -1) << "nothing pending";
}

TEST_P(BarsTest, StatusBarPanesHaveNoBordersAndAnIcon)
{
    CStatusBarXP& bar = m_frame.m_status;
    RECT rc;
    bar.GetWindowRect(&rc);
    EXPECT_GE(rc.bottom - rc.top, 20);
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_TRUE(bar.GetPaneStyle(i) & SBPS_NOBORDERS) << i;
    EXPECT_TRUE(bar.SendMessage(SB_GETICON, 1));
    char text[64] = "";
    bar.SendMessage(SB_GETTEXTA, 2, (LPARAM)text);
    EXPECT_STREQ(text, "2 tasks  4278b");
    if (GetParam()) {
        bar.Invalidate();
        ::UpdateWindow(bar);
        RECT pane;
        bar.GetItemRect(2, &pane);
        // The two points lie on the pane's left edge and in its top right corner, where the bar
        // draws its own lines.
        EXPECT_EQ(ClientPixel(bar, pane.left, (pane.top + pane.bottom) / 2),
                  ::GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(ClientPixel(bar, pane.right - 1, pane.top), ::GetSysColor(COLOR_BTNSHADOW));
    }
    CStatusBarXP other;
    // A bar without a window and without indicators has to report failure.
    EXPECT_FALSE(other.SetIndicators(nullptr, 0));
}

TEST_P(BarsTest, RebarBandsMoveHideAndShowTheirWatermark)
{
    XReBar& rebar = m_frame.m_rebar;
    auto childAt = [&](int band) {
        REBARBANDINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_CHILD | RBBIM_STYLE;
        rebar.SendMessage(RB_GETBANDINFOA, band, (LPARAM)&info);
        return std::make_pair(info.hwndChild, info.fStyle);
    };
    EXPECT_EQ(childAt(0).first, m_frame.m_main.m_hWnd);
    // Moves band 0 to position 1. The list toolbar is band 0 from here on, and the watermark check
    // below counts on that.
    rebar.SendMessage(RB_MOVEBAND, 0, 1);
    EXPECT_EQ(childAt(0).first, m_frame.m_list.m_hWnd);
    EXPECT_EQ(childAt(1).first, m_frame.m_main.m_hWnd);
    rebar.SendMessage(RB_SHOWBAND, 1, FALSE);
    EXPECT_TRUE(childAt(1).second & RBBS_HIDDEN);
    rebar.SendMessage(RB_SHOWBAND, 1, TRUE);
    EXPECT_FALSE(childAt(1).second & RBBS_HIDDEN);

    // The watermark shows in the band beside the combo box.
    REBARBANDINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_BACKGROUND;
    rebar.SendMessage(RB_GETBANDINFOA, 0, (LPARAM)&info);
    EXPECT_EQ(info.hbmBack, m_frame.m_watermark);
    rebar.Invalidate();
    ::UpdateWindow(rebar);
    RECT band, child;
    rebar.SendMessage(RB_GETRECT, 0, (LPARAM)&band);
    ::GetWindowRect(m_frame.m_list, &child);
    ::MapWindowPoints(nullptr, rebar, reinterpret_cast<POINT*>(&child), 2);
    // One pixel left of the toolbar and close to the band's bottom, where the toolbar does not
    // cover the band. The expected colour comes from the test bitmap, not from a system colour.
    EXPECT_EQ(ClientPixel(rebar, child.left - 1, band.bottom - 2), RGB(0, 128, 128));

    // The bottom rows blend into the face; the classic look adds its lines.
    RECT window;
    rebar.GetWindowRect(&window);
    // The blend takes up the last three rows. With a height of 60, h is 57 and h + 2 is row 59,
    // the very last one, which must have reached the plain face colour.
    int h = window.bottom - window.top - 3;
    EXPECT_EQ(WindowPixel(rebar, 10, h + 2), ::GetSysColor(COLOR_BTNFACE));
    if (!GetParam()) {
        EXPECT_EQ(WindowPixel(rebar, 0, 5), ::GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(WindowPixel(rebar, 1, 5), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
}

// The pressed state in each look. The XP look fills a pressed button darker
// than a hot one and, for a drop-down button pressed left of its arrow, the
// arrow part apart; pressing on the arrow part shows the button hot. The
// library's look leaves the painting to the toolbar control: a flat button
// raises when hot and sinks when pressed.
TEST_P(BarsTest, FlatToolbarPaintsPressedButtons)
{
    CToolBarXP& bar = m_frame.m_main;
    RECT button, dropDown;
    bar.GetItemRect(0, &button);
    bar.GetItemRect(3, &dropDown);
    POINT inside = {button.right - 2, button.bottom - 2};
    POINT corner = {button.left, button.top};
    if (GetParam()) {
        {
            // The press is in the middle near the top, away from the points that are read. Each
            // PressedMouse has its own block, so the real state is restored before the next one
            // saves it.
            PressedMouse mouse(bar, {(button.left + button.right) / 2, button.top + 3});
            EXPECT_EQ(PaintedPixel(bar, 0, inside, Hls(COLOR_HIGHLIGHT, 50, -50), &mouse),
                      Hls(COLOR_HIGHLIGHT, 50, -50));
            EXPECT_EQ(ClientPixel(bar, corner.x, corner.y), ::GetSysColor(COLOR_HIGHLIGHT));
        }
        // The dividing line is 14 pixels from the right edge, so right - 16 lies on the label's
        // part and right - 2 on the arrow's.
        POINT mainPart = {dropDown.right - 16, dropDown.bottom - 2};
        POINT arrowPart = {dropDown.right - 2, dropDown.bottom - 2};
        {
            PressedMouse mouse(bar, {dropDown.left + 5, dropDown.top + 3});
            EXPECT_EQ(PaintedPixel(bar, 3, mainPart, Hls(COLOR_HIGHLIGHT, 50, -50), &mouse),
                      Hls(COLOR_HIGHLIGHT, 50, -50));
            EXPECT_EQ(ClientPixel(bar, arrowPart.x, arrowPart.y), Hls(COLOR_HIGHLIGHT, 70, -66))
                << "the arrow part apart";
        }
        {
            PressedMouse mouse(bar, {dropDown.right - 5, dropDown.top + 3});
            EXPECT_EQ(PaintedPixel(bar, 3, mainPart, Hls(COLOR_HIGHLIGHT, 70, -57), &mouse),
                      Hls(COLOR_HIGHLIGHT, 70, -57))
                << "a press on the arrow shows the button hot";
            EXPECT_EQ(ClientPixel(bar, arrowPart.x, arrowPart.y), Hls(COLOR_HIGHLIGHT, 70, -57));
            EXPECT_EQ(ClientPixel(bar, dropDown.right - 14, dropDown.bottom - 3),
                      ::GetSysColor(COLOR_HIGHLIGHT))
                << "the dividing line";
        }
        return;
    }
    // Repaints at once and returns the top left and bottom right edge pixels. A raised button is
    // light at the first and dark at the second, a sunken one the reverse.
    auto paint = [&] {
        bar.Invalidate();
        ::UpdateWindow(bar);
        return std::make_pair(ClientPixel(bar, corner.x, corner.y),
                              ClientPixel(bar, button.right - 1, button.bottom - 1));
    };
    bar.SendMessage(TB_SETHOTITEM, (WPARAM)-1);
    auto idle = paint();
    COLORREF idleInside = ClientPixel(bar, inside.x, inside.y);
    bar.SendMessage(TB_SETHOTITEM, 0);
    auto hot = paint();
    COLORREF hotInside = ClientPixel(bar, inside.x, inside.y);
    // The hot state is cleared first, so that the next picture shows the pressed state alone.
    // TB_PRESSBUTTON sets that state without needing the mouse.
    bar.SendMessage(TB_SETHOTITEM, (WPARAM)-1);
    bar.SendMessage(TB_PRESSBUTTON, ID_BARS_NEW, TRUE);
    auto pressed = paint();
    COLORREF pressedInside = ClientPixel(bar, inside.x, inside.y);
    bar.SendMessage(TB_PRESSBUTTON, ID_BARS_NEW, FALSE);
    EXPECT_NE(hot.first, idle.first);
    EXPECT_NE(pressed.first, hot.first);
    // Without a theme the edges have exact system colours. A theme chooses its own, so there the
    // three states only have to differ from one another.
    if (ExpectedThemeActive() == 0) {
        // Raised when hot, sunken when pressed; the face stays the band's.
        EXPECT_EQ(hot.first, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(hot.second, ::GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(pressed.first, ::GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(pressed.second, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(pressedInside, idleInside);
    } else {
        // The theme's button faces, hot and pressed, over the band.
        EXPECT_NE(hotInside, idleInside);
        EXPECT_NE(pressedInside, idleInside);
        EXPECT_NE(pressedInside, hotInside);
    }
}

// The schedule bar in its rebar band: the caption static stretched over the
// bar as a label in the caption colours and a 12-point bold font.
TEST_P(BarsTest, DialogBarInItsBandShowsItsCaptionOverTheWholeBar)
{
    XDialogBar& bar = m_frame.m_schedule;
    int band = m_frame.m_rebar.FindBand(bar);
    // The bar was added last, and the caption checks make sense only if the rebar really holds it.
    ASSERT_EQ(band, 2);
    EXPECT_TRUE(bar.m_bCaptionReady);
    ASSERT_EQ(bar.m_pCaption, &bar.m_label);
    EXPECT_EQ(bar.m_label.m_hWnd, bar.GetDlgItem(IDC_BARS_CAPTION));
    char text[64] = "";
    bar.m_label.GetWindowText(text, sizeof(text));
    EXPECT_STREQ(text, " Zub Scheduler User tasks");

    // The caption leaves one pixel free at the left, right and bottom. A bar of 600 by 24 gives a
    // caption of 598 by 23 at (1, 0).
    auto expectStretched = [&] {
        RECT window, caption;
        bar.GetWindowRect(&window);
        ::GetWindowRect(bar.m_label, &caption);
        EXPECT_EQ(caption.left - window.left, 1);
        EXPECT_EQ(caption.top - window.top, 0);
        EXPECT_EQ(caption.right - caption.left, window.right - window.left - 2);
        EXPECT_EQ(caption.bottom - caption.top, window.bottom - window.top - 1);
    };
    expectStretched();
    RECT before;
    bar.GetWindowRect(&before);
    ::SetWindowPos(m_frame, nullptr, 0, 0, 700, 300, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessagesFor(50);
    RECT after;
    bar.GetWindowRect(&after);
    EXPECT_GT(after.right - after.left, before.right - before.left) << "the band follows the frame";
    expectStretched();

    // Caption text on the shadow colour; the text as tall as a 12-point font.
    bar.m_label.Invalidate();
    ::UpdateWindow(bar.m_label);
    RECT client;
    bar.m_label.GetClientRect(&client);
    // Close to the right edge, beyond the end of the text, so the pixel shows the background.
    EXPECT_EQ(ClientPixel(bar.m_label, client.right - 3, client.bottom / 2),
              ::GetSysColor(COLOR_BTNSHADOW));
    int top = -1, bottom = -1;
    bool textColour = false;
    // Finds the rows the text covers. In each row the scan stops at the first pixel that is not
    // background; the first such row becomes top and the latest one bottom. The first 200 columns
    // are enough to meet the start of the text.
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < 200 && x < client.right; ++x) {
            COLORREF color = ClientPixel(bar.m_label, x, y);
            if (color == ::GetSysColor(COLOR_BTNSHADOW))
                continue;
            textColour = textColour || color == ::GetSysColor(COLOR_CAPTIONTEXT);
            if (top < 0)
                top = y;
            bottom = y;
            break;
        }
    EXPECT_TRUE(textColour);
    HDC screen = ::GetDC(nullptr);
    // Capital letters take up about two thirds of a font's height. At 96 dots per inch, 12 points
    // are 16 pixels, and 16 * 2 / 3 gives 10 rows as the least expected.
    int capHeight = ::MulDiv(12, ::GetDeviceCaps(screen, LOGPIXELSY), 72) * 2 / 3;
    ::ReleaseDC(nullptr, screen);
    EXPECT_GE(bottom - top + 1, capHeight) << "rows " << top << " to " << bottom;
    SaveWindowSnapshot(m_frame, (std::string("schedule-bar-") + Look()).c_str());
}

// The caption colours of the XP look; a template without the caption static
// leaves the bar without a label, and a later size does not find one either.
TEST_P(BarsTest, DialogBarCaptionColoursAndATemplateWithoutCaption)
{
    XDialogBar xp;
    // Set before the window is created, so that the caption is made with the XP colours from the
    // start.
    xp.m_bXPLook = TRUE;
    ASSERT_TRUE(xp.Create(m_frame, IDD_BARS_SCHEDULE, CBRS_ALIGN_TOP, IDW_BARS_SPARE));
    xp.ShowWindow(SW_SHOW);
    m_frame.RecalcLayout();
    PumpMessagesFor(50);
    ASSERT_TRUE(xp.m_bCaptionReady);
    xp.m_label.Invalidate();
    ::UpdateWindow(xp.m_label);
    RECT client;
    xp.m_label.GetClientRect(&client);
    EXPECT_EQ(ClientPixel(xp.m_label, client.right - 3, client.bottom / 2),
              Hls(COLOR_BTNFACE, 50, 10));
    // Destroyed before the second bar is created, because that one uses the same control ID in the
    // same frame.
    xp.DestroyWindow();

    XDialogBar plain;
    ASSERT_TRUE(plain.Create(m_frame, IDD_BARS_NO_CAPTION, CBRS_ALIGN_TOP, IDW_BARS_SPARE));
    m_frame.RecalcLayout();
    // The button's place is noted in the bar's own coordinates, so a move of the whole bar does
    // not count. The bar is then sized twice, since a caption is looked for when the size changes.
    RECT button;
    ::GetWindowRect(plain.GetDlgItem(IDC_BARS_BUTTON), &button);
    ::MapWindowPoints(nullptr, plain, reinterpret_cast<POINT*>(&button), 2);
    ::SetWindowPos(plain, nullptr, 0, 0, 300, 30, SWP_NOMOVE | SWP_NOZORDER);
    ::SetWindowPos(plain, nullptr, 0, 0, 320, 30, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(plain.m_bCaptionReady);
    EXPECT_EQ(plain.m_pCaption, nullptr);
    EXPECT_EQ(plain.m_label.m_hWnd, nullptr);
    plain.SetCaption("no label");  // harmless
    RECT after;
    ::GetWindowRect(plain.GetDlgItem(IDC_BARS_BUTTON), &after);
    ::MapWindowPoints(nullptr, plain, reinterpret_cast<POINT*>(&after), 2);
    // Without a caption to stretch, sizing the bar must not move any other control.
    EXPECT_TRUE(::EqualRect(&button, &after)) << "its items keep their places";
    plain.DestroyWindow();
}

// The program's resources come from one script that includes the kit's: each
// icon keeps its own images (two linked scripts would both number theirs
// from 1, and one icon would show the other's picture).
TEST(BarsResourcesTest, TheKitsIconAndTheProgramsIconKeepTheirOwnImages)
{
    auto pixels = [](int id) {
        // Starts as zeros and is returned like that when the icon cannot be loaded. The check
        // there is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        std::vector<DWORD> bits(16 * 16, 0);
        HICON icon = (HICON)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                         IMAGE_ICON, 16, 16, 0);
        EXPECT_NE(icon, nullptr) << id;
        if (!icon)
            return bits;
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = 16;
        info.bmiHeader.biHeight = 16;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* data = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &data, nullptr, 0);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, 16, 16};
        ::FillRect(dc, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        ::DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
        ::GdiFlush();
        // The pixels belong to the bitmap, so they are copied before it is deleted, and after
        // GdiFlush, which makes sure the drawing has reached them.
        std::copy_n(static_cast<const DWORD*>(data), bits.size(), bits.begin());
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        ::DestroyIcon(icon);
        return bits;
    };
    // Both icons are drawn on the same white ground at the same size, so the arrays can differ
    // only through the images themselves.
    EXPECT_NE(pixels(IDI_BARS_STATUS), pixels(IDI_HLINK));
}

// Runs every BarsTest once with false and once with true. The names replace the default numbering,
// so a failure tells which look it was.
INSTANTIATE_TEST_SUITE_P(Looks, BarsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& look) {
                             return look.param ? std::string("XP") : std::string("Plain");
                         });

}  // namespace
