// The menu bar in a frame window, as a person meets it: clicks and mouse
// moves over the bar, the keyboard interface (Alt, F10, arrows, Escape,
// access keys), commands and their states in the pop-ups, wrapping in a
// narrow frame, and the frame hook's lifetime.
#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "CMenuBar.h"
#include "CMenuButton.h"
#include "CReBar.h"
#include "CSubclassWndMap.h"
#include "GuiTestSupport.h"
#include "MenuBarFonts.h"
#include "menubar_test_res.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const UINT kBarId = 0xE806;
const DWORD kTerminalStyle = 0x5000A000;  // WS_CHILD|WS_VISIBLE|CBRS_ALIGN_TOP|CBRS_ALIGN_BOTTOM

// A frame with a menu bar that gets every message first, as the Terminal's.
class MenuBarFrame : public CFrameWnd {
public:
    MenuBarFrame(DWORD barStyle, bool inReBar) : m_barStyle(barStyle), m_inReBar(inReBar) {}
    CMenuBar m_wndMenuBar;
    CReBar m_wndReBar;
    std::vector<UINT> m_commands;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (m_wndMenuBar.TranslateFrameMessage(msg))
            return TRUE;
        return CFrameWnd::PreTranslateMessage(msg);
    }
    BOOL OnUpdateCommand(CCmdUI* ui) override
    {
        switch (ui->m_nID) {
        case IDM_CHECKED:
            ui->SetCheck(1);
            return TRUE;
        case IDM_GREYED:
            ui->Enable(FALSE);
            return TRUE;
        default:
            return CFrameWnd::OnUpdateCommand(ui);
        }
    }

protected:
    int OnCreate(CREATESTRUCTA* cs) override
    {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        if (!m_wndMenuBar.Create(this, m_barStyle, RECT{0, 0, 0, 0}, kBarId) ||
            !m_wndMenuBar.LoadMenuBar(IDR_MENUBAR_FRAME))
            return -1;
        m_wndMenuBar.m_bThemed = ExpectedThemeActive() == 1;
        if (m_inReBar) {
            if (!m_wndReBar.Create(m_hWnd, RBS_TOOLTIPS | RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_AUTOSIZE,
                                   0x56002800, IDW_REBAR) ||
                !m_wndReBar.AddBar(&m_wndMenuBar, nullptr, nullptr,
                                   RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP | RBBS_CHILDEDGE))
                return -1;
        }
        return 0;
    }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        UINT id = LOWORD(wp);
        if (id >= IDM_NEW && id <= IDM_RUN) {
            m_commands.push_back(id);
            return TRUE;
        }
        return CFrameWnd::OnCommand(wp, lp);
    }

private:
    DWORD m_barStyle;
    bool m_inReBar;
};

// The pop-up menus of this thread that are open now, outermost first.
std::vector<HMENU> OpenMenus()
{
    std::vector<std::pair<HWND, HMENU>> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            char name[16] = "";
            ::GetClassNameA(hwnd, name, sizeof(name));
            if (lstrcmpA(name, "#32768") == 0 && ::IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<std::pair<HWND, HMENU>>*>(lp)->push_back(
                    {hwnd, (HMENU)::SendMessageA(hwnd, 0x01E1 /* MN_GETHMENU */, 0, 0)});
            return TRUE;
        },
        (LPARAM)&found);
    // The enumeration gives the topmost (the newest) first.
    std::vector<HMENU> menus;
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        menus.push_back(it->second);
    return menus;
}

HWND OpenMenuWindow()
{
    HWND result = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            char name[16] = "";
            ::GetClassNameA(hwnd, name, sizeof(name));
            if (lstrcmpA(name, "#32768") == 0 && ::IsWindowVisible(hwnd)) {
                *reinterpret_cast<HWND*>(lp) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&result);
    return result;
}

LPARAM KeyData(UINT vk, bool alt, bool up)
{
    LPARAM lp = 1 | ((LPARAM)::MapVirtualKeyA(vk, 0) << 16);
    if (alt)
        lp |= 1 << 29;
    if (up)
        lp |= (LPARAM)3 << 30;
    return lp;
}

