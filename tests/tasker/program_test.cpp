// The real tasker.exe run as separate processes on the product's own
// Scheduler keys, mutexes, update events and "ZubClass" window. Each test
// keeps both Scheduler keys as they were; an executive still running at the
// end of a test is ended with it.
#include "Notify.h"
#include "TaskerTestSupport.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

namespace {

HWND ExecutiveWindowOf(DWORD processId)
{
    return FindProcessWindow(processId, kZubWindowClass, false);
}

DWORD StoredActive(HKEY root)
{
    return GetDwordValue(root, kSchedulerKeyPath, "Active", kNoValue);
}

// How long an executive may take to end once told to stop: it waits up to its
// own bound for a tick in progress, then for its sender thread and the mail
// queue. A busy machine stretches all of these.
constexpr DWORD kStopWaitMs = 60000;

// Tells the executives of the mode to stop; true when the program ended with 0.
bool StopExecutive(CProgram& program, int mode)
{
    NotifyStop(mode);
    const DWORD code = program.Wait(kStopWaitMs);
    EXPECT_EQ(code, 0u);
    return code == 0;
}

// Starts an executive that refuses to run: it shows one box with this caption
// and text and, once the box is answered, ends with 1.
void ExpectRefusal(const std::string& program, const std::string& arguments, const char* caption,
                   const char* text)
{
    CProgram refused;
    ASSERT_TRUE(refused.Start(program, arguments));
    ForeignBox box = WaitForBoxOf(refused.Id(), 15000);
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.text, text);
    PressBoxButton(box, IDOK);
    EXPECT_EQ(refused.Wait(10000), 1u);
}

class TaskerProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_userKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kSchedulerKeyPath);
        if (!m_userScheduleOnly)
            m_systemKey = std::make_unique<CKeyKeeper>(HKEY_LOCAL_MACHINE, kSchedulerKeyPath);
        m_folder = std::make_unique<CTempFolder>("zub tasker program");
        m_userSchedule = m_folder->File("user tasks.zsf");
        m_systemSchedule = m_folder->File("system tasks.zsf");
        ASSERT_TRUE(WriteSchedule(m_userSchedule, {}));
        ASSERT_TRUE(WriteSchedule(m_systemSchedule, {}));
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            if (root == HKEY_LOCAL_MACHINE && m_userScheduleOnly)
                continue;
            RegDeleteTreeA(root, kSchedulerKeyPath);
            SetDwordValue(root, kSchedulerKeyPath, "Active", 1);
            SetDwordValue(root, kSchedulerKeyPath, "NoIcon", 1);
        }
        SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT", m_userSchedule);
        ASSERT_FALSE(MutexExists(kUserMutexName));
        if (m_userScheduleOnly)
            return;
        SetStringValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "DAT", m_systemSchedule);
        ASSERT_FALSE(MutexExists(kSystemMutexName));
    }
    void TearDown() override
    {
        m_folder.reset();
        m_systemKey.reset();
        m_userKey.reset();
    }

    static std::string Tasker() { return TestProgramFolder() + "tasker.exe"; }

    // Starts an executive and waits until it owns its mode's mutex and has
    // its window.
    void StartExecutive(CProgram& program, const std::string& arguments, const char* mutex,
                        const std::string& path = Tasker())
    {
        ASSERT_TRUE(program.Start(path, arguments));
        ASSERT_TRUE(WaitFor([&] { return MutexExists(mutex) && ExecutiveWindowOf(program.Id()); },
                            15000));
    }

    // Set by tests of the User Schedule alone: the System Schedule's key and
    // mutex are left to the tests that hold them meanwhile.
    bool m_userScheduleOnly = false;
    std::unique_ptr<CKeyKeeper> m_userKey;
    std::unique_ptr<CKeyKeeper> m_systemKey;
    std::unique_ptr<CTempFolder> m_folder;
    std::string m_userSchedule;
    std::string m_systemSchedule;
};

// The User Schedule's executive alone, beside the tests of the System
// Schedule (it waits for a real minute, so it runs while they do).
class TaskerUserProgramTest : public TaskerProgramTest {
protected:
    TaskerUserProgramTest() { m_userScheduleOnly = true; }
};

// A save of the Terminal (the update event set and WM_ZUB_RELOAD sent) is
// read at the next minute although "RefreshTime" 60 would not reload before
// the next hour; the task runs and its log line is written.
TEST_F(TaskerUserProgramTest, ASavedScheduleRunsAtTheNextMinuteAndIsLogged)
{
    std::string log = m_folder->File("tasker.log");
    std::string marker = m_folder->File("ran.txt");
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "RefreshTime", 60);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "LogF", 1);
    SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "LOG", log);
    DeleteValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "NoIcon");

    // Started in the middle of a minute (not the last of the hour), the
    // executive loads the empty schedule at once.
    ASSERT_TRUE(WaitForMidMinute());
    CProgram executive;
    StartExecutive(executive, "", kUserMutexName);
    Sleep(4000);

    TaskRecord task = EveryMinuteTask(
        "Tasker every minute",
        "\"" + TestProgramFolder() + "zub_test_touch.exe\" \"" + marker + "\"");
    ASSERT_TRUE(WriteSchedule(m_userSchedule, {task}));
    HANDLE update = OpenEventA(EVENT_MODIFY_STATE, FALSE, kUserUpdateEventName);
    ASSERT_NE(update, nullptr);
    SetEvent(update);
    CloseHandle(update);
    EXPECT_NE(NotifyReloadSchedule(), 0);

    EXPECT_TRUE(WaitFor([&] { return !ReadWholeFile(marker).empty(); }, 75000));
    EXPECT_TRUE(WaitFor(
        [&] {
            std::string text = ReadWholeFile(log);
            return text.find("Tasker every minute") != std::string::npos &&
                   text.find("Executed scheduled task") != std::string::npos;
        },
        45000))
        << ReadWholeFile(log);
    EXPECT_TRUE(executive.IsRunning());
    StopExecutive(executive, kUserSchedule);
}

