// Start, Stop and Active of the main window against the real executives: a
// copy of tasker.exe in a folder with blanks, and taskernt.exe as the service
// "Zub Scheduler" of the prefix's service control manager.
#include "FrameTestSupport.h"

#include "Notify.h"
#include "ProgramRunner.h"
#include "ServiceControl.h"
#include "TerminalRes.h"
#include "TestProcesses.h"
#include "TestTasks.h"
#include "ZubMessages.h"

namespace {

constexpr DWORD kNoValue = 0xDEAD;
constexpr DWORD kStateWaitMs = 30000;

// The user executive runs: it holds its mutex and shows its window.
bool UserExecutiveRuns()
{
    return MutexExists(kUserMutexName) && FindWindowA(kZubWindowClass, kZubWindowTitle);
}

// The program file of the process that owns the executive's window.
std::string ExecutiveImage()
{
    HWND window = FindWindowA(kZubWindowClass, kZubWindowTitle);
    if (window == nullptr)
        return std::string();
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr)
        return std::string();
    char path[MAX_PATH] = "";
    DWORD size = sizeof(path);
    QueryFullProcessImageNameA(process, 0, path, &size);
    CloseHandle(process);
    return path;
}

DWORD ServiceState()
{
    ServiceConfigBlock config;
    DWORD state = 0;
    return QueryServiceState(kSystemServiceName, config, state) == 0 ? state : 0;
}

class ExecutiveControlTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_userKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kSchedulerKeyPath);
        m_systemKey = std::make_unique<CKeyKeeper>(HKEY_LOCAL_MACHINE, kSchedulerKeyPath);
        SetConfirmFlags({1, 1, 0, 0, 1, 1, 1, 1});
        ASSERT_TRUE(WriteSchedule(m_settings.UserDAT, {}));
        RegDeleteTreeA(HKEY_CURRENT_USER, kSchedulerKeyPath);
        SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", 1);
        SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "NoIcon", 1);
        SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT", m_settings.UserDAT);
        ASSERT_FALSE(MutexExists(kUserMutexName));
    }

    void TearDown() override
    {
        NotifyStop(kUserSchedule);
        WaitFor([] { return !MutexExists(kUserMutexName); }, 15000);
        RemoveService();
        FrameTest::TearDown();
        m_systemKey.reset();
        m_userKey.reset();
    }

    void RemoveService()
    {
        SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        if (manager == nullptr)
            return;
        if (SC_HANDLE service = OpenServiceA(manager, kSystemServiceName, SERVICE_ALL_ACCESS)) {
            SERVICE_STATUS status;
            ControlService(service, SERVICE_CONTROL_STOP, &status);
            WaitFor([] { return ServiceState() == SERVICE_STOPPED || ServiceState() == 0; },
                    kStateWaitMs);
            CloseServiceHandle(service);
            RunTaskernt("/u");
        }
        CloseServiceHandle(manager);
    }

    std::unique_ptr<CKeyKeeper> m_userKey;
    std::unique_ptr<CKeyKeeper> m_systemKey;
};

// The executive beside the Terminal in a folder with blanks is the one that
// starts; Stop ends it by its window message, and a second Stop finds none.
// Active flips the value and the executive follows at once: it writes its own
// state when it ends, over a value changed behind its back meanwhile.
TEST_F(ExecutiveControlTest, TheUserExecutiveStartsStopsAndFollowsActive)
{
    const std::string folder = File("Zub Scheduler copy\\");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string tasker = folder + "tasker.exe";
    ASSERT_TRUE(CopyFileA((TestProgramFolder() + "tasker.exe").c_str(), tasker.c_str(), FALSE));
    m_programPath = folder + "zub.exe";
    Open();

    // Started active, then started paused: each time Active flips the value,
    // and the executive's own state wins over a value changed behind its back.
    struct Round {
        DWORD flipped;
        DWORD behindItsBack;
    };
    for (const Round& round : {Round{0, 1}, Round{1, 0}}) {
        SCOPED_TRACE(round.flipped);
        ASSERT_TRUE(WaitForMidMinute());
        RunCommand(Frame(), ID_SCHEDULER_START);
        ASSERT_TRUE(WaitFor(UserExecutiveRuns, 15000));
        // Its start-up tick has read the settings before "Active" changes.
        Sleep(3000);
        EXPECT_EQ(lstrcmpiA(ExecutiveImage().c_str(), tasker.c_str()), 0) << ExecutiveImage();

        RunCommand(Frame(), ID_SCHEDULER_ACTIVE);
        EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", kNoValue),
                  round.flipped);
        Sleep(1000);
        SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", round.behindItsBack);
        RunCommand(Frame(), ID_SCHEDULER_STOP);
        ASSERT_TRUE(WaitFor([] { return !MutexExists(kUserMutexName); }, 15000));
        EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", kNoValue),
                  round.flipped);
    }

    AnsweredBox notRunning;
    RunCommand(Frame(), ID_SCHEDULER_STOP,
               {AnswerDialog("Error", IDOK, notRunning, false, "user-not-running")});
    EXPECT_EQ(notRunning.text, "Unable to stop the User Scheduler.\t\t \nIt is not running.\t\t");
}

