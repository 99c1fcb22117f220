/*
 * Checks how a CWnd object is tied to a window handle and which way messages take through it:
 * creation, subclassing, reflection to child controls, pre-translation and idle work in the
 * application loop, menu states, exceptions and the end of the object's life. Small subclasses of
 * CWnd note in counters and vectors what reaches their overrides, and the tests compare these with
 * the messages they sent. WindowTest supplies a fresh visible parent; objects attached to its
 * children are locals and so go before it. Sent messages have their effect at once, posted ones
 * only after the queue has been pumped or app.Run has been called.
 */
#include "CBrush.h"
#include "CCmdUI.h"
#include "CDialog.h"
#include "CWinApp.h"
#include "CWnd.h"

#include <commctrl.h>
#include "DialogDriving.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A plain window of the library's own class: records what reaches its
// handlers.
class ParentWnd : public CWnd {
public:
    BOOL Create(const char* title = "parent", DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        // A window class takes a system colour as its index plus one, so that index 0 is not
        // mistaken for "no brush".
        return CreateEx(0, RegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), title, style,
                        RECT{20, 20, 320, 220}, nullptr, 0);
    }
    std::vector<UINT> commands;
    int ctlColors = 0;
    int created = 0;
    int updates = 0;
    std::vector<UINT> preTranslated;

protected:
    int OnCreate(CREATESTRUCTA* cs) override
    {
        ++created;
        return CWnd::OnCreate(cs);
    }
    // Keeps the control's id from the low word and drops the notification code. A command that a
    // child object took through reflection does not arrive here.
    BOOL OnCommand(WPARAM wp, LPARAM) override
    {
        commands.push_back(LOWORD(wp));
        return TRUE;
    }
    // Counts the controls' questions that no child object answered; the base class then supplies
    // the brush.
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT msg) override
    {
        ++ctlColors;
        return CWnd::OnCtlColor(dc, control, msg);
    }
    void UpdateCommandStates() override { ++updates; }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            preTranslated.push_back((UINT)msg->wParam);
        // FALSE lets the loop go on and dispatch the key: this window only watches.
        return FALSE;
    }
};

// Takes over an edit control: sees its messages, swallows the letter x and
// lets the edit's own procedure do the rest.
class EditSpy : public CWnd {
public:
    // Holds just WM_SETTEXT and WM_CHAR; an edit gets many other messages that would make exact
    // comparison impossible.
    std::vector<UINT> seen;
    int ncDestroyed = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Noted before the message is passed on, so a character that OnChar swallows is still in
        // the list.
        if (msg == WM_SETTEXT || msg == WM_CHAR)
            seen.push_back(msg);
        return CWnd::WindowProc(msg, wp, lp);
    }
    void OnChar(UINT ch, UINT repeat, UINT flags) override
    {
        // Without the call to the base class the edit's own procedure never learns of the
        // character.
        if (ch == 'x')
            return;
        CWnd::OnChar(ch, repeat, flags);
    }
    void PostNcDestroy() override { ++ncDestroyed; }
};

class WindowTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so the tests may rely on
    // the parent's window.
    void SetUp() override { ASSERT_TRUE(m_parent.Create()); }
    // Creates a bare control with no object attached. The rectangle gives corners while the system
    // wants a size: 10, 10, 200, 34 becomes 190 by 24. For a child window the menu argument
    // carries the control's id. Null is returned on failure.
    HWND AddChild(const char* cls, const char* text, DWORD style, RECT rc, UINT id)
    {
        return ::CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                 rc.right - rc.left, rc.bottom - rc.top, m_parent, (HMENU)(UINT_PTR)id,
                                 nullptr, nullptr);
    }
    ParentWnd m_parent;
};

