// Menu bar items: what a button takes from its menu entry (text, access key,
// size, command), where its pop-up opens, and how it looks in each state and
// look.
#include "CMenuButton.h"
#include "CMenuItem.h"
#include "GuiTestSupport.h"
#include "HlsColor.h"
#include "MenuBarFonts.h"
#include "TestCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A menu bar's menu built in memory: entries with pop-ups and one command.
class TestMenu {
public:
    // An entry becomes a plain command only when commandId is nonzero and its text contains "!";
    // otherwise it gets a pop-up holding one item. With the default of 0 the mark has no effect.
    explicit TestMenu(const std::vector<std::string>& entries, UINT commandId = 0)
    {
        m_menu = ::CreateMenu();
        for (const auto& text : entries) {
            if (commandId && text.find("!") != std::string::npos) {
                ::AppendMenuA(m_menu, MF_STRING, commandId, text.c_str());
                continue;
            }
            HMENU popup = ::CreatePopupMenu();
            ::AppendMenuA(popup, MF_STRING, 100, "Item");
            ::AppendMenuA(m_menu, MF_POPUP, (UINT_PTR)popup, text.c_str());
        }
    }
    // Destroying the bar menu also destroys the pop-ups attached to it with MF_POPUP, so their
    // handles need not be kept.
    ~TestMenu() { ::DestroyMenu(m_menu); }
    operator HMENU() const { return m_menu; }

private:
    HMENU m_menu;
};

// Measures on the screen DC in the bar's horizontal font, so MenuBarFonts::Init must have run. A
// format of 0 treats "&" as a prefix and leaves it out of the width; DT_NOPREFIX counts it as a
// character.
int TextWidth(const char* text, UINT format)
{
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, MenuBarFonts::HorzFont());
    RECT rc = {};
    ::DrawTextA(dc, text, -1, &rc, DT_CALCRECT | DT_SINGLELINE | format);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return rc.right;
}

class MenuItemTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The drawing tests find text by searching for its exact colour, so menu text is pinned to
        // black and highlighted text to white.
        SetKnownSysColors(
            {{COLOR_MENUTEXT, RGB(0, 0, 0)}, {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}});
        ASSERT_TRUE(MenuBarFonts::Init(FALSE));
    }
    static COLORREF Sys(int index) { return ::GetSysColor(index); }
};

// The character after the first "&" is the key, with its case kept: "E&xit" gives 'x', and "&&Co"
// gives '&' rather than a literal ampersand. Without an "&" the first letter is the key but has no
// underline; a trailing "&" gives key 0.
TEST_F(MenuItemTest, AccessKeysComeFromTheAmpersandOrTheFirstLetter)
{
    struct Case {
        const char* text;
        char key;
        bool underline;
    } cases[] = {
        {"&File", 'F', true}, {"E&xit", 'x', true}, {"Exit", 'E', false},
        {"Save&", 0, false},  {"&&Co", '&', true},
    };
    TestMenu menu({"&File", "E&xit", "Exit", "Save&", "&&Co"});
    // The index serves both the table and the menu, so the two lists must keep the same order and
    // length.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].text);
        CMenuButton button(menu, i);
        EXPECT_EQ(button.GetText(), cases[i].text);
        EXPECT_EQ(button.m_cAccessKey, cases[i].key);
        EXPECT_EQ(button.m_fsStyle, CMenuItem::StyleTrack | CMenuItem::StyleWrap);
        POINT from = button.GetUnderlineStart(), to = button.GetUnderlineEnd();
        if (!cases[i].underline) {
            // The OR of the four coordinates is zero only if each of them is zero.
            EXPECT_EQ(from.x | from.y | to.x | to.y, 0);
            continue;
        }
        // The underline is held in the coordinates of turned text: x is the fixed offset across
        // the line and y is the distance along the text.
        EXPECT_EQ(from.x, MenuBarFonts::TextOffset());
        EXPECT_EQ(to.x, MenuBarFonts::TextOffset());
        EXPECT_LT(from.y, to.y);
    }
    // "E&xit": the underline runs under the x, after the E.
    CMenuButton exit(menu, 1);
    // The 5 is the space before the text. If "E" were 8 wide and "Ex" 15, the underline would run
    // from 13 to 20.
    EXPECT_EQ(exit.GetUnderlineStart().y, TextWidth("E", DT_NOPREFIX) + 5);
    EXPECT_EQ(exit.GetUnderlineEnd().y, TextWidth("Ex", DT_NOPREFIX) + 5);
    CMenuButton file(menu, 0);
    EXPECT_EQ(file.GetUnderlineStart().y, 5);
}