// The questions of Start and Stop: "No" does nothing.
TEST_F(ExecutiveControlTest, NoToTheQuestionsStartsAndStopsNothing)
{
    SetConfirmFlags({1, 1, 1, 1, 1, 1, 1, 1});
    m_programPath = TestProgramFolder() + "zub.exe";
    Open();
    AnsweredBox start;
    RunCommand(Frame(), ID_SCHEDULER_START,
               {AnswerDialog("Warning", IDNO, start, false, "ask-start")});
    EXPECT_EQ(start.text, "Do you want to start the User Scheduler ?");
    Sleep(3000);
    EXPECT_FALSE(MutexExists(kUserMutexName));

    CProgram executive;
    ASSERT_TRUE(executive.Start(TestProgramFolder() + "tasker.exe", ""));
    ASSERT_TRUE(WaitFor([] { return MutexExists(kUserMutexName); }, 15000));
    AnsweredBox stop;
    RunCommand(Frame(), ID_SCHEDULER_STOP, {AnswerDialog("Warning", IDNO, stop)});
    EXPECT_EQ(stop.text, "Do you want to stop the User Scheduler ?");
    Sleep(2000);
    EXPECT_TRUE(executive.IsRunning());
}

// The System Schedule is the service: Start and Stop go through the service
// control manager, a second Stop reports the manager's error, and without a
// registered service Start shows the system's text of 1060.
TEST_F(ExecutiveControlTest, TheSystemExecutiveIsTheService)
{
    RemoveService();
    const std::string system = File("System.zsf");
    ASSERT_TRUE(WriteSchedule(system, {}));
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kSchedulerKeyPath);
    SetDwordValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "Active", 1);
    SetStringValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "DAT", system);
    CopyText(m_settings.SystemDAT, sizeof(m_settings.SystemDAT), system.c_str());
    m_settings.ActiveSched = 1;
    Open();

    AnsweredBox missing;
    RunCommand(Frame(), ID_SCHEDULER_START,
               {AnswerDialog("Error", IDOK, missing, false, "service-missing")});
    EXPECT_EQ(missing.text, "Unable to start the System Scheduler.\t\t \n" +
                                ErrorText(ERROR_SERVICE_DOES_NOT_EXIST) + "\t\t");

    ASSERT_EQ(RunTaskernt("/r"), 1u);
    RunCommand(Frame(), ID_SCHEDULER_START);
    EXPECT_TRUE(WaitFor([] { return ServiceState() == SERVICE_RUNNING; }, kStateWaitMs));
    RunCommand(Frame(), ID_SCHEDULER_STOP);
    EXPECT_TRUE(WaitFor([] { return ServiceState() == SERVICE_STOPPED; }, kStateWaitMs));

    AnsweredBox second;
    RunCommand(Frame(), ID_SCHEDULER_STOP, {AnswerDialog("Error", IDOK, second)});
    EXPECT_EQ(second.text, "Unable to stop the System Scheduler.\t\t \n" +
                               ErrorText(ERROR_SERVICE_NOT_ACTIVE) + "\t\t");

    // Active of the System Schedule is the registry value alone.
    RunCommand(Frame(), ID_SCHEDULER_ACTIVE);
    EXPECT_EQ(GetDwordValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "Active", kNoValue), 0u);
    RunCommand(Frame(), ID_SCHEDULER_ACTIVE);
    EXPECT_EQ(GetDwordValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "Active", kNoValue), 1u);
}

}  // namespace