// WM_CREATE arrives while CreateWindowEx is still running, so a count of 1 shows that the object
// was attached before the handle was returned.
TEST_F(WindowTest, CreatedWindowHasItsObjectFromTheFirstMessage)
{
    EXPECT_EQ(m_parent.created, 1);
    EXPECT_EQ(CWnd::FromHandle(m_parent), &m_parent);
    // Kept aside, because the object's own copy is cleared by the destruction.
    HWND hwnd = m_parent.m_hWnd;
    EXPECT_TRUE(m_parent.DestroyWindow());
    EXPECT_EQ(m_parent.m_hWnd, nullptr) << "detached at WM_NCDESTROY";
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

TEST_F(WindowTest, SubclassedControlMessagesReachItsObjectAndTheOriginalProcedure)
{
    HWND edit = AddChild("EDIT", "", WS_BORDER, RECT{10, 10, 200, 34}, 10);
    ASSERT_TRUE(edit);
    auto original = ::GetWindowLongPtrA(edit, GWLP_WNDPROC);
    EditSpy spy;
    ASSERT_TRUE(spy.SubclassWindow(edit));
    EXPECT_EQ(CWnd::FromHandle(edit), &spy);
    // The temporary is refused and destroyed at once; the checks below also show that its end did
    // not detach spy.
    EXPECT_FALSE(EditSpy().SubclassWindow(edit)) << "one object per window";

    ::SetWindowTextA(edit, "abc");
    EXPECT_EQ(TextOf(edit), "abc") << "the edit's own procedure stored the text";
    ::SendMessageA(edit, EM_SETSEL, 3, 3);
    // The caret was put behind "abc", so the typed characters are appended: d and e arrive and x
    // is dropped.
    for (char ch : std::string("dxe"))
        ::PostMessageA(edit, WM_CHAR, (WPARAM)ch, 1);
    PumpMessagesFor(100);
    EXPECT_EQ(TextOf(edit), "abcde") << "x stopped in the object, the rest went on";
    EXPECT_EQ(spy.seen, (std::vector<UINT>{WM_SETTEXT, WM_CHAR, WM_CHAR, WM_CHAR}));

    EXPECT_EQ(spy.UnsubclassWindow(), edit);
    EXPECT_EQ(::GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandle(edit), nullptr);
    ::SetWindowTextA(edit, "later");
    // Still the four entries from before: the last text change no longer passed through the
    // object.
    EXPECT_EQ(spy.seen.size(), 4u);
}

// comctl32's own subclassing (tool tips with TTF_SUBCLASS use it) may sit on
// top of ours: leaving then must not cut the control off its procedure.
LRESULT CALLBACK PassOn(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR)
{
    // Hands the message to the next procedure in the chain; without this call it would end here.
    return ::DefSubclassProc(hwnd, msg, wp, lp);
}

TEST_F(WindowTest, LeavingUnderAnotherSubclassKeepsTheControlWorking)
{
    HWND edit = AddChild("EDIT", "", WS_BORDER, RECT{10, 10, 200, 34}, 12);
    {
        EditSpy spy;
        ASSERT_TRUE(spy.SubclassWindow(edit));
        ASSERT_TRUE(::SetWindowSubclass(edit, PassOn, 1, 0));
        // PassOn was installed last and is now the window's procedure, with the spy between it and
        // the edit. The spy has to leave from the middle of that chain.
        spy.UnsubclassWindow();
        // Only the edit's own procedure knows its limit.
        ::SendMessageA(edit, EM_LIMITTEXT, 5, 0);
        // Reading back 5 shows that both messages still reach the edit's procedure; the default
        // window procedure would answer 0.
        EXPECT_EQ(::SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 5);
        EXPECT_TRUE(spy.seen.empty());
    }
    // A new object can attach although PassOn is still installed, and it sees the text change
    // once, not twice.
    EditSpy again;
    ASSERT_TRUE(again.SubclassWindow(edit));
    ::SetWindowTextA(edit, "again");
    ::SendMessageA(edit, EM_LIMITTEXT, 9, 0);
    EXPECT_EQ(::SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 9);
    EXPECT_EQ(again.seen, (std::vector<UINT>{WM_SETTEXT}));
    m_parent.DestroyWindow();
    EXPECT_EQ(again.ncDestroyed, 1);
}

// Destroying the parent also destroys the edit, so the spy is detached without any call on the spy
// itself.
TEST_F(WindowTest, SubclassedControlIsDetachedWhenItsWindowGoes)
{
    EditSpy spy;
    ASSERT_TRUE(spy.SubclassWindow(AddChild("EDIT", "", 0, RECT{10, 10, 100, 30}, 11)));
    m_parent.DestroyWindow();
    EXPECT_EQ(spy.m_hWnd, nullptr);
    EXPECT_EQ(spy.ncDestroyed, 1);
}

// The BUTTON class brings its own window procedure, so the object has to be attached on top of it;
// the stored caption shows that the original still works.
TEST_F(WindowTest, CreateExWithAStandardClassSubclassesIt)
{
    CWnd button;
    ASSERT_TRUE(button.CreateEx(0, "BUTTON", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                RECT{10, 50, 90, 74}, m_parent, 42));
    EXPECT_EQ(CWnd::FromHandle(button), &button);
    EXPECT_EQ(TextOf(button), "Go");
}

// A static that colours itself through the reflected WM_CTLCOLORSTATIC.
class GreenStatic : public CWnd {
public:
    GreenStatic() : m_brush(RGB(0, 160, 0)) {}
    int reflected = 0;

protected:
    // The brush fills the background, the background colour lies behind the letters. Returning a
    // brush settles the question, so the parent is not asked.
    HBRUSH CtlColor(HDC dc, UINT msg) override
    {
        EXPECT_EQ(msg, (UINT)WM_CTLCOLORSTATIC);
        ++reflected;
        ::SetBkColor(dc, RGB(0, 160, 0));
        ::SetTextColor(dc, RGB(255, 255, 0));
        return m_brush;
    }
    // A member, because the system only borrows the returned handle and still paints with it after
    // CtlColor has returned.
    CBrush m_brush;
};

TEST_F(WindowTest, ReflectedCtlColorSetsTheControlsColourInAWindow)
{
    HWND coloured = AddChild("STATIC", "green", 0, RECT{10, 10, 110, 40}, 20);
    HWND plain = AddChild("STATIC", "plain", 0, RECT{10, 50, 110, 80}, 21);
    GreenStatic object;
    ASSERT_TRUE(object.SubclassWindow(coloured));
    ::InvalidateRect(coloured, nullptr, TRUE);
    ::InvalidateRect(plain, nullptr, TRUE);
    ::UpdateWindow(m_parent);
    PumpMessagesFor(50);
    SaveWindowSnapshot(m_parent, "ctlcolor");
    EXPECT_GT(object.reflected, 0);
    // The control is 100 by 30, so 98, 28 lies two pixels inside the lower right corner, clear of
    // the text: the pixel shows the brush.
    EXPECT_EQ(ClientPixel(coloured, 98, 28), RGB(0, 160, 0));
    EXPECT_NE(ClientPixel(plain, 98, 28), RGB(0, 160, 0));
    // The parent answered only for the control without an object.
    EXPECT_GT(m_parent.ctlColors, 0);
    // Only the coloured control is repainted from here, so an unchanged count means that its
    // object answered alone.
    int before = m_parent.ctlColors;
    ::InvalidateRect(coloured, nullptr, TRUE);
    ::UpdateWindow(coloured);
    EXPECT_EQ(m_parent.ctlColors, before);
}

TEST(DialogReflectionTest, ReflectedCtlColorSetsTheControlsColourInADialog)
{
    MemoryDialogTemplate tmpl(WS_POPUP | WS_VISIBLE | WS_CAPTION, 120, 60, "Colours");
    tmpl.AddItem(SS_LEFT, 5, 5, 100, 20, 30, kStaticClass, "green");
    CDialog dlg(tmpl.Get(), nullptr);
    // Modeless, so the call returns at once and the test can paint and inspect the dialog itself.
    ASSERT_TRUE(dlg.Create());
    GreenStatic object;
    ASSERT_TRUE(object.SubclassDlgItem(30, dlg));
    ::InvalidateRect(object, nullptr, TRUE);
    ::UpdateWindow(object);
    // Template sizes are dialog units that depend on the font, so the corner is taken from the
    // real client area instead of fixed numbers.
    RECT rc;
    ::GetClientRect(object, &rc);
    EXPECT_EQ(ClientPixel(object, rc.right - 2, rc.bottom - 2), RGB(0, 160, 0));
    dlg.EndDialog(IDOK);
    // EndDialog must have destroyed this modeless dialog, not merely hidden it.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// A button object that takes its own clicks through reflection.
class SelfClickingButton : public CWnd {
public:
    int clicks = 0;

protected:
    // TRUE marks the message as taken: the parent's OnCommand is skipped and *result becomes the
    // reply. Anything else goes to the base class.
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override
    {
        if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
            ++clicks;
            *result = 0;
            return TRUE;
        }
        return CWnd::OnChildNotify(msg, wp, lp, result);
    }
};

// Both buttons are clicked, but only 51 shows up at the parent; 50 was used up by its own object.
TEST_F(WindowTest, ReflectedCommandStopsAtTheChildThatTakesIt)
{
    HWND own = AddChild("BUTTON", "own", BS_PUSHBUTTON, RECT{10, 10, 90, 34}, 50);
    HWND other = AddChild("BUTTON", "other", BS_PUSHBUTTON, RECT{10, 40, 90, 64}, 51);
    SelfClickingButton object;
    ASSERT_TRUE(object.SubclassWindow(own));
    ::SendMessageA(own, BM_CLICK, 0, 0);
    ::SendMessageA(other, BM_CLICK, 0, 0);
    EXPECT_EQ(object.clicks, 1);
    EXPECT_EQ(m_parent.commands, (std::vector<UINT>{51}));
}

// Pre-translation runs from the message's window up to the main window; a
// window on the way can take the message, and then it is never dispatched.
class SwallowingPanel : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // TRUE for F5 alone. F6 gets FALSE and travels on to the parent.
        return msg->message == WM_KEYDOWN && msg->wParam == VK_F5;
    }
};

