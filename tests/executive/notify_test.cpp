#include "Notify.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
};
std::vector<Received> g_received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_ZUB_TRAYICON && message <= WM_ZUB_RELOAD)
        g_received.push_back({window, message, wParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

// Stands in for the user executive: hidden windows of its class and title.
class NotifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_received.clear();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kZubWindowClass;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    void TearDown() override
    {
        for (HWND w : m_windows)
            DestroyWindow(w);
        UnregisterClassA(kZubWindowClass, GetModuleHandleA(nullptr));
    }
    HWND CreateExecutiveWindow()
    {
        HWND w = CreateWindowA(kZubWindowClass, kZubWindowTitle, WS_OVERLAPPED, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(w, nullptr) << GetLastError();
        m_windows.push_back(w);
        return w;
    }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    std::vector<HWND> m_windows;
};

TEST_F(NotifyTest, WithoutAnExecutiveNothingIsSent)
{
    EXPECT_EQ(NotifyStop(0), 1);
    EXPECT_EQ(NotifyReloadSchedule(), 0);
    NotifyActivate(1);
    Pump();
    EXPECT_TRUE(g_received.empty());
}

// The senders return before the window handles anything: the messages wait
// in its queue until the window's thread takes them.
TEST_F(NotifyTest, MessagesArePostedWithTheirParameters)
{
    HWND window = CreateExecutiveWindow();
    EXPECT_EQ(NotifyStop(1), 0);
    EXPECT_EQ(NotifyReloadSchedule(), 1);
    NotifyActivate(1);
    NotifyActivate(0);
    EXPECT_TRUE(g_received.empty());
    Pump();
    ASSERT_EQ(g_received.size(), 4u);
    EXPECT_EQ(g_received[0].message, WM_ZUB_STOP);
    EXPECT_EQ(g_received[0].wParam, 1u);
    EXPECT_EQ(g_received[1].message, WM_ZUB_RELOAD);
    EXPECT_EQ(g_received[1].wParam, 0u);
    EXPECT_EQ(g_received[2].message, WM_ZUB_ACTIVATE);
    EXPECT_EQ(g_received[2].wParam, 1u);
    EXPECT_EQ(g_received[3].message, WM_ZUB_ACTIVATE);
    EXPECT_EQ(g_received[3].wParam, 0u);
    for (const Received& r : g_received)
        EXPECT_EQ(r.window, window);
}

// A user-mode and a system-mode executive may run side by side: both hear
// the stop, and each decides from its mode whether it is meant.
TEST_F(NotifyTest, EveryExecutiveWindowIsReached)
{
    HWND first = CreateExecutiveWindow();
    HWND second = CreateExecutiveWindow();
    // Same class, another title: not an executive.
    HWND other = CreateWindowA(kZubWindowClass, "Other", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    m_windows.push_back(other);
    EXPECT_EQ(NotifyStop(0), 0);
    Pump();
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_NE(g_received[0].window, g_received[1].window);
    for (const Received& r : g_received) {
        EXPECT_TRUE(r.window == first || r.window == second);
        EXPECT_EQ(r.message, WM_ZUB_STOP);
        EXPECT_EQ(r.wParam, 0u);
    }
}

}  // namespace