TEST_F(MenuItemTest, SizeIsTheTextWithoutItsPrefixAndTheMenuHeight)
{
    TestMenu menu({"&Schedule", "Schedule"});
    CMenuButton withPrefix(menu, 0), plain(menu, 1);
    // Ten pixels are added to the text width, which agrees with the lead of 5 that the underline
    // positions start from.
    EXPECT_EQ(withPrefix.m_sizeHorz.cx, TextWidth("&Schedule", 0) + 10);
    EXPECT_EQ(withPrefix.m_sizeHorz.cx, plain.m_sizeHorz.cx);
    EXPECT_EQ(withPrefix.m_sizeHorz.cy, MenuBarFonts::TextHeight() + 2 * MenuBarFonts::TextOffset());
    EXPECT_GE(MenuBarFonts::ItemHeight(), ::GetSystemMetrics(SM_CYSMICON));

    // Horizontal buttons are two pixels taller; vertical ones turn; hidden
    // ones take no room.
    withPrefix.Layout(7, 3, TRUE);
    // With cx 60 and cy 20, Layout(7, 3, TRUE) ends at right 67 and bottom 25, while Layout(0, 10,
    // FALSE) ends at right 20 and bottom 70, without the two extra pixels.
    SIZE s = withPrefix.m_sizeHorz;
    EXPECT_EQ(withPrefix.m_rcItem.left, 7);
    EXPECT_EQ(withPrefix.m_rcItem.right, 7 + s.cx);
    EXPECT_EQ(withPrefix.m_rcItem.bottom, 3 + s.cy + 2);
    EXPECT_TRUE(withPrefix.m_fsState & CMenuItem::StateHorz);
    withPrefix.Layout(0, 10, FALSE);
    EXPECT_EQ(withPrefix.m_rcItem.right, s.cy);
    EXPECT_EQ(withPrefix.m_rcItem.bottom, 10 + s.cx);
    // Layout clears StateHorz as well as setting it, so a button can be laid out again in the
    // other direction.
    EXPECT_FALSE(withPrefix.m_fsState & CMenuItem::StateHorz);
    withPrefix.ModifyState(0, CMenuItem::StateHidden);
    withPrefix.Layout(5, 5, TRUE);
    EXPECT_TRUE(::IsRectEmpty(&withPrefix.m_rcItem));
    EXPECT_EQ(withPrefix.GetSize().cx, 0);
    EXPECT_EQ(withPrefix.GetSize().cy, 0);
}

// A window that notes the commands it gets and their sender.
struct CommandSink {
    // A window procedure has no object to write to, so the last command is kept in static members.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_COMMAND) {
            s_id = LOWORD(wp);
            s_sender = (HWND)lp;
            return 0;
        }
        return ::DefWindowProcA(hwnd, msg, wp, lp);
    }
    static UINT s_id;
    static HWND s_sender;
};
UINT CommandSink::s_id = 0;
HWND CommandSink::s_sender = nullptr;

TEST_F(MenuItemTest, AnEntryWithoutPopupSendsItsCommandFromTheBar)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CommandSink::Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZubMenuItemSink";
    ::RegisterClassA(&wc);
    HWND sink = ::CreateWindowExA(0, "ZubMenuItemSink", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    // A STATIC control is enough for a bar here, since it is only checked as the sender of the
    // command.
    HWND bar = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    TestMenu menu({"&File", "&Run!"}, 4321);
    CMenuButton run(menu, 1);
    EXPECT_EQ(run.GetSubMenu(), nullptr);
    EXPECT_EQ(run.GetCmdID(), 4321u);
    // No messages are pumped before the checks, so the command must reach the sink during this
    // call; a posted one would not be seen yet.
    run.TrackPopup(bar, 0x2000, sink);
    EXPECT_EQ(CommandSink::s_id, 4321u);
    EXPECT_EQ(CommandSink::s_sender, bar);
    CMenuButton file(menu, 0);
    EXPECT_NE(file.GetSubMenu(), nullptr);
    // This is -1 as a UINT, the value Windows itself gives as the id of a menu entry that opens a
    // pop-up.
    EXPECT_EQ(file.GetCmdID(), 0xFFFFFFFFu);
    ::DestroyWindow(bar);
    ::DestroyWindow(sink);
}