class MenuBarTest : public testing::Test {
protected:
    void CreateFrame(DWORD barStyle = kTerminalStyle, int cx = 520, int cy = 320,
                     bool inReBar = false)
    {
        m_frame = std::make_unique<MenuBarFrame>(barStyle, inReBar);
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MENUBAR_FRAME, WS_OVERLAPPEDWINDOW));
        ::SetWindowPos(*m_frame, nullptr, 40, 40, cx, cy, SWP_NOZORDER);
        ::ShowWindow(*m_frame, SW_SHOW);
        ::SetForegroundWindow(*m_frame);
        ParkCursor();
        // The frame's own menu goes once the loop runs.
        ASSERT_TRUE(Pump([this] { return ::GetMenu(*m_frame) == nullptr; }));
        m_frame->RecalcLayout();
        ::UpdateWindow(*m_frame);
    }
    void TearDown() override
    {
        if (m_frame && m_frame->IsWindow())
            m_frame->DestroyWindow();
        m_frame.reset();
    }
    // Moves the cursor into the screen's far corner, away from the frame and
    // its pop-ups. Wine turns a change of the window under the cursor into a
    // mouse move, and a menu selects (and opens) the entry under a cursor
    // that rests on a pop-up: keyboard steps would meet a submenu they did
    // not open.
    static void ParkCursor()
    {
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    CMenuBar& Bar() { return m_frame->m_wndMenuBar; }
    HMENU Popup(int index) { return ::GetSubMenu(Bar().GetMenu(), index); }

    // The application loop's pre-translation, then dispatch.
    bool Pump(const std::function<bool()>& done, DWORD timeoutMs = 5000)
    {
        return PumpMessagesUntil(done, timeoutMs, [this](MSG& msg) {
            return msg.message == WM_QUIT || CWnd::WalkPreTranslateTree(*m_frame, &msg) != FALSE;
        });
    }
    void PumpFor(DWORD ms) { Pump([] { return false; }, ms); }

    // A key as the frame's loop sees it: posted to the frame, pre-translated.
    void PostKey(UINT msg, UINT vk, bool alt = false)
    {
        bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
        ::PostMessageA(*m_frame, msg, vk, KeyData(vk, alt, up));
    }
    // A key offered to the bar directly; TRUE when the bar took it.
    BOOL Offer(UINT msg, UINT vk, bool alt = false)
    {
        bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
        MSG m = {*m_frame, msg, vk, KeyData(vk, alt, up), 0, {0, 0}};
        return Bar().TranslateFrameMessage(&m);
    }
    void PressAlt()
    {
        Offer(WM_SYSKEYDOWN, VK_MENU, true);
        Offer(WM_SYSKEYUP, VK_MENU, false);
    }
    POINT ItemCenter(int index, bool screen)
    {
        RECT rc = Bar().GetItem(index)->m_rcItem;
        POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 - 1};
        if (screen)
            ::ClientToScreen(Bar(), &pt);
        return pt;
    }
    void ClickItem(int index)
    {
        POINT pt = ItemCenter(index, false);
        ::PostMessageA(Bar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    // While a pop-up is open: the mouse moves over another bar item.
    void MoveOverItem(int index)
    {
        POINT pt = ItemCenter(index, true);
        ::PostMessageA(Bar(), WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }
    // Runs steps inside the pop-up loop started by start(); true when every
    // step ran and the loop ended.
    // A step that waits too long ends the menu loop, so a failing test ends
    // instead of hanging. Another program's window that takes the foreground
    // on the shared display closes an open menu: the whole run is tried again
    // (reset clears what the steps noted) before the test reports the step
    // it stopped at.
    bool RunInPopup(const std::function<void()>& start, const std::vector<std::function<bool()>>& steps,
                    const std::function<void()>& reset = {})
    {
        size_t reached = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0) {
                if (reset)
                    reset();
                ::SetForegroundWindow(*m_frame);
                PumpFor(300);
            }
            if (RunOnce(start, steps, &reached))
                return true;
        }
        ADD_FAILURE() << "stopped at step " << reached << " of " << steps.size();
        return false;
    }
    bool RunOnce(const std::function<void()>& start, std::vector<std::function<bool()>> steps,
                 size_t* reached)
    {
        *reached = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i] = [i, reached, step = steps[i]] {
                *reached = i;
                return step();
            };
        }
        TimedSteps timed(std::move(steps));
        s_watchdogFired = false;
        UINT_PTR watchdog = ::SetTimer(nullptr, 0, 12000, Watchdog);
        start();
        bool finished = Pump([&] { return timed.Finished() && OpenMenus().empty() &&
                                          Bar().GetTrackingState() != CMenuBar::StatePopup; },
                             15000);
        ::KillTimer(nullptr, watchdog);
        if (!finished || s_watchdogFired) {
            ::EndMenu();
            PumpFor(300);
            return false;
        }
        return true;
    }
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
    {
        s_watchdogFired = true;
        ::EndMenu();
    }
    static bool s_watchdogFired;

    std::unique_ptr<MenuBarFrame> m_frame;
};

