// Close requests and terminate times against a helper program with a real
// window (needs the X server).
#include "LaunchApplication.h"
#include "ProcessWindows.h"
#include "exec_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <future>
#include <string>

using namespace exectest;

namespace {

// Each test gets a scratch folder for the helper's logs, which are how a test learns what happened
// inside the helper.
class CloseTimingTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder = MakeScratchFolder("close"); }

    std::string m_folder;
};

// The close request comes at ShutDown seconds only when Kill does not come
// first; a program that ignores it is terminated at Kill seconds.
TEST_F(CloseTimingTest, ShutDownBeforeKillAsksFirstKillBeforeShutDownDoesNot)
{
    // With 6 and 3 the request comes at 3 seconds and the end at 6. With 3 and 6 the program is
    // gone before the request is due. A ShutDown of 0 means no request at all.
    struct Case {
        int kill;
        int shutDown;
        bool closeRequested;
    } cases[] = {
        {6, 3, true},
        {3, 6, false},
        {4, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kill " << c.kill << " shutdown " << c.shutDown);
        // A log for each case, so lines from an earlier helper can't satisfy a later check.
        std::string log = m_folder + "timing" + std::to_string(++n) + ".log";
        std::string command = HelperCommand(log, "--window --ignore-close");
        // The launch runs on its own thread so that the helper can be opened while it is alive.
        // The lambda refers to command and c; the future is destroyed before them and waits for
        // the thread, even when an assertion leaves early.
        auto launch = std::async(std::launch::async, [&] {
            return LaunchApplication({.commandLine = command.c_str(),
                                      .killSeconds = c.kill,
                                      .shutDownSeconds = c.shutDown});
        });
        // An open handle can still be waited on after the process has ended.
        HANDLE helper = OpenLoggedProcess(log, 15000);
        ASSERT_NE(helper, nullptr);
        ASSERT_NE(WaitForLine(log, "window", 15000), "") << "no window: is DISPLAY set?";
        ASSERT_EQ(launch.get(), 0u);
        ASSERT_TRUE(EndsWithin(helper, 10000)) << "not terminated";
        CloseHandle(helper);

        std::vector<std::string> lines = ReadLog(log);
        EXPECT_EQ(HasLine(lines, "WM_CLOSE"), c.closeRequested);
        // The helper writes this line only when it leaves its loop itself, so its absence shows a
        // termination.
        EXPECT_FALSE(HasLine(lines, "exit")) << "ended by itself instead of terminated";
        // The window existed before it was asked to close.
        auto window = std::find(lines.begin(), lines.end(), "window");
        auto close = std::find(lines.begin(), lines.end(), "WM_CLOSE");
        if (c.closeRequested) {
            EXPECT_LT(window - lines.begin(), close - lines.begin());
        }
    }
}

TEST_F(CloseTimingTest, AProgramThatHonoursTheCloseRequestEndsByItself)
{
    std::string log = m_folder + "honour.log";
    ULONGLONG start = NowMs();
    ASSERT_EQ(LaunchApplication({.commandLine = HelperCommand(log, "--window").c_str(),
                                 .shutDownSeconds = 3}),
              0u);
    // The call returns only after the ShutDown time; 2500 instead of 3000 allows for timer
    // inaccuracy.
    EXPECT_GE(NowMs() - start, 2500u);
    // Left alone, the helper's window stays for 60 seconds, so an exit within 15 comes from the
    // close request.
    ASSERT_NE(WaitForLine(log, "exit", 15000), "");
    std::vector<std::string> lines = ReadLog(log);
    EXPECT_TRUE(HasLine(lines, "WM_CLOSE"));
}

TEST_F(CloseTimingTest, CloseProcessWindowsReachesOnlyThatProcess)
{
    std::string logs[2] = {m_folder + "one.log", m_folder + "two.log"};
    PROCESS_INFORMATION processes[2]{};
    for (int i = 0; i < 2; ++i) {
        std::string command = HelperCommand(logs[i], "--window");
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &processes[i]));
        CloseHandle(processes[i].hThread);
        // Both windows must exist first, or there would be nothing to receive a request.
        ASSERT_NE(WaitForLine(logs[i], "window", 15000), "");
    }
    // At least one, as a process can own more top-level windows than the one it created itself.
    EXPECT_GE(CloseProcessWindows(processes[0].dwProcessId), 1);
    EXPECT_TRUE(EndsWithin(processes[0].hProcess, 10000));
    EXPECT_TRUE(HasLine(ReadLog(logs[0]), "WM_CLOSE"));
    // Gives a stray request time to reach the second log before its absence is checked.
    Sleep(300);
    EXPECT_FALSE(HasLine(ReadLog(logs[1]), "WM_CLOSE"));
    EXPECT_FALSE(EndsWithin(processes[1].hProcess, 0));
    for (PROCESS_INFORMATION& p : processes) {
        // The second helper would otherwise run on for its full sleep time; for the first, already
        // ended, the call has no effect.
        TerminateProcess(p.hProcess, 1);
        CloseHandle(p.hProcess);
    }
}

}  // namespace
