// The menu bar of a multi-document frame, as a person meets it: the active
// child's menu on the bar, a maximised child's icon and caption buttons
// (mouse and keyboard), and the window list of the window menu following the
// children.
#include "CMDIChildWnd.h"
#include "CMDIFrameWnd.h"
#include "CMenuBar.h"
#include "CMenuButton.h"
#include "CMenuControl.h"
#include "CMenuIcon.h"
#include "GuiTestSupport.h"
#include "mdi_menubar_test_res.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const UINT kBarId = 0xE806;
const DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;

// A multi-document frame whose menu bar gets every message first.
class MdiFrame : public CMDIFrameWnd {
public:
    CMenuBar m_wndMenuBar;
    std::vector<UINT> m_commands;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (m_wndMenuBar.TranslateFrameMessage(msg))
            return TRUE;
        return CMDIFrameWnd::PreTranslateMessage(msg);
    }

protected:
    int OnCreate(CREATESTRUCTA* cs) override
    {
        if (CMDIFrameWnd::OnCreate(cs) == -1)
            return -1;
        if (!m_wndMenuBar.Create(this, kBarStyle, RECT{0, 0, 0, 0}, kBarId) ||
            !m_wndMenuBar.LoadMenuBar(IDR_MDI_FRAME))
            return -1;
        m_wndMenuBar.m_bThemed = ExpectedThemeActive() == 1;
        return 0;
    }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        if (LOWORD(wp) == IDM_MDI_NEW || LOWORD(wp) == IDM_MDI_CUT) {
            m_commands.push_back(LOWORD(wp));
            return TRUE;
        }
        return CMDIFrameWnd::OnCommand(wp, lp);
    }
};

// The pop-up menus of this thread that are open now, outermost first.
std::vector<HMENU> OpenMenus()
{
    std::vector<HMENU> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            char name[16] = "";
            ::GetClassNameA(hwnd, name, sizeof(name));
            if (lstrcmpA(name, "#32768") == 0 && ::IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HMENU>*>(lp)->insert(
                    reinterpret_cast<std::vector<HMENU>*>(lp)->begin(),
                    (HMENU)::SendMessageA(hwnd, 0x01E1 /* MN_GETHMENU */, 0, 0));
            return TRUE;
        },
        (LPARAM)&found);
    return found;
}