class TestApp : public CWinApp {
public:
    int idleCalls = 0;
    BOOL OnIdle(LONG count) override
    {
        ++idleCalls;
        return CWinApp::OnIdle(count);
    }
};

TEST_F(WindowTest, ApplicationLoopPreTranslatesUpToTheMainWindowAndUpdatesAtIdle)
{
    TestApp app;
    // Marks where the walk ends. The edit lies in the panel and the panel in the parent, so a key
    // passes edit, panel and parent in that order.
    app.m_pMainWnd = &m_parent;
    SwallowingPanel panel;
    ASSERT_TRUE(panel.CreateEx(0, CWnd::RegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                               RECT{0, 0, 200, 100}, m_parent, 60));
    EditSpy edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, RECT{5, 5, 150, 30}, panel, 61));
    ::SetFocus(edit);

    ::PostMessageA(edit, WM_KEYDOWN, VK_F5, 1);
    ::PostMessageA(edit, WM_KEYDOWN, VK_F6, 1);
    ::PostMessageA(edit, WM_CHAR, 'q', 1);
    // The quit comes from a timer once the queue has run empty and the idle
    // update came (or after five seconds without it), so a loaded machine
    // that is slow with the posted keys does not quit before the queue ran
    // empty.
    static const int* s_updates;
    // Static, because a timer callback is a plain function pointer and its lambda cannot capture.
    // Both are set anew below, since statics keep their values if the test is repeated in one
    // process.
    static int s_ticks;
    s_updates = &m_parent.updates;
    s_ticks = 0;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        // Once an update has been seen the tick count no longer matters. Without one, the limit is
        // passed at tick 51.
        if (*s_updates > 0 || ++s_ticks > 50)
            ::PostQuitMessage(7);
    });
    // Run returns the code given to PostQuitMessage, which shows that the loop ended through the
    // timer.
    EXPECT_EQ(app.Run(), 7);
    ::KillTimer(nullptr, timer);

    EXPECT_EQ(m_parent.preTranslated, (std::vector<UINT>{VK_F6})) << "F5 stopped at the panel";
    EXPECT_EQ(TextOf(edit), "q");
    EXPECT_GE(m_parent.updates, 1) << "command states updated when the queue ran empty";
    EXPECT_GE(app.idleCalls, m_parent.updates);
}

