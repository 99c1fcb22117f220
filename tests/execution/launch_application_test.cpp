/*
 * Starts real copies of a helper program through LaunchApplication and judges each launch by the
 * returned error, the time it took and the log the helper writes. Helpers opened through the
 * fixture are ended in TearDown, so one that outlives its launch does not outlive its test. The
 * run-as tests replace the account calls with fakes that count calls, record what they receive and
 * fail on demand. These fakes work on the script behind g_script, which must be set before a
 * launch and cleared only once they are withdrawn.
 */
#include "LaunchApplication.h"
#include "ProcessWindows.h"
#include "TaskLogon.h"
#include "TextCodecs.h"
#include "exec_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <string>
#include <vector>

using namespace exectest;

namespace {

class LaunchApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder("launch");
        m_log = m_folder + "helper.log";
    }

    void TearDown() override
    {
        // A helper may still run here, for example after a case without a terminate time.
        // TerminateProcess simply fails for one that has already ended, so both kinds take the
        // same path.
        for (HANDLE process : m_processes) {
            TerminateProcess(process, 1);
            CloseHandle(process);
        }
    }

    // The helper's process, kept to be ended after the test.
    HANDLE Helper(const std::string& log)
    {
        // A nullptr goes back to the caller to check but is not stored, so TearDown never meets
        // it. Stored handles belong to the fixture; tests must not close them.
        HANDLE process = OpenLoggedProcess(log, 15000);
        if (process != nullptr)
            m_processes.push_back(process);
        return process;
    }

    std::string m_folder;
    std::string m_log;
    std::vector<HANDLE> m_processes;
};

// Launches one copied program with a start folder and again with an empty one. The blanks in
// "tools with blank" and "helper copy.exe" make the second case depend on the quotes being
// honoured when the program's folder is taken from the command line.
TEST_F(LaunchApplicationTest, StartsInTheGivenFolderElseInTheProgramsFolder)
{
    // A program folder with a blank in it, the program path quoted.
    std::string programFolder = m_folder + "tools with blank\\";
    ASSERT_TRUE(CreateDirectoryA(programFolder.c_str(), nullptr));
    std::string program = programFolder + "helper copy.exe";
    ASSERT_TRUE(CopyFileA(HelperPath().c_str(), program.c_str(), FALSE));
    std::string workFolder = m_folder + "work\\";
    ASSERT_TRUE(CreateDirectoryA(workFolder.c_str(), nullptr));

    struct Case {
        const char* name;
        std::string folder;
        std::string expected;
    } cases[] = {
        {"given folder", workFolder, workFolder},
        {"program's folder", "", programFolder},
    };
    // A log per case, folder1.log and then folder2.log, keeps WaitForLine from being satisfied by
    // the previous case's "exit" line.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log = m_folder + "folder" + std::to_string(++n) + ".log";
        std::string command = Quoted(program) + " --log " + Quoted(log) + " --sleep 0";
        ASSERT_EQ(LaunchApplication({.commandLine = command.c_str(), .startFolder = c.folder.c_str()}),
                  0u);
        // Without a kill or shut-down time the launch does not wait for the helper, so its log may
        // be read only after this line appears.
        ASSERT_NE(WaitForLine(log, "exit", 15000), "");
        EXPECT_TRUE(SameFolder(LogValue(ReadLog(log), "cwd"), c.expected))
            << LogValue(ReadLog(log), "cwd");
    }
}