bool MenuBarTest::s_watchdogFired = false;

TEST_F(MenuBarTest, ShowsTheMenusTopItemsInOneRowInPlaceOfTheFrameMenu)
{
    CreateFrame();
    const char* texts[] = {"&File", "&Edit", "&View", "Schedu&le", "&Help"};
    ASSERT_EQ(Bar().GetItemCount(), 5);
    int x = 0;
    LONG height = Bar().GetItem(0)->m_sizeHorz.cy;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* button = dynamic_cast<CMenuButton*>(Bar().GetItem(i));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->GetText(), texts[i]);
        EXPECT_EQ(button->m_rcItem.left, x);
        EXPECT_EQ(button->m_rcItem.top, 0);
        EXPECT_EQ(button->m_rcItem.bottom, height + 2);
        x += button->m_sizeHorz.cx;
    }
    // One row as wide as its items and a button high (plus two); the client
    // area reaches two pixels below the window.
    SIZE fixed = Bar().CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(fixed.cx, x);
    EXPECT_EQ(fixed.cy, height + 2);
    RECT window, client;
    Bar().GetWindowRect(&window);
    Bar().GetClientRect(&client);
    EXPECT_EQ(window.bottom - window.top, height + 2);
    EXPECT_EQ(client.bottom, height + 4);
    // The bar lies at the top of the frame's client area.
    POINT origin = {0, 0};
    ::ClientToScreen(*m_frame, &origin);
    EXPECT_EQ(window.top, origin.y);
    EXPECT_EQ(window.left, origin.x);
    EXPECT_EQ(::SendMessageA(Bar(), WM_NCHITTEST, 0, MAKELPARAM(window.left + 1, window.top + 1)),
              HTCLIENT);

    // Code that needs the menu asks the frame.
    EXPECT_EQ((HMENU)::SendMessageA(*m_frame, CMenuBar::GetMenuMessage(), 0, 0), Bar().GetMenu());
    SaveWindowSnapshot(*m_frame, "bar");

    // An inactive frame greys the items; active again, they come back.
    ::SendMessageA(*m_frame, WM_NCACTIVATE, FALSE, 0);
    EXPECT_TRUE(Bar().GetItem(0)->m_fsState & CMenuItem::StateInactive);
    ::SendMessageA(*m_frame, WM_NCACTIVATE, TRUE, 0);
    EXPECT_FALSE(Bar().GetItem(0)->m_fsState & CMenuItem::StateInactive);
}

