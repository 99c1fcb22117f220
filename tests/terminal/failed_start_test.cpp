// The Terminal's start when its main window cannot be created: the
// application object in this process, with the program's resources, while a
// hook refuses the task list's window. The start ends with the error box
// and leaves no frame behind.
#include "CMy0App.h"

#include "DialogDriving.h"
#include "GuiTestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Refuses the creation of every list view on this thread while it lives.
class ListViewRefusal {
public:
    ListViewRefusal()
        : m_hook(::SetWindowsHookExA(WH_CBT, Refuse, nullptr, ::GetCurrentThreadId()))
    {
    }
    ~ListViewRefusal()
    {
        if (m_hook != nullptr)
            ::UnhookWindowsHookEx(m_hook);
    }
    bool Installed() const { return m_hook != nullptr; }
    static int s_refused;

private:
    static LRESULT CALLBACK Refuse(int code, WPARAM wp, LPARAM lp)
    {
        if (code == HCBT_CREATEWND) {
            char name[64] = "";
            ::GetClassNameA(reinterpret_cast<HWND>(wp), name, sizeof(name));
            if (lstrcmpiA(name, WC_LISTVIEWA) == 0) {
                ++s_refused;
                return 1;
            }
        }
        return ::CallNextHookEx(nullptr, code, wp, lp);
    }
    HHOOK m_hook;
};
int ListViewRefusal::s_refused = 0;

TEST(FailedStartTest, AMainWindowThatCannotBeCreatedEndsWithItsMessage)
{
    ListViewRefusal refusal;
    ASSERT_TRUE(refusal.Installed());
    std::string box;
    TimedSteps steps({AnswerBox("Error", &box)});
    int exitCode = -1;
    {
        CMy0App app;
        char arguments[] = "";
        exitCode = app.Main(::GetModuleHandleA(nullptr), arguments, SW_SHOW);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
    }
    EXPECT_TRUE(steps.Finished());
    EXPECT_GE(ListViewRefusal::s_refused, 1);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(box.rfind("The main window of Zub Scheduler could not be created.\n", 0), 0u) << box;
    // No window of the frame stays behind.
    EXPECT_EQ(::FindWindowA(nullptr, "Zub Scheduler 8"), nullptr);
}

}  // namespace