// Window 3 with HIGH_PRIORITY_CLASS gives SW_HIDE, and CREATE_NO_WINDOW takes the place of
// CREATE_NEW_CONSOLE. A mixed priority is refused as a whole, not masked: HIGH_PRIORITY_CLASS |
// CREATE_SUSPENDED becomes NORMAL_PRIORITY_CLASS, with neither bit kept.
TEST(TaskCreationFlagsTest, WindowAndPriorityWithinTheirRanges)
{
    const DWORD base = CREATE_DEFAULT_ERROR_MODE | CREATE_SEPARATE_WOW_VDM;
    struct Case {
        int window;
        int priority;
        int show;
        DWORD flags;
    } cases[] = {
        {0, NORMAL_PRIORITY_CLASS, SW_SHOWNORMAL, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS},
        {1, BELOW_NORMAL_PRIORITY_CLASS, SW_MINIMIZE,
         CREATE_NEW_CONSOLE | BELOW_NORMAL_PRIORITY_CLASS},
        {2, IDLE_PRIORITY_CLASS, SW_SHOWMAXIMIZED, CREATE_NEW_CONSOLE | IDLE_PRIORITY_CLASS},
        {3, HIGH_PRIORITY_CLASS, SW_HIDE, CREATE_NO_WINDOW | HIGH_PRIORITY_CLASS},
        {2, ABOVE_NORMAL_PRIORITY_CLASS, SW_SHOWMAXIMIZED,
         CREATE_NEW_CONSOLE | ABOVE_NORMAL_PRIORITY_CLASS},
        {0, REALTIME_PRIORITY_CLASS, SW_SHOWNORMAL, CREATE_NEW_CONSOLE | REALTIME_PRIORITY_CLASS},
        // Out of range: the window shows normally; a priority that is no single
        // class, or carries other creation flags, starts at normal priority.
        {7, static_cast<int>(HIGH_PRIORITY_CLASS | CREATE_SUSPENDED), SW_SHOWNORMAL,
         CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS},
        {-1, static_cast<int>(DEBUG_PROCESS), SW_SHOWNORMAL,
         CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS},
        {4, 0, SW_SHOWNORMAL, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.window << " priority 0x" << std::hex
                                        << c.priority);
        EXPECT_EQ(TaskShowCommand(c.window), c.show);
        // The whole value is compared, so a stray flag let through from the priority, such as
        // DEBUG_PROCESS, fails the case.
        EXPECT_EQ(TaskCreationFlags(c.window, c.priority), base | c.flags);
    }
}

// Checks the mapping from the receiving side, by the show value the helper logs: window 1 must
// arrive as 6 (SW_MINIMIZE), window 3 as 0 (SW_HIDE) and the out-of-range 9 as 1 (SW_SHOWNORMAL).
TEST_F(LaunchApplicationTest, TheProgramGetsTheWindowStateAndNoForeignCreationFlags)
{
    struct Case {
        int window;
        int priority;
        int show;
    } cases[] = {
        {1, NORMAL_PRIORITY_CLASS, SW_MINIMIZE},
        {3, NORMAL_PRIORITY_CLASS, SW_HIDE},
        // A suspended start would never write its log.
        {9, static_cast<int>(HIGH_PRIORITY_CLASS | CREATE_SUSPENDED), SW_SHOWNORMAL},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.window);
        std::string log = m_folder + "state" + std::to_string(++n) + ".log";
        // The string from HelperCommand is a temporary that lives to the end of the full
        // expression, so its c_str() stays valid for the whole call.
        ASSERT_EQ(LaunchApplication({.commandLine = HelperCommand(log, "--sleep 0").c_str(),
                                     .window = c.window,
                                     .procPriority = c.priority}),
                  0u);
        ASSERT_NE(WaitForLine(log, "exit", 15000), "") << "the program did not run through";
        EXPECT_EQ(LogValue(ReadLog(log), "show"), std::to_string(c.show));
    }
}

