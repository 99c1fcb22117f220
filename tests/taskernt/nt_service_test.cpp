/*
 * Drives a service frame in process: controls go straight into Handler, RunLoop runs on the test's
 * thread or one of its own, and the checks read back the status record, the hook counters and the
 * captured event entries. Fake event functions stand in for the Windows ones and feed one global
 * list, which the fixture empties before each test. The fixture also registers its service as the
 * current instance and withdraws it afterwards. Argument parsing is tested apart, with no service
 * at all.
 */
#include "NTService.h"
#include "ServiceProgram.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Event type and first string, in report order. No lock guards the list; the tests that read it
// make every call on their own thread.
std::vector<std::pair<WORD, std::string>> g_events;

HANDLE WINAPI FakeRegister(LPCSTR, LPCSTR)
{
    // Registration signals failure with null, so any non-null value passes for success; the other
    // fakes ignore the handle.
    return reinterpret_cast<HANDLE>(0x42);
}

BOOL WINAPI FakeReport(HANDLE, WORD type, WORD, DWORD, PSID, WORD count, DWORD, LPCSTR* strings,
                       LPVOID)
{
    // With a count of 0 there may be no string array to read, so an empty text is stored.
    g_events.emplace_back(type, count > 0 ? strings[0] : "");
    return TRUE;
}

BOOL WINAPI FakeDeregister(HANDLE)
{
    return TRUE;
}

// A service whose hooks only count; it runs without the control manager, so
// its status reports stay inside the object.
class CCountingService : public CNTService {
public:
    HRESULT m_initResult = S_OK;
    // Atomic because RunLoop can run hooks on its own thread while the test thread reads the
    // counters.
    std::atomic<int> m_inits{0}, m_stops{0}, m_pauses{0}, m_continues{0};

protected:
    HRESULT OnInit() override
    {
        ++m_inits;
        return m_initResult;
    }
    void OnStop() override { ++m_stops; }
    void OnPause() override { ++m_pauses; }
    void OnContinue() override { ++m_continues; }
};

class ServiceFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_events.clear();
        // The fakes must be in place before Open, or the log would be opened through the real
        // event functions.
        m_service.EventLog().SetEventApi({FakeRegister, FakeReport, FakeDeregister});
        ASSERT_TRUE(m_service.EventLog().Open("Zub Scheduler", 0));
        m_service.Setup("Zub Scheduler");
        SetServiceInstance(&m_service);
    }
    // The service dies with the fixture, so the global pointer must not outlive the test.
    void TearDown() override { SetServiceInstance(nullptr); }

    // Runs the loop on a thread of its own and waits until it listens.
    std::thread StartLoop()
    {
        std::thread loop([this] { m_service.RunLoop(); });
        // Gives up after about 5 seconds (500 polls of 10 ms) and returns the thread regardless,
        // so callers check the thread id themselves.
        for (int i = 0; i < 500 && m_service.GetLoopThreadId() == 0; ++i)
            Sleep(10);
        return loop;
    }

    CCountingService m_service;
};

