// Window hooks of the menu bar: the chain of hooks on one window, the map
// entry that lives exactly as long as it is needed, and a hooked window that
// is also subclassed by a window object.
#include "CSubclassWnd.h"
#include "CSubclassWndMap.h"
#include "CWnd.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const UINT kProbe = WM_APP + 17;
std::vector<std::string> g_trace;  // who saw kProbe and WM_NCDESTROY, in order

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kProbe) {
        g_trace.push_back("window");
        return 7;
    }
    if (msg == WM_NCDESTROY)
        g_trace.push_back("window:ncdestroy");
    return ::DefWindowProcA(hwnd, msg, wp, lp);
}

HWND CreatePlainWindow()
{
    static ATOM atom = 0;
    if (!atom) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZubHookTestWindow";
        atom = ::RegisterClassA(&wc);
    }
    return ::CreateWindowExA(0, "ZubHookTestWindow", "hooked", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                             100, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

// A hook that notes the probe and the messages it sees after destruction
// began, then passes everything on.
class TraceHook : public CSubclassWnd {
public:
    explicit TraceHook(std::string name) : m_name(std::move(name)) {}
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == kProbe)
            g_trace.push_back(m_name);
        if (msg == WM_NCDESTROY)
            g_trace.push_back(m_name + ":ncdestroy");
        return CSubclassWnd::WindowProc(msg, wp, lp);
    }

private:
    std::string m_name;
};

// A window object that takes over the window above the hooks.
class TraceWnd : public CWnd {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == kProbe)
            g_trace.push_back("object");
        return CWnd::WindowProc(msg, wp, lp);
    }
};

class MenuHookTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_trace.clear();
        m_hwnd = CreatePlainWindow();
        ASSERT_TRUE(m_hwnd);
        m_original = (WNDPROC)::GetWindowLongPtrA(m_hwnd, GWLP_WNDPROC);
    }
    void TearDown() override
    {
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
    }
    std::vector<std::string> Probe()
    {
        g_trace.clear();
        EXPECT_EQ(::SendMessageA(m_hwnd, kProbe, 0, 0), 7);
        return g_trace;
    }
    WNDPROC CurrentProc() const { return (WNDPROC)::GetWindowLongPtrA(m_hwnd, GWLP_WNDPROC); }
    static CSubclassWndMap& Map() { return CSubclassWndMap::GetHookMap(); }
    using Trace = std::vector<std::string>;

    HWND m_hwnd = nullptr;
    WNDPROC m_original = nullptr;
};

TEST_F(MenuHookTest, TwoHooksChainAndHandOverTheirProcedureWhenRemoved)
{
    TraceHook first("first"), second("second");
    ASSERT_TRUE(first.HookWindow(m_hwnd));
    ASSERT_TRUE(second.HookWindow(m_hwnd));
    EXPECT_EQ(Map().Lookup(m_hwnd), &second);
    EXPECT_NE(CurrentProc(), m_original);
    EXPECT_EQ(Probe(), (Trace{"second", "first", "window"}));

    // Removing the front hook restores nothing; the other one carries on.
    second.HookWindow(nullptr);
    EXPECT_FALSE(second.IsHooked());
    EXPECT_EQ(Map().Lookup(m_hwnd), &first);
    EXPECT_NE(CurrentProc(), m_original);
    EXPECT_EQ(Probe(), (Trace{"first", "window"}));

    // The last one leaving puts the window's own procedure back.
    first.HookWindow(nullptr);
    EXPECT_EQ(CurrentProc(), m_original);
    EXPECT_FALSE(Map().HasEntry(m_hwnd));
    EXPECT_EQ(Probe(), (Trace{"window"}));
}

TEST_F(MenuHookTest, RemovingAHookInsideTheChainKeepsTheOthers)
{
    TraceHook a("a"), b("b"), c("c");
    a.HookWindow(m_hwnd);
    b.HookWindow(m_hwnd);
    c.HookWindow(m_hwnd);
    b.HookWindow(nullptr);
    EXPECT_EQ(Probe(), (Trace{"c", "a", "window"}));
    b.HookWindow(m_hwnd);
    EXPECT_EQ(Probe(), (Trace{"b", "c", "a", "window"}));
    Map().RemoveAll(m_hwnd);
    EXPECT_FALSE(a.IsHooked() || b.IsHooked() || c.IsHooked());
    EXPECT_EQ(CurrentProc(), m_original);
}