// Kill and ShutDown without any window to close: the terminate time holds
// (the earlier of the two when both are set), a close time alone ends nothing.
TEST_F(LaunchApplicationTest, TerminatesAfterTheKillTimeAndNotBefore)
{
    // minimumMs is 1500 for a time of 2 s, which leaves half a second of tolerance. The close-only
    // case has it too: the call is expected to sit out its 2 s although nothing is ended.
    struct Case {
        int kill;
        int shutDown;
        bool terminated;
        ULONGLONG minimumMs;
    } cases[] = {
        {2, 0, true, 1500},
        {2, 30, true, 1500},  // terminate comes first: no close wait of 30 s
        {0, 2, false, 1500},  // a close request alone, nothing to close
        {0, 0, false, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kill " << c.kill << " shutdown " << c.shutDown);
        std::string log = m_folder + "kill" + std::to_string(++n) + ".log";
        ULONGLONG start = NowMs();
        // The call blocks until its times have run out, so it runs on another thread while this
        // one opens the helper's process. A handle opened before the termination still gives the
        // exit code afterwards. If an ASSERT leaves early, the future's destructor waits for the
        // launch, so the captured references stay valid.
        auto launch = std::async(std::launch::async, [&] {
            return LaunchApplication({.commandLine = HelperCommand(log).c_str(),
                                      .killSeconds = c.kill,
                                      .shutDownSeconds = c.shutDown,
                                      .window = 3});
        });
        HANDLE helper = Helper(log);
        ASSERT_NE(helper, nullptr);
        ASSERT_EQ(launch.get(), 0u);
        ULONGLONG elapsed = NowMs() - start;
        EXPECT_GE(elapsed, c.minimumMs);
        // 25 s lies below the 30 s close time of the second case, so sitting that out would be
        // noticed.
        EXPECT_LT(elapsed, 25000u);
        if (c.terminated) {
            ASSERT_TRUE(EndsWithin(helper, 10000));
            // Starting from 1 keeps a failed query from passing as the expected exit code 0.
            DWORD code = 1;
            GetExitCodeProcess(helper, &code);
            EXPECT_EQ(code, 0u);
            // A helper that finished by itself would have logged "exit"; without that line it was
            // ended from outside.
            EXPECT_FALSE(HasLine(ReadLog(log), "exit"));
        } else {
            EXPECT_FALSE(EndsWithin(helper, 0)) << "ended though no terminate time was set";
        }
    }
}

TEST_F(LaunchApplicationTest, StopsWaitingWhenTheProgramEndsByItself)
{
    // Both limits are far longer than the helper's run, so returning in under 20 s shows that the
    // wait ended with the process and not at 30 s or 60 s.
    ULONGLONG start = NowMs();
    ASSERT_EQ(LaunchApplication({.commandLine = HelperCommand(m_log, "--sleep 200").c_str(),
                                 .killSeconds = 60,
                                 .shutDownSeconds = 30,
                                 .window = 3}),
              0u);
    EXPECT_LT(NowMs() - start, 20000u);
    EXPECT_TRUE(HasLine(ReadLog(m_log), "exit"));
}

// Launches a missing program three times: without a fallback its own error comes back, with a
// working fallback the result is 0, and with a broken one the fallback's error replaces the first.
TEST_F(LaunchApplicationTest, FailedStartRunsTheFallbackInTheCurrentFolder)
{
    std::string missing = m_folder + "missing.exe";
    ASSERT_EQ(LaunchApplication({.commandLine = Quoted(missing).c_str()}),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // The fallback runs in ".\" whatever the task's own start folder.
    std::string taskFolder = MakeScratchFolder("taskfolder");
    ASSERT_EQ(LaunchApplication(
                  {.commandLine = Quoted(missing).c_str(),
                   .startFolder = taskFolder.c_str(),
                   .fallbackCommand = HelperCommand(m_log, "--sleep 0 fallback").c_str()}),
              0u);
    ExpectFallbackRanInCurrentFolder(m_log);

    // A fallback that fails too gives its own error.
    std::string notProgram = m_folder + "not a program.exe";
    HANDLE file = CreateFileA(notProgram.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "plain text, no program", 22, &written, nullptr);
    // The file was opened with share mode 0, so a start while this handle is open would hit a
    // sharing violation instead of the format error.
    CloseHandle(file);
    EXPECT_EQ(LaunchApplication({.commandLine = Quoted(missing).c_str(),
                                 .fallbackCommand = Quoted(notProgram).c_str()}),
              static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
}

// Fakes for the account calls: Wine logs anybody on, so the tests decide.
struct LogonScript {
    int startWithLogonCalls = 0;
    int logonCalls = 0;
    int startAsUserCalls = 0;
    BOOL startWithLogonResult = FALSE;
    DWORD logonError = 0;          // non-zero: the logon fails with it
    DWORD startAsUserError = 0;    // non-zero: the start fails with it
    std::string plainUser, plainDomain, plainPassword;
    std::string logonUser, logonPassword;  // as handed to the logon
    HANDLE token = nullptr;
};

// The fakes' signatures have no parameter for test data, so they reach the running test's script
// through this pointer. They use it unchecked: it must be set whenever they are installed.
LogonScript* g_script = nullptr;

// Records the credentials as received, then refuses or starts the program under the test's own
// account. A refusal leaves the last error at 0, so it gives the launch no reason to report.
BOOL FakeStartWithLogon(const char* user, const char* domain, const char* password, DWORD,
                        const char* commandLine, DWORD flags, void*, const char* folder,
                        const STARTUPINFOA* startup, PROCESS_INFORMATION* process)
{
    ++g_script->startWithLogonCalls;
    g_script->plainUser = user;
    g_script->plainDomain = domain;
    g_script->plainPassword = password;
    if (!g_script->startWithLogonResult) {
        SetLastError(0);  // as Wine's CreateProcessWithLogonW does
        return FALSE;
    }
    std::string command = commandLine;
    STARTUPINFOA info = *startup;
    return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, flags, nullptr,
                          folder, &info, process);
}

// Returns a token that the calling thread already impersonates, or nullptr with the scripted
// error. After a success the launch has two things to undo: the open handle and the impersonation.
HANDLE FakeLogonTaskUser(const char* user, const char*, const char* password, HMODULE)
{
    ++g_script->logonCalls;
    g_script->logonUser = user;
    g_script->logonPassword = password;
    if (g_script->logonError != 0) {
        SetLastError(g_script->logonError);
        return nullptr;
    }
    // A primary token of our own account, impersonated as the real logon does.
    HANDLE own = nullptr, primary = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &own);
    DuplicateTokenEx(own, TOKEN_ALL_ACCESS, nullptr, SecurityImpersonation, TokenPrimary,
                     &primary);
    CloseHandle(own);
    ImpersonateLoggedOnUser(primary);
    g_script->token = primary;
    return primary;
}

BOOL FakeStartAsUser(HANDLE, char* commandLine, DWORD flags, const char* folder,
                     STARTUPINFOA* startup, PROCESS_INFORMATION* process)
{
    ++g_script->startAsUserCalls;
    if (g_script->startAsUserError != 0) {
        SetLastError(g_script->startAsUserError);
        return FALSE;
    }
    return CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, flags, nullptr,
                          folder, startup, process);
}