TEST_F(MenuBarTest, HotTrackingFollowsTheMouseOverTheItems)
{
    CreateFrame();
    POINT pt = ItemCenter(2, false);
    ::SendMessageA(Bar(), WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateHot);
    EXPECT_EQ(Bar().GetCurrentIndex(), 2);
    EXPECT_TRUE(Bar().GetItem(2)->m_fsState & CMenuItem::StateHot);
    pt = ItemCenter(3, false);
    ::SendMessageA(Bar(), WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(Bar().GetCurrentIndex(), 3);
    EXPECT_FALSE(Bar().GetItem(2)->m_fsState & CMenuItem::StateHot);
    // Beyond the last item nothing is hot.
    RECT client;
    Bar().GetClientRect(&client);
    ::SendMessageA(Bar(), WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 2, 3));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
    EXPECT_EQ(Bar().GetCurrentIndex(), -1);

    // Hot again; the timer finds the cursor away from the bar and ends it.
    pt = ItemCenter(1, false);
    ::SendMessageA(Bar(), WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(Bar().GetTrackingState(), CMenuBar::StateHot);
    ParkCursor();
    ASSERT_TRUE(Pump([&] { return Bar().GetTrackingState() == CMenuBar::StateNone; }));
    EXPECT_FALSE(Bar().GetItem(1)->m_fsState & CMenuItem::StateHot);
}

// An item selected from the keyboard: the mouse over another item makes that
// one hot, and the mouse over empty bar space ends the selection.
TEST_F(MenuBarTest, EmptyBarSpaceUnderTheMouseEndsAKeyboardSelection)
{
    CreateFrame();
    RECT client;
    Bar().GetClientRect(&client);
    PressAlt();
    ASSERT_EQ(Bar().GetTrackingState(), CMenuBar::StateButton);
    ASSERT_EQ(Bar().GetCurrentIndex(), 0);
    ::SendMessageA(Bar(), WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 2, 3));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
    EXPECT_EQ(Bar().GetCurrentIndex(), -1);
    EXPECT_FALSE(Bar().GetItem(0)->m_fsState & CMenuItem::StateHot);

    PressAlt();
    ASSERT_EQ(Bar().GetTrackingState(), CMenuBar::StateButton);
    POINT pt = ItemCenter(2, false);
    ::SendMessageA(Bar(), WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateHot);
    EXPECT_EQ(Bar().GetCurrentIndex(), 2);
    EXPECT_FALSE(Bar().GetItem(0)->m_fsState & CMenuItem::StateHot);
    ::SendMessageA(Bar(), WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 2, 3));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
}

TEST_F(MenuBarTest, ASettingChangeRebuildsTheFonts)
{
    CreateFrame();
    HFONT before = MenuBarFonts::HorzFont();
    ::SendMessageA(*m_frame, WM_WININICHANGE, 0, 0);
    EXPECT_NE(MenuBarFonts::HorzFont(), nullptr);
    EXPECT_NE(MenuBarFonts::HorzFont(), before);
    // The items keep their sizes; the bar still lies where it did.
    EXPECT_EQ(Bar().GetItemCount(), 5);
    RECT window;
    Bar().GetWindowRect(&window);
    EXPECT_EQ(window.bottom - window.top, Bar().GetItem(0)->m_sizeHorz.cy + 2);
}