// Answers command states for a menu.
class MenuTarget : public CWnd {
public:
    // TRUE means that the item was answered. FALSE, as for item 103, tells the caller to leave its
    // state alone.
    BOOL OnUpdateCommand(CCmdUI* ui) override
    {
        switch (ui->m_nID) {
        case 100: ui->Enable(FALSE); return TRUE;
        case 101: ui->SetCheck(1); return TRUE;
        case 102: ui->SetRadio(TRUE); return TRUE;
        case 104: ui->Enable(TRUE); return TRUE;
        default: return FALSE;
        }
    }
};

TEST(CommandStatesTest, MenuItemsTakeTheAnswersAndKeepTheirStateOtherwise)
{
    // Items 103 and 104 both start greyed: one has to stay so because nobody answers, the other
    // has to be enabled.
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 100, "Disabled");
    ::AppendMenuA(menu, MF_STRING, 101, "Checked");
    ::AppendMenuA(menu, MF_STRING, 102, "Radio");
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING | MF_GRAYED, 103, "Nobody answers");
    ::AppendMenuA(menu, MF_STRING | MF_GRAYED, 104, "Enabled again");
    MenuTarget target;
    CCmdUI::UpdateMenu(menu, &target);
    EXPECT_TRUE(::GetMenuState(menu, 100, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(menu, 101, MF_BYCOMMAND) & MF_CHECKED);
    // The radio mark is a type bit of the item and the check a state bit, so both masks are
    // requested. The call needs cbSize filled in first.
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(::GetMenuItemInfoA(menu, 102, FALSE, &mii));
    EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(mii.fState & MFS_CHECKED);
    EXPECT_TRUE(::GetMenuState(menu, 103, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(menu, 104, MF_BYCOMMAND) & MF_GRAYED);
    ::DestroyMenu(menu);
}

// A handler that throws does not take the program down: the exception stops
// at the window procedure.
class ThrowingWnd : public ParentWnd {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Only this message throws, so creating and destroying the window work normally.
        if (msg == WM_APP)
            throw std::runtime_error("handler failed");
        return ParentWnd::WindowProc(msg, wp, lp);
    }
};