class RunAsTest : public LaunchApplicationTest {
protected:
    void SetUp() override
    {
        LaunchApplicationTest::SetUp();
        g_script = &m_script;
        // Static, so the table stays valid after SetUp returns.
        static const TaskLogonCalls fakes{FakeStartWithLogon, FakeLogonTaskUser,
                                          FakeStartAsUser};
        SetTaskLogonCalls(&fakes);
        ScrambleString("operator", m_user, sizeof m_user);
        ScrambleString("OFFICE", m_domain, sizeof m_domain);
        ScrambleString("s3cret pass", m_password, sizeof m_password);
    }

    void TearDown() override
    {
        // The table is replaced before g_script is cleared, so no fake can run while the pointer
        // is null.
        SetTaskLogonCalls(nullptr);
        g_script = nullptr;
        LaunchApplicationTest::TearDown();
    }

    DWORD LaunchAs(const std::string& command, const std::string& fallback = "")
    {
        return LaunchApplication({.commandLine = command.c_str(),
                                  .fallbackCommand = fallback.c_str(),
                                  .user = m_user,
                                  .domain = m_domain,
                                  .password = m_password});
    }

    LogonScript m_script;
    char m_user[128];
    char m_domain[128];
    char m_password[128];
};

TEST_F(RunAsTest, CredentialsGoOutInPlainTextAndAStartWithThemIsEnough)
{
    m_script.startWithLogonResult = TRUE;
    ASSERT_EQ(LaunchAs(HelperCommand(m_log, "--sleep 0")), 0u);
    EXPECT_NE(WaitForLine(m_log, "exit", 15000), "");
    EXPECT_EQ(m_script.plainUser, "operator");
    EXPECT_EQ(m_script.plainDomain, "OFFICE");
    EXPECT_EQ(m_script.plainPassword, "s3cret pass");
    EXPECT_EQ(m_script.logonCalls, 0);
    EXPECT_EQ(m_script.startAsUserCalls, 0);
}