// The hooks are off the window before its own procedure sees WM_NCDESTROY,
// and the hook objects outlive the window without harm.
TEST_F(MenuHookTest, DestroyingTheWindowRemovesEveryHookAndTheEntry)
{
    auto first = std::make_unique<TraceHook>("first");
    auto second = std::make_unique<TraceHook>("second");
    first->HookWindow(m_hwnd);
    second->HookWindow(m_hwnd);
    g_trace.clear();
    ASSERT_TRUE(::DestroyWindow(m_hwnd));
    EXPECT_EQ(g_trace, (Trace{"window:ncdestroy"}));
    EXPECT_FALSE(first->IsHooked());
    EXPECT_FALSE(second->IsHooked());
    EXPECT_FALSE(Map().HasEntry(m_hwnd));
    EXPECT_EQ(Map().Lookup(m_hwnd), nullptr);
    second.reset();
    first.reset();

    // A new window that happens to get the same handle starts clean.
    HWND again = CreatePlainWindow();
    EXPECT_FALSE(Map().HasEntry(again));
    ::DestroyWindow(again);
}

TEST_F(MenuHookTest, AHookThatDiesFirstTakesItselfOff)
{
    {
        TraceHook gone("gone");
        gone.HookWindow(m_hwnd);
        EXPECT_EQ(Probe(), (Trace{"gone", "window"}));
    }
    EXPECT_EQ(CurrentProc(), m_original);
    EXPECT_EQ(Probe(), (Trace{"window"}));
}

TEST_F(MenuHookTest, HookingAnotherWindowMovesTheHook)
{
    HWND other = CreatePlainWindow();
    TraceHook hook("hook");
    hook.HookWindow(m_hwnd);
    hook.HookWindow(other);
    EXPECT_EQ(hook.GetHookedWindow(), other);
    EXPECT_EQ(CurrentProc(), m_original);
    EXPECT_FALSE(Map().HasEntry(m_hwnd));
    g_trace.clear();
    ::SendMessageA(other, kProbe, 0, 0);
    EXPECT_EQ(g_trace, (Trace{"hook", "window"}));
    ::DestroyWindow(other);
    EXPECT_FALSE(hook.IsHooked());
}

// A window object that subclassed the window after the hook keeps its place
// when the hook leaves, and the hooks below it are skipped cleanly.
TEST_F(MenuHookTest, AWindowSubclassedTwiceKeepsItsChain)
{
    TraceHook hook("hook");
    hook.HookWindow(m_hwnd);
    TraceWnd object;
    ASSERT_TRUE(object.SubclassWindow(m_hwnd));
    EXPECT_EQ(Probe(), (Trace{"object", "hook", "window"}));

    hook.HookWindow(nullptr);
    EXPECT_EQ(Probe(), (Trace{"object", "window"}));

    // A hook added again under the object reuses the chain's place.
    TraceHook later("later");
    later.HookWindow(m_hwnd);
    EXPECT_EQ(Probe(), (Trace{"object", "later", "window"}));
    later.HookWindow(nullptr);

    object.UnsubclassWindow();
    EXPECT_EQ(Probe(), (Trace{"window"}));
    g_trace.clear();
    ::DestroyWindow(m_hwnd);
    EXPECT_EQ(g_trace, (Trace{"window:ncdestroy"}));
    EXPECT_FALSE(Map().HasEntry(m_hwnd));
}

TEST_F(MenuHookTest, AnObjectBelowTheHookStillGetsEveryMessage)
{
    TraceWnd object;
    ASSERT_TRUE(object.SubclassWindow(m_hwnd));
    {
        TraceHook hook("hook");
        hook.HookWindow(m_hwnd);
        EXPECT_EQ(Probe(), (Trace{"hook", "object", "window"}));
    }
    EXPECT_EQ(Probe(), (Trace{"object", "window"}));
    ::DestroyWindow(m_hwnd);
    EXPECT_FALSE(object.IsWindow());
}

TEST_F(MenuHookTest, HookingNoWindowFails)
{
    TraceHook hook("hook");
    EXPECT_FALSE(hook.HookWindow((HWND)(UINT_PTR)0x1234));
    EXPECT_FALSE(hook.IsHooked());
}

}  // namespace