TEST(ServiceArgumentsTest, ParsesOneSwitchInEitherCaseAfterSlashOrMinus)
{
    struct Case {
        std::vector<std::string> args;
        int result;
        int flags;
    };
    // The result is 0 for no argument, 1 for exactly one known switch and -1 for anything else;
    // two switches that are valid alone, "/r" and "/u", are refused together.
    const Case cases[] = {
        {{}, 0, 0},
        {{"/r"}, 1, kSwitchRegister},
        {{"-R"}, 1, kSwitchRegister},
        {{"/U"}, 1, kSwitchUnregister},
        {{"-u"}, 1, kSwitchUnregister},
        {{"/d"}, 1, kSwitchConsole},
        {{"-D"}, 1, kSwitchConsole},
        {{"/rr"}, -1, 0},
        {{"/register"}, -1, 0},
        {{"r"}, -1, 0},
        {{"/"}, -1, 0},
        {{"/x"}, -1, 0},
        {{""}, -1, 0},
        {{"/r", "/u"}, -1, 0},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args)
            shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        // The parser takes mutable char pointers, so it gets copies; argv points into them, and
        // they must stay unchanged in number until the call returns.
        std::vector<std::string> copies = c.args;
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>("taskernt.exe"));
        for (auto& a : copies)
            argv.push_back(a.data());
        // A value no case expects: a result of 0 in flags proves that the parser wrote it, even
        // when it refused the arguments.
        int flags = -7;
        EXPECT_EQ(ParseArguments(static_cast<int>(argv.size()), argv.data(), flags), c.result);
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(ServiceFrameTest, PauseAndContinueRunTheHooksAndReportTheStates)
{
    m_service.SetStatus(SERVICE_RUNNING);
    m_service.Handler(SERVICE_CONTROL_PAUSE);
    EXPECT_EQ(m_service.m_pauses, 1);
    EXPECT_EQ(m_service.GetStatus().dwCurrentState, static_cast<DWORD>(SERVICE_PAUSED));
    EXPECT_EQ(m_service.GetStatus().dwControlsAccepted,
              static_cast<DWORD>(SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE));
    EXPECT_EQ(m_service.GetStatus().dwCheckPoint, 0u);

    m_service.Handler(SERVICE_CONTROL_CONTINUE);
    EXPECT_EQ(m_service.m_continues, 1);
    EXPECT_EQ(m_service.GetStatus().dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_TRUE(g_events.empty());
}

TEST_F(ServiceFrameTest, UnknownControlsAreReportedAndChangeNothing)
{
    m_service.SetStatus(SERVICE_RUNNING);
    // Both are recognised, so they leave no event, yet neither moves the service out of RUNNING.
    const DWORD quiet[] = {SERVICE_CONTROL_INTERROGATE, SERVICE_CONTROL_SHUTDOWN};
    for (DWORD control : quiet)
        m_service.Handler(control);
    EXPECT_TRUE(g_events.empty());

    const DWORD unknown[] = {0, 6, 128, 255};
    for (DWORD control : unknown) {
        SCOPED_TRACE(control);
        // Emptied for each control, so a size of 1 means this very control made one entry.
        g_events.clear();
        m_service.Handler(control);
        ASSERT_EQ(g_events.size(), 1u);
        EXPECT_EQ(g_events[0].first, EVENTLOG_INFORMATION_TYPE);
        EXPECT_EQ(g_events[0].second, "Bad service request.");
        EXPECT_EQ(m_service.GetStatus().dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
    }
    EXPECT_EQ(m_service.m_pauses + m_service.m_continues + m_service.m_stops, 0);
}

TEST_F(ServiceFrameTest, HandlerDoesNothingOnTheConsole)
{
    // Flag 0 marks a console run, in which even known controls must be ignored.
    m_service.SetServiceFlag(0);
    const DWORD controls[] = {SERVICE_CONTROL_STOP, SERVICE_CONTROL_PAUSE,
                              SERVICE_CONTROL_CONTINUE, 200};
    for (DWORD control : controls)
        m_service.Handler(control);
    EXPECT_EQ(m_service.m_pauses + m_service.m_continues + m_service.m_stops, 0);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(m_service.GetStatus().dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
}

TEST_F(ServiceFrameTest, StopReportsStopPendingThenEndsTheLoopAndRunsTheStopHook)
{
    std::thread loop = StartLoop();
    ASSERT_NE(m_service.GetLoopThreadId(), 0u);
    // The start-up hook has run and the loop reported RUNNING.
    for (int i = 0; i < 500 && m_service.GetStatus().dwCurrentState != SERVICE_RUNNING; ++i)
        Sleep(10);
    EXPECT_EQ(m_service.GetStatus().dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
    // Taken before the stop, as the baseline that the stop-pending checkpoint has to exceed.
    DWORD checkPoint = m_service.GetStatus().dwCheckPoint;

    m_service.Handler(SERVICE_CONTROL_STOP);
    // The join makes the stop hook's count and the exit code final before they are read.
    loop.join();
    SERVICE_STATUS status = m_service.GetStatus();
    // The loop itself ends at STOP_PENDING; it does not report STOPPED.
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOP_PENDING));
    EXPECT_GT(status.dwCheckPoint, checkPoint);  // the checkpoint advances while stopping
    EXPECT_GT(status.dwWaitHint, 0u);
    EXPECT_EQ(status.dwControlsAccepted, 0u);
    EXPECT_EQ(m_service.m_inits, 1);
    EXPECT_EQ(m_service.m_stops, 1);
    EXPECT_EQ(m_service.GetExitCode(), 0u);

    // A service on its way down is not paused any more.
    m_service.Handler(SERVICE_CONTROL_PAUSE);
    EXPECT_EQ(m_service.m_pauses, 0);
    EXPECT_EQ(m_service.GetStatus().dwCurrentState, static_cast<DWORD>(SERVICE_STOP_PENDING));
}

TEST_F(ServiceFrameTest, FailedStartUpLeavesTheServiceSpecificCodeAndAnEvent)
{
    m_service.m_initResult = E_FAIL;
    // Can run on the test's own thread because the failed hook makes it return without waiting for
    // a stop.
    m_service.RunLoop();
    SERVICE_STATUS status = m_service.GetStatus();
    // 1066 is the Win32 code that refers the reader to the service-specific field, which here
    // holds E_FAIL, 0x80004005.
    EXPECT_EQ(status.dwWin32ExitCode, 1066u);
    EXPECT_EQ(status.dwServiceSpecificExitCode, 0x80004005u);
    EXPECT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOP_PENDING));
    EXPECT_EQ(m_service.m_stops, 0);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].first, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(g_events[0].second, "Service startup failure: 0x80004005");
}

TEST_F(ServiceFrameTest, ConsoleEventEndsTheConsoleRun)
{
    m_service.SetServiceFlag(0);
    std::thread loop = StartLoop();
    ASSERT_NE(m_service.GetLoopThreadId(), 0u);
    // The handler receives only the event code, so it has to reach the service through the
    // instance registered in SetUp.
    EXPECT_TRUE(ConsoleCtrlHandler(CTRL_BREAK_EVENT));
    loop.join();
    EXPECT_EQ(m_service.m_stops, 1);
    EXPECT_EQ(m_service.GetExitCode(), 0u);
    // No state is reported on the console.
    EXPECT_EQ(m_service.GetStatus().dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
}

}  // namespace