std::vector<std::string> MenuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[256] = "";
        ::GetMenuStringA(menu, (UINT)i, text, sizeof(text), MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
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

POINT Center(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

class MdiMenuBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = std::make_unique<MdiFrame>();
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MDI_FRAME, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN));
        ::SetWindowPos(*m_frame, nullptr, 40, 40, 600, 380, SWP_NOZORDER);
        ::ShowWindow(*m_frame, SW_SHOW);
        ::SetForegroundWindow(*m_frame);
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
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
    CMenuBar& Bar() { return m_frame->m_wndMenuBar; }

    // A child as the program makes one: on the heap, deleted with its window.
    CMDIChildWnd* NewChild(const char* title)
    {
        auto* child = new CMDIChildWnd;
        child->m_bAutoDelete = TRUE;
        if (!child->Create(m_frame.get(), IDR_MDI_CHILD, title)) {
            delete child;
            return nullptr;
        }
        PumpFor(30);
        return child;
    }
    // The application's idle time: the bars update.
    void Idle() { m_frame->UpdateCommandStates(); }

    bool Pump(const std::function<bool()>& done, DWORD timeoutMs = 5000)
    {
        return PumpMessagesUntil(done, timeoutMs, [this](MSG& msg) {
            return msg.message == WM_QUIT || CWnd::WalkPreTranslateTree(*m_frame, &msg) != FALSE;
        });
    }
    void PumpFor(DWORD ms) { Pump([] { return false; }, ms); }
    void PostKey(UINT msg, UINT vk, bool alt = false)
    {
        bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
        ::PostMessageA(*m_frame, msg, vk, KeyData(vk, alt, up));
    }
    void ClickBar(POINT pt)
    {
        ::PostMessageA(Bar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        ::PostMessageA(Bar(), WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        PumpFor(100);
    }
    void ClickCaptionButton(int button)
    {
        ClickBar(Center(Bar().GetMenuControl()->GetButtonRect(button)));
    }
    int IndexOfText(const char* text)
    {
        for (int i = 0; i < Bar().GetItemCount(); ++i)
            if (auto* b = dynamic_cast<CMenuButton*>(Bar().GetItem(i)); b && b->GetText() == text)
                return i;
        return -1;
    }
    // Runs steps from a timer inside the pop-up loop that start() begins;
    // true when they all ran and every pop-up closed.
    bool RunInPopup(const std::function<void()>& start, std::vector<std::function<bool()>> steps)
    {
        TimedSteps timed(std::move(steps));
        UINT_PTR watchdog = ::SetTimer(nullptr, 0, 12000, [](HWND, UINT, UINT_PTR, DWORD) {
            ::EndMenu();
        });
        start();
        bool finished = Pump([&] {
            return timed.Finished() && OpenMenus().empty() &&
                   Bar().GetTrackingState() != CMenuBar::StatePopup;
        }, 15000);
        ::KillTimer(nullptr, watchdog);
        if (!finished)
            ::EndMenu();
        return finished && timed.Finished();
    }
    // The window menu's texts as they show when it opens from the bar.
    std::vector<std::string> OpenWindowMenu()
    {
        int window = IndexOfText("&Window");
        EXPECT_GE(window, 0);
        std::vector<std::string> texts;
        HMENU popup = dynamic_cast<CMenuButton*>(Bar().GetItem(window))->GetSubMenu();
        EXPECT_TRUE(RunInPopup(
            [&] {
                POINT pt = Center(Bar().GetItem(window)->m_rcItem);
                ::PostMessageA(Bar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            },
            {
                [&] { return OpenMenus() == std::vector<HMENU>{popup}; },
                [&] {
                    texts = MenuTexts(popup);
                    PostKey(WM_KEYDOWN, VK_ESCAPE);
                    return true;
                },
            }));
        return texts;
    }

    std::unique_ptr<MdiFrame> m_frame;
};

TEST_F(MdiMenuBarTest, TheActiveChildsMenuComesToTheBarAndTheFramesComesBack)
{
    ASSERT_TRUE(Bar().IsMDIApp());
    ASSERT_EQ(Bar().GetItemCount(), 4) << "icon, File, Window, caption buttons";
    EXPECT_TRUE(Bar().GetItem(0)->m_fsState & CMenuItem::StateHidden);
    EXPECT_TRUE(Bar().GetItem(3)->m_fsState & CMenuItem::StateHidden);

    CMDIChildWnd* alpha = NewChild("Alpha");
    ASSERT_NE(alpha, nullptr);
    CMDIChildWnd* beta = NewChild("Beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(Bar().GetMenu(), beta->m_hMenuShared);
    EXPECT_EQ(Bar().GetWindowMenu(), CMDIFrameWnd::FindWindowMenu(beta->m_hMenuShared));
    ASSERT_EQ(Bar().GetItemCount(), 5);
    EXPECT_NE(IndexOfText("&Edit"), -1);
    EXPECT_TRUE(Pump([&] { return ::GetMenu(*m_frame) == nullptr; })) << "no Win32 menu";

    // A command of the child's menu reaches the frame.
    int edit = IndexOfText("&Edit");
    HMENU editPopup = dynamic_cast<CMenuButton*>(Bar().GetItem(edit))->GetSubMenu();
    EXPECT_TRUE(RunInPopup(
        [&] {
            POINT pt = Center(Bar().GetItem(edit)->m_rcItem);
            ::PostMessageA(Bar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        },
        {
            [&] { return OpenMenus() == std::vector<HMENU>{editPopup}; },
            [&] {
                ::PostMessageA(*m_frame, WM_CHAR, 't', 1);
                return true;
            },
        }));
    EXPECT_TRUE(Pump([&] { return !m_frame->m_commands.empty(); }));
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{IDM_MDI_CUT});

    // The last child gone, the frame's own menu is back on the bar.
    ::SendMessageA(*beta, WM_CLOSE, 0, 0);
    ::SendMessageA(*alpha, WM_CLOSE, 0, 0);
    PumpFor(50);
    EXPECT_EQ(::GetWindow(m_frame->m_hWndMDIClient, GW_CHILD), nullptr);
    EXPECT_EQ(Bar().GetMenu(), m_frame->m_hMenuDefault);
    EXPECT_EQ(Bar().GetWindowMenu(), CMDIFrameWnd::FindWindowMenu(m_frame->m_hMenuDefault));
    EXPECT_EQ(Bar().GetItemCount(), 4);
}

// A maximised child shows its icon first and its caption buttons at the far
// end; the restore button sends its system command to the child.
TEST_F(MdiMenuBarTest, AMaximisedChildShowsItsIconAndCaptionButtonsAndRestoresFromTheMouse)
{
    CMDIChildWnd* alpha = NewChild("Alpha");
    CMDIChildWnd* beta = NewChild("Beta");
    ASSERT_TRUE(alpha && beta);
    HWND betaWnd = *beta;
    beta->MDIMaximize();
    Idle();
    ::UpdateWindow(Bar());
    CMenuIcon* icon = Bar().GetMenuIcon();
    CMenuControl* control = Bar().GetMenuControl();
    ASSERT_TRUE(icon && control);
    EXPECT_EQ(Bar().GetItem(0), icon);
    EXPECT_EQ(Bar().GetItem(Bar().GetItemCount() - 1), control);
    EXPECT_FALSE(icon->m_fsState & CMenuItem::StateHidden);
    EXPECT_FALSE(control->m_fsState & CMenuItem::StateHidden);
    EXPECT_EQ(icon->GetChild(), betaWnd);
    EXPECT_EQ(icon->GetIcon(), (HICON)::GetClassLongPtrA(betaWnd, GCLP_HICONSM));
    EXPECT_NE(icon->GetIcon(), nullptr);
    // The File button follows the icon.
    EXPECT_EQ(Bar().GetItem(1)->m_rcItem.left, icon->m_rcItem.right);

    // The three buttons at the bar's right end, in one row, as large as the
    // menu metrics say.
    RECT client;
    Bar().GetClientRect(&client);
    SIZE size = CMenuControl::ButtonSize();
    RECT close = control->GetButtonRect(CMenuControl::ButtonClose);
    RECT restore = control->GetButtonRect(CMenuControl::ButtonRestore);
    RECT minimize = control->GetButtonRect(CMenuControl::ButtonMinimize);
    EXPECT_EQ(close.right, client.right - 1);
    EXPECT_EQ(close.right - close.left, size.cx);
    EXPECT_EQ(close.bottom - close.top, size.cy);
    EXPECT_LT(restore.right, close.left);
    EXPECT_EQ(minimize.right, restore.left);
    EXPECT_EQ(minimize.top, close.top);
    // Drawn: the icon's and the buttons' pixels differ from the bar's face.
    // (One row through the middle: reading the screen is slow.)
    auto drawn = [&](const RECT& rc) {
        int differ = 0, y = (rc.top + rc.bottom) / 2;
        for (int x = rc.left; x < rc.right; ++x)
            differ += ClientPixel(Bar(), x, y) != ::GetSysColor(COLOR_BTNFACE) ? 1 : 0;
        return differ;
    };
    EXPECT_GT(drawn(icon->m_rcItem), 3);
    EXPECT_GT(drawn(close), 3);
    SaveWindowSnapshot(*m_frame, "maximised-child");

    // Restore: the child comes down and the bar loses icon and buttons.
    ClickCaptionButton(CMenuControl::ButtonRestore);
    EXPECT_TRUE(Pump([&] { return !::IsZoomed(betaWnd); }));
    Idle();
    EXPECT_TRUE(icon->m_fsState & CMenuItem::StateHidden);
    EXPECT_TRUE(control->m_fsState & CMenuItem::StateHidden);
    SaveWindowSnapshot(*m_frame, "two-children");

}

// From the keyboard: Alt selects File (not the icon), Left goes to the icon,
// Down opens the child's system menu, and its Close closes the child;
// Ctrl+F4 does too.
TEST_F(MdiMenuBarTest, TheChildsSystemMenuWorksFromTheKeyboardAndTheMouse)
{
    CMDIChildWnd* alpha = NewChild("Alpha");
    CMDIChildWnd* beta = NewChild("Beta");
    ASSERT_TRUE(alpha && beta);
    HWND alphaWnd = *alpha, betaWnd = *beta;
    beta->MDIMaximize();
    Idle();
    HMENU system = ::GetSystemMenu(betaWnd, FALSE);
    ASSERT_NE(system, nullptr);

    UINT restoreState = 0, moveState = 0;
    EXPECT_TRUE(RunInPopup(
        [&] {
            PostKey(WM_SYSKEYDOWN, VK_MENU, true);
            PostKey(WM_SYSKEYUP, VK_MENU);
            PostKey(WM_KEYDOWN, VK_LEFT);
            PostKey(WM_KEYDOWN, VK_DOWN);
        },
        {
            [&] { return OpenMenus() == std::vector<HMENU>{system}; },
            [&] {
                EXPECT_EQ(Bar().GetCurrentIndex(), 0);
                restoreState = ::GetMenuState(system, SC_RESTORE, MF_BYCOMMAND);
                moveState = ::GetMenuState(system, SC_MOVE, MF_BYCOMMAND);
                // The Restore entry, chosen by its letter.
                ::PostMessageA(*m_frame, WM_CHAR, 'r', 1);
                return true;
            },
        }));
    EXPECT_FALSE(restoreState & MF_GRAYED);
    EXPECT_TRUE(moveState & MF_GRAYED);
    EXPECT_TRUE(Pump([&] { return !::IsZoomed(betaWnd); }));

    // With the mouse: a click on the icon opens the same menu; Close.
    beta->MDIMaximize();
    Idle();
    ::UpdateWindow(Bar());
    EXPECT_TRUE(RunInPopup(
        [&] {
            POINT pt = Center(Bar().GetMenuIcon()->m_rcItem);
            ::PostMessageA(Bar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        },
        {
            [&] { return OpenMenus() == std::vector<HMENU>{system}; },
            [&] {
                RECT screen;
                m_frame->GetWindowRect(&screen);
                SaveScreenSnapshot(screen, "system-menu");
                ::PostMessageA(*m_frame, WM_CHAR, 'c', 1);
                return true;
            },
        }));
    EXPECT_TRUE(Pump([&] { return !::IsWindow(betaWnd); }));

    // Ctrl+F4 closes the active child through the frame's translation.
    Idle();
    ASSERT_EQ(m_frame->MDIGetActive(), alphaWnd);
    MSG msg = {alphaWnd, WM_KEYDOWN, VK_F4, KeyData(VK_F4, false, false), 0, {0, 0}};
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE saved = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    BOOL taken = CWnd::WalkPreTranslateTree(*m_frame, &msg);
    keys[VK_CONTROL] = saved;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(taken);
    EXPECT_TRUE(Pump([&] { return !::IsWindow(alphaWnd); }));
}

// The window list: a separator, then the children numbered in their order
// with a check on the active one; from the tenth child on, "&More windows...".
TEST_F(MdiMenuBarTest, TheWindowListFollowsTheChildren)
{
    std::vector<HWND> children;
    const char* titles[] = {"Alpha", "Beta"};
    for (const char* title : titles) {
        CMDIChildWnd* child = NewChild(title);
        ASSERT_NE(child, nullptr);
        children.push_back(*child);
    }
    std::vector<std::string> texts = OpenWindowMenu();
    std::vector<std::string> expected = {"&Cascade", "Tile &Horizontally", "Tile &Vertically", "",
                                         "&1 Alpha", "&2 Beta"};
    EXPECT_EQ(texts, expected);
    // Each child brings its own menu: the window menu is the active one's.
    HMENU window = Bar().GetWindowMenu();
    EXPECT_TRUE(::GetMenuState(window, IDM_FIRST_MDICHILD + 1, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(window, IDM_FIRST_MDICHILD, MF_BYCOMMAND) & MF_CHECKED);

    // Choosing an entry activates its child.
    ::SendMessageA(*m_frame, WM_COMMAND, IDM_FIRST_MDICHILD, 0);
    EXPECT_EQ(m_frame->MDIGetActive(), children[0]);
    OpenWindowMenu();
    window = Bar().GetWindowMenu();
    EXPECT_TRUE(::GetMenuState(window, IDM_FIRST_MDICHILD, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(window, IDM_FIRST_MDICHILD + 1, MF_BYCOMMAND) & MF_CHECKED);

    // Eleven children: nine listed, then the entry for all of them.
    for (int i = 3; i <= 11; ++i) {
        CMDIChildWnd* child = NewChild(("Doc " + std::to_string(i)).c_str());
        ASSERT_NE(child, nullptr);
        children.push_back(*child);
    }
    texts = OpenWindowMenu();
    ASSERT_EQ(texts.size(), 4u + 9u + 1u);
    EXPECT_EQ(texts[4], "&1 Alpha");
    EXPECT_EQ(texts[12], "&9 Doc 9");
    EXPECT_EQ(texts[13], "&More windows...");
    EXPECT_EQ(::GetMenuItemID(Bar().GetWindowMenu(), 13), (UINT)IDM_FIRST_MDICHILD + 9);
    SaveWindowSnapshot(*m_frame, "eleven-children");

    // Closing children shortens the list again.
    for (size_t i = 1; i < children.size(); ++i)
        ::SendMessageA(children[i], WM_CLOSE, 0, 0);
    PumpFor(50);
    texts = OpenWindowMenu();
    expected = {"&Cascade", "Tile &Horizontally", "Tile &Vertically", "", "&1 Alpha"};
    EXPECT_EQ(texts, expected);
}

}  // namespace