// For the item (100, 50, 140, 70), top and bottom bars open at left - 1 and bottom, which is (99,
// 70). Side bars open at right + 1 and top - 1, which is (141, 49).
TEST_F(MenuItemTest, PopupsOpenBelowOrBesideTheItem)
{
    RECT desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    const RECT item = {100, 50, 140, 70};
    struct Case {
        DWORD style;
        POINT pt;
        LONG excludeBottom;
    } cases[] = {
        {0x2000, {99, 70}, 71},                 // top
        {0x8000, {99, 70}, 71},                 // bottom
        {0xA000, {99, 70}, 71},                 // top and bottom (the Terminal's)
        {0x1000, {141, 49}, desktop.bottom},    // left
        {0x4000, {141, 49}, desktop.bottom},    // right
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << t.style);
        TPMPARAMS params = {};
        POINT pt = CMenuButton::PopupPosition(item, t.style, &params);
        // params starts zeroed, so PopupPosition has to fill in the size itself.
        EXPECT_EQ(params.cbSize, sizeof(TPMPARAMS));
        EXPECT_EQ(pt.x, t.pt.x);
        EXPECT_EQ(pt.y, t.pt.y);
        EXPECT_EQ(params.rcExclude.top, desktop.top);
        EXPECT_EQ(params.rcExclude.right, desktop.right);
        // The excluded area of a top or bottom bar ends at 71, one below the item's bottom edge;
        // that of a side bar reaches down to the desktop's bottom.
        EXPECT_EQ(params.rcExclude.bottom, t.excludeBottom);
    }
}