TEST(WindowProcedureTest, NoExceptionLeavesTheWindowProcedure)
{
    ThrowingWnd wnd;
    ASSERT_TRUE(wnd.Create());
    // The sender gets 0 back instead of an exception, which must not unwind through the system's
    // frames between SendMessage and the window procedure.
    EXPECT_EQ(::SendMessageA(wnd, WM_APP, 0, 0), 0);
    EXPECT_TRUE(wnd.IsWindow());
}

// A window object on the heap may end its life in PostNcDestroy; nothing of
// the library may write into it after that, and a handler that destroys its
// own window may still use the object until it returns. The stand-in for
// delete leaves a pattern that any later write would break.
class SelfEndingWnd : public CWnd {
public:
    // True while the WM_APP handler is on the stack, so PostNcDestroy can tell whether it was
    // called too early.
    bool handlerRunning = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg != WM_APP)
            return CWnd::WindowProc(msg, wp, lp);
        handlerRunning = true;
        ::DestroyWindow(m_hWnd);
        // Uses the object after its window has gone. WM_NCDESTROY was handled inside
        // DestroyWindow, so the final PostNcDestroy has to wait until this outer call is done.
        LRESULT result = Default();
        handlerRunning = false;
        return result;
    }
    void PostNcDestroy() override
    {
        if (handlerRunning)
            return;  // too early: the pattern stays unwritten
        // No member may be touched after this line; the pattern then covers the whole object, base
        // class included.
        this->~SelfEndingWnd();
        memset(static_cast<void*>(this), 0xA5, sizeof(SelfEndingWnd));
    }
};

TEST(WindowLifetimeTest, NothingIsWrittenIntoAnObjectAfterPostNcDestroy)
{
    const struct {
        const char* how;
        bool fromItsOwnHandler;
    } cases[] = {{"destroyed by its owner", false}, {"destroyed by its own handler", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Local memory that stays readable after the object has ended. The object destroys itself,
        // so the test calls neither delete nor the destructor.
        alignas(SelfEndingWnd) unsigned char storage[sizeof(SelfEndingWnd)];
        auto* wnd = new (storage) SelfEndingWnd;
        ASSERT_TRUE(wnd->CreateEx(0, CWnd::RegisterWndClass(0), "self-ending",
                                  WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));
        // Saved now, because wnd must not be read once the window is destroyed.
        HWND hwnd = wnd->m_hWnd;
        if (c.fromItsOwnHandler)
            ::SendMessageA(hwnd, WM_APP, 0, 0);
        else
            ASSERT_TRUE(::DestroyWindow(hwnd));
        EXPECT_FALSE(::IsWindow(hwnd));
        // A late write, such as clearing the handle to zero, would change a byte from 0xA5. The
        // check also fails if PostNcDestroy never ran or ran too early.
        for (size_t i = 0; i < sizeof(storage); ++i)
            ASSERT_EQ(storage[i], 0xA5) << "byte " << i;
    }
}

}  // namespace