TEST_F(TaskerProgramTest, OneExecutivePerModeAndBothModesSideBySide)
{
    CProgram user;
    StartExecutive(user, "", kUserMutexName);

    struct Second {
        const char* arguments;
        const char* text;
    } seconds[] = {{"", "User Scheduler is already running.\t "},
                   {"/S", "System Scheduler is already running.\t "}};
    CProgram system;
    // Blanks and lower case still select the System Schedule.
    StartExecutive(system, "  /s  ", kSystemMutexName);
    for (const Second& s : seconds) {
        SCOPED_TRACE(s.arguments);
        ExpectRefusal(Tasker(), s.arguments, "Zub Scheduler", s.text);
    }

    // Each stop reaches both windows; only the executive of its mode ends,
    // and its mutex is free again.
    StopExecutive(system, kSystemSchedule);
    EXPECT_FALSE(MutexExists(kSystemMutexName));
    EXPECT_TRUE(user.IsRunning());
    EXPECT_TRUE(MutexExists(kUserMutexName));

    StopExecutive(user, kUserSchedule);
    EXPECT_FALSE(MutexExists(kUserMutexName));
}

TEST_F(TaskerProgramTest, APausedScheduleStaysPausedAfterARestart)
{
    CProgram first;
    StartExecutive(first, "", kUserMutexName);
    // The executive owns its mutex before it has read its settings, and a
    // busy machine may keep it from its message loop for a while: the
    // pause, harmless to repeat, is sent until the stored value follows.
    EXPECT_TRUE(WaitFor([] {
        NotifyActivate(1);
        return StoredActive(HKEY_CURRENT_USER) == 0;
    }, 30000));
    // The second executive must not start while the first one still ends
    // (it would be refused as a second one of its mode).
    ASSERT_TRUE(StopExecutive(first, kUserSchedule));
    ASSERT_FALSE(MutexExists(kUserMutexName));
    EXPECT_EQ(StoredActive(HKEY_CURRENT_USER), 0u);

    // Started mid-minute, the second executive reads its settings and runs
    // its start-up tick at once, within the pause below.
    ASSERT_TRUE(WaitForMidMinute());
    CProgram second;
    StartExecutive(second, "", kUserMutexName);
    Sleep(3000);
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(WaitForBoxOf(second.Id(), 0).window, nullptr) << "the second start was refused";
    EXPECT_EQ(StoredActive(HKEY_CURRENT_USER), 0u);
    EXPECT_TRUE(StopExecutive(second, kUserSchedule));
    EXPECT_EQ(StoredActive(HKEY_CURRENT_USER), 0u);
}

TEST_F(TaskerProgramTest, TheSystemScheduleIgnoresActivate)
{
    CProgram system;
    StartExecutive(system, "/S", kSystemMutexName);
    NotifyActivate(1);
    Sleep(2000);
    EXPECT_EQ(StoredActive(HKEY_LOCAL_MACHINE), 1u);
    StopExecutive(system, kSystemSchedule);
    EXPECT_EQ(StoredActive(HKEY_LOCAL_MACHINE), 1u);
}

TEST_F(TaskerProgramTest, TheSystemScheduleWithoutAScheduleFileDoesNotStart)
{
    DeleteValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "DAT");
    ExpectRefusal(Tasker(), "/s", "Zub Scheduler : Error",
                  "There is no registered System Schedule.");
    EXPECT_FALSE(MutexExists(kSystemMutexName));
}

// A copy of the executive in a folder with blanks in its name, with or
// without the Terminal beside it.
TEST_F(TaskerProgramTest, AFirstStartOpensTheTerminalBesideTheExecutive)
{
    DeleteValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT");
    std::string copy = m_folder->File("tasker.exe");
    ASSERT_TRUE(CopyFileA(Tasker().c_str(), copy.c_str(), FALSE));

    ExpectRefusal(copy, "", "Zub Scheduler : Error",
                  "Unable to run Zub Terminal.\nSchedule file not found, so quitting.");

    ASSERT_TRUE(CopyFileA((TestProgramFolder() + "zub_test_terminal.exe").c_str(),
                          m_folder->File("Zub.exe").c_str(), FALSE));
    CProgram first;
    ASSERT_TRUE(first.Start(copy, ""));
    std::string expected = "\"" + m_folder->File("Zub.exe") + "\"\r\n";
    EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(m_folder->File("terminal.log")) == expected; },
                        15000))
        << ReadWholeFile(m_folder->File("terminal.log"));
    // It waits for the Terminal to store a schedule before it goes on.
    Sleep(2000);
    EXPECT_TRUE(first.IsRunning());
    first.Kill();
}

}  // namespace