// Each look and state, horizontal: the fill inside, the frame at the edge and
// where the text lies.
TEST_F(MenuItemTest, ButtonsDrawTheirStateInEachLook)
{
    TestMenu menu({"&Mmmm"});
    // The expected XP fills are derived from the current system colours, so they follow the
    // desktop's colour scheme.
    const COLORREF xpHot = HlsTransform(Sys(COLOR_HIGHLIGHT), 70, -57);
    const COLORREF xpPressed = HlsTransform(Sys(COLOR_BTNFACE), 80, -50);
    enum Look { XP, Themed, Classic };
    struct Case {
        Look look;
        BYTE state;
        COLORREF topLeft, inside, bottomRight, text;
    } cases[] = {
        {XP, CMenuItem::StateHot, Sys(COLOR_HIGHLIGHT), xpHot, Sys(COLOR_HIGHLIGHT), Sys(COLOR_MENUTEXT)},
        {XP, CMenuItem::StatePressed, Sys(COLOR_BTNSHADOW), xpPressed, Sys(COLOR_BTNSHADOW), Sys(COLOR_MENUTEXT)},
        {XP, 0, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE), Sys(COLOR_MENUTEXT)},
        {Themed, CMenuItem::StateHot, Sys(COLOR_HIGHLIGHT), Sys(COLOR_HIGHLIGHT), Sys(COLOR_HIGHLIGHT), Sys(COLOR_HIGHLIGHTTEXT)},
        {Themed, CMenuItem::StatePressed, Sys(COLOR_HIGHLIGHT), Sys(COLOR_HIGHLIGHT), Sys(COLOR_HIGHLIGHT), Sys(COLOR_HIGHLIGHTTEXT)},
        {Classic, CMenuItem::StateHot, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNFACE), Sys(COLOR_BTNSHADOW), Sys(COLOR_MENUTEXT)},
        {Classic, CMenuItem::StatePressed, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_MENUTEXT)},
        {Classic, CMenuItem::StateInactive, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE), Sys(COLOR_GRAYTEXT)},
    };
    // Holds the text box of the latest plain or hot row. A pressed row is compared with it, so in
    // the table it must come after a plain or hot row of the same look.
    RECT plainText = {};
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << "look " << t.look << " state " << (int)t.state);
        CMenuButton button(menu, 0);
        // The XP rows set both flags and still expect XP colours, so m_bXPLook takes precedence
        // over m_bThemed. Classic has both off.
        button.m_bXPLook = t.look == XP;
        button.m_bThemed = t.look != Classic;
        button.Layout(2, 2, TRUE);
        button.ModifyState(0, t.state);
        const RECT r = button.m_rcItem;
        // The canvas is larger than the button, and the button starts at (2, 2), so there are
        // untouched pixels around it that reveal drawing outside m_rcItem.
        Canvas c(r.right + 4, r.bottom + 4);
        button.Draw(&c.dc());
        EXPECT_EQ(c.At(r.left, r.top), t.topLeft);
        // The right and bottom of a RECT are exclusive: the last pixel of the button is at right -
        // 1 and bottom - 1, and the pixel at (right, bottom) must still be the sentinel.
        EXPECT_EQ(c.At(r.right - 1, r.bottom - 1), t.bottomRight);
        EXPECT_EQ(c.At(r.left + 2, r.top + 2), t.inside);
        EXPECT_EQ(c.At(r.left - 1, r.top - 1), kSentinel);
        EXPECT_EQ(c.At(r.right, r.bottom), kSentinel);
        // The box encloses the pixels of the text colour. A frame or fill in that same colour
        // would widen it to the button's edge and fail the margin checks below.
        RECT text = c.BoxOf(t.text);
        ASSERT_LT(text.left, text.right) << "no text drawn";
        EXPECT_GT(text.left, r.left + 2);
        EXPECT_LT(text.right, r.right - 2);
        if (t.state == 0 || t.state == CMenuItem::StateHot)
            plainText = text;
        if (t.state == CMenuItem::StatePressed && plainText.right > 0) {
            // The pressed text sits one pixel right and one lower.
            EXPECT_EQ(text.left, plainText.left + 1);
            EXPECT_EQ(text.top, plainText.top + 1);
        }
    }
}

TEST_F(MenuItemTest, VerticalButtonsShowTurnedTextAndEdges)
{
    TestMenu menu({"&Mmmm"});
    CMenuButton button(menu, 0);
    button.Layout(2, 2, FALSE);
    button.ModifyState(0, CMenuItem::StateHot);
    const RECT r = button.m_rcItem;
    // Layout with FALSE swaps the sides, so the button must be taller than wide before the turned
    // text is judged.
    ASSERT_GT(r.bottom - r.top, r.right - r.left);
    Canvas c(r.right + 4, r.bottom + 4);
    button.Draw(&c.dc());
    EXPECT_EQ(c.At(r.left, r.top), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(c.At(r.right - 1, r.bottom - 1), Sys(COLOR_BTNSHADOW));
    RECT text = c.BoxOf(Sys(COLOR_MENUTEXT));
    ASSERT_LT(text.left, text.right);
    // Turned text runs down the button: taller than wide.
    EXPECT_GT(text.bottom - text.top, text.right - text.left);
}

TEST_F(MenuItemTest, HiddenButtonsDrawNothing)
{
    TestMenu menu({"&File"});
    CMenuButton button(menu, 0);
    // Layout runs before the button is hidden, so m_rcItem is not empty and a Draw that ignored
    // StateHidden would leave marks.
    button.Layout(2, 2, TRUE);
    button.ModifyState(0, CMenuItem::StateHidden | CMenuItem::StateHot);
    Canvas c(40, 40);
    button.Draw(&c.dc());
    EXPECT_EQ(c.BoxOf(kSentinel).right - c.BoxOf(kSentinel).left, 40);
    // The sentinel box alone only shows that untouched pixels reach both sides of the canvas; this
    // point lies inside the button, where a hot fill would appear.
    EXPECT_EQ(c.At(5, 5), kSentinel);
}

}  // namespace