// Borders, margins and the gripper of a bar that draws its own flat borders.
TEST_F(MenuBarTest, FlatBordersAndTheGripperSitInTheNonClientArea)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_ANY | CBRS_BORDER_3D |
                        CBRS_GRIPPER | CMenuBar::StyleFlatBorders;
    CreateFrame(style);
    ::RedrawWindow(Bar(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    RECT window, client;
    Bar().GetWindowRect(&window);
    Bar().GetClientRect(&client);
    POINT origin = {0, 0};
    ::ClientToScreen(Bar(), &origin);
    int cx2 = 2 * ::GetSystemMetrics(SM_CXBORDER), cy2 = 2 * ::GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(origin.x - window.left, cx2 + 7);
    EXPECT_EQ(origin.y - window.top, cy2);
    // Two border lines less, two pixels more below.
    EXPECT_EQ(client.bottom, window.bottom - window.top - 2 * cy2 + 2);
    SIZE fixed = Bar().CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(fixed.cy, Bar().GetItem(0)->m_sizeHorz.cy + 2 + 2 * cy2);

    HDC dc = ::GetWindowDC(Bar());
    int h = window.bottom - window.top;
    // The gripper: a highlight line left, a shadow line right.
    EXPECT_EQ(::GetPixel(dc, cx2 + 2, h / 2), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(::GetPixel(dc, cx2 + 4, h / 2), ::GetSysColor(COLOR_BTNSHADOW));
    // The top: the face line outside, the 3-D highlight inside. (The bottom
    // lines lie under the client area, which reaches below the window.)
    EXPECT_EQ(::GetPixel(dc, 20, 0), ::GetSysColor(Bar().m_bThemed ? COLOR_MENUBAR : COLOR_BTNFACE));
    EXPECT_EQ(::GetPixel(dc, 20, 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The right edge: the shadow line one pixel in for the 3-D border.
    int w = window.right - window.left;
    EXPECT_EQ(::GetPixel(dc, w - 2, h / 2), ::GetSysColor(COLOR_BTNSHADOW));
    ::ReleaseDC(Bar(), dc);
    SaveWindowSnapshot(*m_frame, "flat-borders");
}

// The XP look of the items, in the gallery with a pop-up open.
TEST_F(MenuBarTest, TheXPLookShowsThePressedItemWithItsFrame)
{
    CreateFrame();
    Bar().m_bXPLook = TRUE;
    Bar().Invalidate();
    COLORREF frame = 0;
    bool ok = RunInPopup([&] { ClickItem(0); },
                         {
                             [&] { return OpenMenus() == std::vector<HMENU>{Popup(0)}; },
                             [&] {
                                 frame = ClientPixel(Bar(), 0, 0);
                                 RECT frameRect;
                                 m_frame->GetWindowRect(&frameRect);
                                 SaveScreenSnapshot(frameRect, "xp-file-open");
                                 ::PostMessageA(*m_frame, WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE, false, false));
                                 return true;
                             },
                         });
    EXPECT_TRUE(ok);
    EXPECT_EQ(frame, ::GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(MenuBarTest, AClickOpensThePopupUnderTheItemAndTheMouseSwitchesPopups)
{
    CreateFrame();
    RECT item0 = Bar().GetItem(0)->m_rcItem;
    ::MapWindowPoints(Bar(), nullptr, reinterpret_cast<POINT*>(&item0), 2);
    RECT popupRect = {};
    std::vector<HMENU> seen;
    bool ok = RunInPopup([&] { ClickItem(0); },
                         {
                             [&] {
                                 if (OpenMenus() != std::vector<HMENU>{Popup(0)})
                                     return false;
                                 ::GetWindowRect(OpenMenuWindow(), &popupRect);
                                 seen.push_back(OpenMenus()[0]);
                                 RECT frameRect;
                                 m_frame->GetWindowRect(&frameRect);
                                 SaveScreenSnapshot(frameRect, "file-open");
                                 return true;
                             },
                             [&] {
                                 EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StatePopup);
                                 EXPECT_TRUE(Bar().GetItem(0)->m_fsState & CMenuItem::StatePressed);
                                 MoveOverItem(1);
                                 return true;
                             },
                             [&] {
                                 if (OpenMenus() != std::vector<HMENU>{Popup(1)})
                                     return false;
                                 seen.push_back(OpenMenus()[0]);
                                 EXPECT_EQ(Bar().GetCurrentIndex(), 1);
                                 MoveOverItem(3);
                                 return true;
                             },
                             [&] {
                                 if (OpenMenus() != std::vector<HMENU>{Popup(3)})
                                     return false;
                                 seen.push_back(OpenMenus()[0]);
                                 ::PostMessageA(*m_frame, WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE, false, false));
                                 return true;
                             },
                         },
                         [&] { seen.clear(); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(seen, (std::vector<HMENU>{Popup(0), Popup(1), Popup(3)}));
    // Below the item, starting at its left edge.
    EXPECT_GE(popupRect.top, item0.bottom - 1);
    EXPECT_LE(popupRect.top, item0.bottom + 2);
    EXPECT_LE(std::abs(popupRect.left - item0.left), 2);
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
}

TEST_F(MenuBarTest, AltAndF10EnterKeyboardModeAndTheArrowsWrap)
{
    CreateFrame();
    // Alt through the frame's loop: down and up select the first item.
    PostKey(WM_SYSKEYDOWN, VK_MENU, true);
    PostKey(WM_SYSKEYUP, VK_MENU);
    ASSERT_TRUE(Pump([&] { return Bar().GetTrackingState() == CMenuBar::StateButton; }));
    EXPECT_EQ(Bar().GetCurrentIndex(), 0);
    EXPECT_TRUE(Bar().GetItem(0)->m_fsState & CMenuItem::StateHot);
    // Alt again leaves keyboard mode.
    PressAlt();
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);

    // F10 does the same; Shift+F10 and Ctrl+F10 are left alone (see below).
    EXPECT_TRUE(Offer(WM_SYSKEYDOWN, VK_F10));
    EXPECT_TRUE(Offer(WM_SYSKEYUP, VK_F10));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateButton);

    struct Step {
        UINT vk;
        int index;
    } steps[] = {{VK_LEFT, 4}, {VK_RIGHT, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_LEFT, 1}};
    for (const auto& s : steps) {
        EXPECT_TRUE(Offer(WM_KEYDOWN, s.vk));
        EXPECT_EQ(Bar().GetCurrentIndex(), s.index);
        EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateButton);
    }
    // A letter that is no access key is swallowed in keyboard mode.
    EXPECT_TRUE(Offer(WM_KEYDOWN, 'Z'));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateButton);
    // Escape leaves it.
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
    // Alt+letter that matches nothing goes on to the frame.
    EXPECT_FALSE(Offer(WM_SYSKEYDOWN, 'Z', true));
    // Another key in keyboard mode ends it and goes on.
    PressAlt();
    EXPECT_FALSE(Offer(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
    // A click elsewhere ends it too.
    PressAlt();
    MSG click = {*m_frame, WM_LBUTTONDOWN, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(Bar().TranslateFrameMessage(&click));
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
}

TEST_F(MenuBarTest, ShiftOrCtrlWithF10IsNotTheBars)
{
    CreateFrame();
    BYTE keys[256];
    ::GetKeyboardState(keys);
    BYTE saved = keys[VK_SHIFT];
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    EXPECT_FALSE(Offer(WM_SYSKEYDOWN, VK_F10));
    EXPECT_FALSE(Offer(WM_SYSKEYUP, VK_F10));
    keys[VK_SHIFT] = saved;
    ::SetKeyboardState(keys);
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
}

// Down opens the selected item; inside, Left and Right move along the bar
// (round the ends) except where a submenu takes them; Escape closes one
// level at a time.
TEST_F(MenuBarTest, DownOpensAndTheArrowsAndEscapeWorkInsideThePopups)
{
    CreateFrame();
    HMENU more = ::GetSubMenu(Popup(0), 3);
    auto key = [this](UINT vk) { ::PostMessageA(*m_frame, WM_KEYDOWN, vk, KeyData(vk, false, false)); };
    auto ch = [this](char c) { ::PostMessageA(*m_frame, WM_CHAR, (WPARAM)c, 1); };
    auto menusAre = [](std::vector<HMENU> want) { return OpenMenus() == want; };
    bool ok = RunInPopup([&] {
                             if (Bar().GetTrackingState() == CMenuBar::StateButton)
                                 Offer(WM_KEYDOWN, VK_ESCAPE);
                             PressAlt();
                             EXPECT_EQ(Bar().GetCurrentIndex(), 0);
                             PostKey(WM_KEYDOWN, VK_DOWN);
                         },
                         {
                             [&] { return menusAre({Popup(0)}); },
                             [&] { key(VK_RIGHT); return true; },
                             [&] { return menusAre({Popup(1)}); },
                             [&] { key(VK_LEFT); return true; },
                             [&] { return menusAre({Popup(0)}); },
                             // The mnemonic opens the nested submenu.
                             [&] { ch('m'); return true; },
                             [&] { return menusAre({Popup(0), more}); },
                             // Left inside the submenu closes it only.
                             [&] { key(VK_LEFT); return true; },
                             [&] { return menusAre({Popup(0)}); },
                             [&] { EXPECT_EQ(Bar().GetCurrentIndex(), 0); key(VK_RIGHT); return true; },
                             // Right on the submenu's entry opens it.
                             [&] { return menusAre({Popup(0), more}); },
                             [&] { key(VK_ESCAPE); return true; },
                             [&] { return menusAre({Popup(0)}); },
                             // Left on the first item goes round to the last.
                             [&] { key(VK_LEFT); return true; },
                             [&] { return menusAre({Popup(4)}); },
                             [&] { EXPECT_EQ(Bar().GetCurrentIndex(), 4); key(VK_ESCAPE); return true; },
                         });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
}

TEST_F(MenuBarTest, AltWithAnAccessKeyOpensItsItem)
{
    CreateFrame();
    struct Case {
        UINT vk;
        int index;
    } cases[] = {{'E', 1}, {'L', 3}, {'H', 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        bool ok = RunInPopup([&] { PostKey(WM_SYSKEYDOWN, c.vk, true); },
                             {
                                 [&] { return OpenMenus() == std::vector<HMENU>{Popup(c.index)}; },
                                 [&] {
                                     EXPECT_EQ(Bar().GetCurrentIndex(), c.index);
                                     ::PostMessageA(*m_frame, WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE, false, false));
                                     return true;
                                 },
                             });
        EXPECT_TRUE(ok);
    }
}

TEST_F(MenuBarTest, ClickingTheOpenItemClosesItAndLeavesItSelected)
{
    CreateFrame();
    bool ok = RunInPopup([&] { ClickItem(2); },
                         {
                             [&] { return OpenMenus() == std::vector<HMENU>{Popup(2)}; },
                             [&] {
                                 POINT pt = ItemCenter(2, true);
                                 ::PostMessageA(Bar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
                                 return true;
                             },
                         });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateButton);
    EXPECT_EQ(Bar().GetCurrentIndex(), 2);
}

TEST_F(MenuBarTest, ACommandReachesTheFrameAndTheUpdateHandlersSetThePopup)
{
    CreateFrame();
    UINT checked = 0, greyed = 0, plain = 0;
    bool ok = RunInPopup([&] { ClickItem(0); },
                         {
                             [&] { return OpenMenus() == std::vector<HMENU>{Popup(0)}; },
                             [&] {
                                 checked = ::GetMenuState(Popup(0), IDM_CHECKED, MF_BYCOMMAND);
                                 greyed = ::GetMenuState(Popup(0), IDM_GREYED, MF_BYCOMMAND);
                                 plain = ::GetMenuState(Popup(0), IDM_NEW, MF_BYCOMMAND);
                                 ::PostMessageA(*m_frame, WM_CHAR, 'n', 1);
                                 return true;
                             },
                         },
                         [&] { m_frame->m_commands.clear(); });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(checked & MF_CHECKED);
    EXPECT_FALSE(checked & MF_GRAYED);
    EXPECT_TRUE(greyed & MF_GRAYED);
    EXPECT_FALSE(plain & (MF_GRAYED | MF_CHECKED));
    ASSERT_TRUE(Pump([&] { return !m_frame->m_commands.empty(); }));
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{IDM_NEW});
}

TEST_F(MenuBarTest, ABarWithTheDynamicStyleWrapsInANarrowFrame)
{
    CreateFrame(WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC, 520, 240);
    RECT wide;
    Bar().GetWindowRect(&wide);
    LONG row = Bar().GetItem(0)->m_sizeHorz.cy;
    EXPECT_EQ(wide.bottom - wide.top, row + 2);
    for (int i = 0; i < Bar().GetItemCount(); ++i)
        EXPECT_EQ(Bar().GetItem(i)->m_rcItem.top, 0);

    // Narrow enough for about two items a row.
    int twoItems = Bar().GetItem(0)->m_sizeHorz.cx + Bar().GetItem(1)->m_sizeHorz.cx;
    RECT frame;
    m_frame->GetWindowRect(&frame);
    ::SetWindowPos(*m_frame, nullptr, 0, 0, twoItems + 2 * ::GetSystemMetrics(SM_CXFRAME) + 8,
                   frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(100);
    RECT narrow;
    Bar().GetWindowRect(&narrow);
    EXPECT_GE(narrow.bottom - narrow.top, 2 * row + 2);
    EXPECT_EQ(Bar().GetItem(0)->m_rcItem.top, 0);
    EXPECT_GT(Bar().GetItem(4)->m_rcItem.top, 0);
    // Items of a later row start at the left again.
    int rows = 1;
    for (int i = 1; i < Bar().GetItemCount(); ++i)
        if (Bar().GetItem(i)->m_rcItem.top > Bar().GetItem(i - 1)->m_rcItem.top) {
            EXPECT_EQ(Bar().GetItem(i)->m_rcItem.left, 0);
            ++rows;
        }
    EXPECT_GE(rows, 2);
    EXPECT_EQ(narrow.bottom - narrow.top, rows * row + 2);
    // The pane starts below the bar.
    SaveWindowSnapshot(*m_frame, "wrapped");

    ::SetWindowPos(*m_frame, nullptr, 0, 0, 520, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(100);
    RECT again;
    Bar().GetWindowRect(&again);
    EXPECT_EQ(again.bottom - again.top, row + 2);
}

// The Terminal's arrangement: the bar is a band of the frame's rebar, sized
// once by its fixed horizontal layout.
TEST_F(MenuBarTest, InARebarBandTheBarKeepsItsSizeAndItsPopups)
{
    CreateFrame(kTerminalStyle, 520, 320, true);
    ASSERT_EQ(Bar().GetParent(), m_frame->m_wndReBar.m_hWnd);
    SIZE fixed = Bar().CalcFixedLayout(FALSE, TRUE);
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILDSIZE | RBBIM_CHILD;
    ASSERT_TRUE(m_frame->m_wndReBar.SendMessage(RB_GETBANDINFOA, 0, (LPARAM)&band));
    EXPECT_EQ(band.hwndChild, Bar().m_hWnd);
    EXPECT_EQ((LONG)band.cxMinChild, fixed.cx);
    EXPECT_EQ((LONG)band.cyMinChild, fixed.cy);
    EXPECT_EQ(fixed.cy, Bar().GetItem(0)->m_sizeHorz.cy + 2);

    RECT item1 = Bar().GetItem(1)->m_rcItem;
    ::MapWindowPoints(Bar(), nullptr, reinterpret_cast<POINT*>(&item1), 2);
    RECT popupRect = {};
    bool ok = RunInPopup([&] { ClickItem(1); },
                         {
                             [&] {
                                 if (OpenMenus() != std::vector<HMENU>{Popup(1)})
                                     return false;
                                 ::GetWindowRect(OpenMenuWindow(), &popupRect);
                                 RECT frameRect;
                                 m_frame->GetWindowRect(&frameRect);
                                 SaveScreenSnapshot(frameRect, "rebar-edit-open");
                                 ::PostMessageA(*m_frame, WM_CHAR, 't', 1);
                                 return true;
                             },
                         });
    EXPECT_TRUE(ok);
    EXPECT_GE(popupRect.top, item1.bottom - 1);
    EXPECT_LE(std::abs(popupRect.left - item1.left), 2);
    ASSERT_TRUE(Pump([&] { return !m_frame->m_commands.empty(); }));
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{IDM_CUT});

    // The keyboard reaches the bar through the frame as before.
    PressAlt();
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateButton);
    PressAlt();
    EXPECT_EQ(Bar().GetTrackingState(), CMenuBar::StateNone);
}

TEST_F(MenuBarTest, ClosingTheHookedFrameRemovesItsEntry)
{
    CreateFrame();
    HWND frame = *m_frame;
    EXPECT_TRUE(CSubclassWndMap::GetHookMap().HasEntry(frame));
    EXPECT_NE(CSubclassWndMap::GetHookMap().Lookup(frame), nullptr);
    ::SendMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_FALSE(CSubclassWndMap::GetHookMap().HasEntry(frame));
    // The bar object outlives its windows without harm.
    m_frame.reset();
}

TEST_F(MenuBarTest, AMissingMenuResourceLeavesTheBarEmpty)
{
    CreateFrame();
    EXPECT_FALSE(Bar().LoadMenuBar(9999));
    EXPECT_EQ(Bar().GetItemCount(), 0);
    EXPECT_FALSE(Offer(WM_SYSKEYDOWN, VK_MENU, true));
    SIZE size = Bar().CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(size.cx, 0);
}

}  // namespace
