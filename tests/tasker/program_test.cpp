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

class TaskerProgram : public ::testing::Test {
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
class TaskerUserProgram : public TaskerProgram {
protected:
    TaskerUserProgram() { m_userScheduleOnly = true; }
};

// A save of the Terminal (the update event set and WM_ZUB_RELOAD sent) is
// read at the next minute although "RefreshTime" 60 would not reload before
// the next hour; the task runs and its log line is written.
TEST_F(TaskerUserProgram, ASavedScheduleRunsAtTheNextMinuteAndIsLogged)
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
    NotifyStop(kUserSchedule);
    EXPECT_EQ(executive.Wait(10000), 0u);
}

TEST_F(TaskerProgram, OneExecutivePerModeAndBothModesSideBySide)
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
        CProgram second;
        ASSERT_TRUE(second.Start(Tasker(), s.arguments));
        ForeignBox box = WaitForBoxOf(second.Id(), 15000);
        ASSERT_NE(box.window, nullptr);
        EXPECT_EQ(box.caption, "Zub Scheduler");
        EXPECT_EQ(box.text, s.text);
        PressBoxButton(box, IDOK);
        EXPECT_EQ(second.Wait(10000), 1u);
    }

    // Each stop reaches both windows; only the executive of its mode ends,
    // and its mutex is free again.
    NotifyStop(kSystemSchedule);
    EXPECT_EQ(system.Wait(10000), 0u);
    EXPECT_FALSE(MutexExists(kSystemMutexName));
    EXPECT_TRUE(user.IsRunning());
    EXPECT_TRUE(MutexExists(kUserMutexName));

    NotifyStop(kUserSchedule);
    EXPECT_EQ(user.Wait(10000), 0u);
    EXPECT_FALSE(MutexExists(kUserMutexName));
}

TEST_F(TaskerProgram, APausedScheduleStaysPausedAfterARestart)
{
    CProgram first;
    StartExecutive(first, "", kUserMutexName);
    NotifyActivate(1);
    EXPECT_TRUE(WaitFor(
        [] {
            return GetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", kNoValue) == 0;
        },
        10000));
    NotifyStop(kUserSchedule);
    EXPECT_EQ(first.Wait(10000), 0u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", kNoValue), 0u);

    CProgram second;
    StartExecutive(second, "", kUserMutexName);
    Sleep(3000);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", kNoValue), 0u);
    NotifyStop(kUserSchedule);
    EXPECT_EQ(second.Wait(10000), 0u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", kNoValue), 0u);
}

TEST_F(TaskerProgram, TheSystemScheduleIgnoresActivate)
{
    CProgram system;
    StartExecutive(system, "/S", kSystemMutexName);
    NotifyActivate(1);
    Sleep(2000);
    EXPECT_EQ(GetDwordValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "Active", kNoValue), 1u);
    NotifyStop(kSystemSchedule);
    EXPECT_EQ(system.Wait(10000), 0u);
    EXPECT_EQ(GetDwordValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "Active", kNoValue), 1u);
}

TEST_F(TaskerProgram, TheSystemScheduleWithoutAScheduleFileDoesNotStart)
{
    DeleteValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "DAT");
    CProgram system;
    ASSERT_TRUE(system.Start(Tasker(), "/s"));
    ForeignBox box = WaitForBoxOf(system.Id(), 15000);
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, "Zub Scheduler : Error");
    EXPECT_EQ(box.text, "There is no registered System Schedule.");
    PressBoxButton(box, IDOK);
    EXPECT_EQ(system.Wait(10000), 1u);
    EXPECT_FALSE(MutexExists(kSystemMutexName));
}

// A copy of the executive in a folder with blanks in its name, with or
// without the Terminal beside it.
TEST_F(TaskerProgram, AFirstStartOpensTheTerminalBesideTheExecutive)
{
    DeleteValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT");
    std::string copy = m_folder->File("tasker.exe");
    ASSERT_TRUE(CopyFileA(Tasker().c_str(), copy.c_str(), FALSE));

    {
        CProgram noTerminal;
        ASSERT_TRUE(noTerminal.Start(copy, ""));
        ForeignBox box = WaitForBoxOf(noTerminal.Id(), 15000);
        ASSERT_NE(box.window, nullptr);
        EXPECT_EQ(box.caption, "Zub Scheduler : Error");
        EXPECT_EQ(box.text, "Unable to run Zub Terminal.\nSchedule file not found, so quitting.");
        PressBoxButton(box, IDOK);
        EXPECT_EQ(noTerminal.Wait(10000), 1u);
    }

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