TEST_F(RunAsTest, FallsBackToALogonTokenAndLeavesNoImpersonationOrTokenBehind)
{
    ASSERT_EQ(LaunchAs(HelperCommand(m_log, "--sleep 0")), 0u);
    // Before anything else opens a handle that could take the token's value.
    DWORD flags = 0;
    // GetHandleInformation fails for a value that is no open handle, so FALSE means the launch
    // closed the token.
    EXPECT_FALSE(GetHandleInformation(m_script.token, &flags)) << "token left open";
    HANDLE threadToken = nullptr;
    // The launch ran on this thread, so an impersonation left on would show as a thread token.
    // GetLastError must be read before another call overwrites it.
    EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &threadToken));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_TOKEN)) << "still impersonating";
    EXPECT_NE(WaitForLine(m_log, "exit", 15000), "");
    EXPECT_EQ(m_script.startWithLogonCalls, 1);
    EXPECT_EQ(m_script.logonCalls, 1);
    EXPECT_EQ(m_script.startAsUserCalls, 1);
    // The logon takes the stored (scrambled) fields and unscrambles them itself.
    EXPECT_EQ(m_script.logonUser, m_user);
    EXPECT_EQ(m_script.logonPassword, m_password);
}

TEST_F(RunAsTest, AFailedLogonIsReportedAndSkipsTheFallback)
{
    m_script.logonError = ERROR_LOGON_FAILURE;
    EXPECT_EQ(LaunchAs(HelperCommand(m_log, "--sleep 0"), HelperCommand(m_log, "--sleep 0")),
              static_cast<DWORD>(ERROR_LOGON_FAILURE));
    EXPECT_EQ(m_script.startAsUserCalls, 0);
    // There is no line to wait for when nothing should start; the pause gives a wrongly started
    // helper time to write to its log.
    Sleep(500);
    EXPECT_TRUE(ReadLog(m_log).empty()) << "neither the program nor the fallback may run";
}

TEST_F(RunAsTest, AFailedStartAfterTheLogonRunsTheFallback)
{
    // The error stays scripted for both launches. The first has an empty fallback and returns it;
    // the second returns 0, which also shows that the fallback is not started through the account
    // calls, as they would refuse it again.
    m_script.startAsUserError = ERROR_PRIVILEGE_NOT_HELD;
    EXPECT_EQ(LaunchAs(HelperCommand(m_log, "--sleep 0"), ""),
              static_cast<DWORD>(ERROR_PRIVILEGE_NOT_HELD));
    ASSERT_EQ(LaunchAs(HelperCommand(m_log, "--sleep 0 task"),
                       HelperCommand(m_log, "--sleep 0 fallback")),
              0u);
    ASSERT_NE(WaitForLine(m_log, "exit", 15000), "");
    std::vector<std::string> lines = ReadLog(m_log);
    EXPECT_TRUE(HasLine(lines, "arg fallback"));
    EXPECT_FALSE(HasLine(lines, "arg task"));
}

TEST(CloseProcessWindowsTest, PostsNothingToAProcessWithoutWindows)
{
    EXPECT_EQ(CloseProcessWindows(GetCurrentProcessId()), 0);
    EXPECT_EQ(CloseProcessWindows(0), 0);
}

}  // namespace

namespace {

// The real account calls with an account that does not exist: Windows refuses
// the logon, Wine logs anybody on but cannot make a primary token of it.
// Either way the start fails with the error and the fallback does not run.
TEST_F(LaunchApplicationTest, TheRealAccountCallsReportAnAccountThatCannotStart)
{
    char user[128], domain[128], password[128];
    ScrambleString("zub-nobody-5", user, sizeof user);
    ScrambleString(".", domain, sizeof domain);
    ScrambleString("wrong", password, sizeof password);
    DWORD result = LaunchApplication(
        {.commandLine = HelperCommand(m_log, "--sleep 0").c_str(),
         .fallbackCommand = HelperCommand(m_log, "--sleep 0 fallback").c_str(),
         .user = user,
         .domain = domain,
         .password = password});
    // The error differs between systems, so any non-zero result will do.
    EXPECT_NE(result, 0u);
    HANDLE threadToken = nullptr;
    EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &threadToken));
    Sleep(300);
    EXPECT_TRUE(ReadLog(m_log).empty());
}

}  // namespace
