// The service program under the prefix's real service control manager, with
// the System Schedule's settings in HKEY_LOCAL_MACHINE. Every test leaves the
// service deleted and nothing running.
#include "ApplicationLog.h"
#include "ProgramRunner.h"
#include "TaskRecord.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestRegistry.h"
#include "TestTasks.h"
#include "TextUtils.h"
#include "UniqueHandle.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kStateWaitMs = 30000;
// A tick comes at second 1 of every minute; a change is seen within this.
constexpr DWORD kTickWaitMs = 75000;

std::string SourceKey()
{
    return std::string(kEventSourceKeyBase) + kSystemServiceName;
}

void SetSchedulerDword(const char* name, DWORD value)
{
    ASSERT_EQ(SetDwordValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, name, value), ERROR_SUCCESS);
}

void SetSchedulerText(const char* name, const std::string& value)
{
    ASSERT_EQ(SetStringValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, name, value), ERROR_SUCCESS);
}

DWORD ReadActive()
{
    return GetDwordValue(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, "Active", 0xDEAD);
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = CreateUniqueFolder("zsv");
        ASSERT_FALSE(m_dir.empty());
        m_schedule = m_dir + "\\System.zsf";
        m_log = m_dir + "\\system.log";

        m_manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        ASSERT_NE(m_manager, nullptr);
        RemoveService();
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kSchedulerKeyPath);
        SetSchedulerDword("Active", 1);
    }

    void TearDown() override
    {
        m_service.Reset();
        RemoveService();
        if (m_manager != nullptr)
            CloseServiceHandle(m_manager);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kSchedulerKeyPath);
        RemoveFolderTree(m_dir);
    }

    // Removes the registration through the program, and makes sure the
    // service is gone even when that failed.
    void RemoveService()
    {
        SC_HANDLE service = OpenServiceA(m_manager, kSystemServiceName, SERVICE_ALL_ACCESS);
        if (service == nullptr)
            return;
        CloseServiceHandle(service);
        RunTaskernt("/u");
        service = OpenServiceA(m_manager, kSystemServiceName, SERVICE_ALL_ACCESS);
        if (service != nullptr) {
            SERVICE_STATUS status;
            ControlService(service, SERVICE_CONTROL_STOP, &status);
            WaitForState(service, SERVICE_STOPPED);
            DeleteService(service);
            CloseServiceHandle(service);
        }
    }

    void WriteSchedule(const std::vector<TaskRecord>& tasks)
    {
        ASSERT_TRUE(::WriteSchedule(m_schedule, tasks));
    }

    // A task due at every minute of every day, its record giving no priority
    // class.
    static TaskRecord EveryMinute(const char* name, const std::string& command)
    {
        TaskRecord task = EveryMinuteTask(name, command);
        task.ProcPriority = 0;
        return task;
    }

    void Register()
    {
        ASSERT_EQ(RunTaskernt("/r"), 1u);
    }

    // Registers the service and opens it as m_service.
    void RegisterAndOpen()
    {
        Register();
        m_service.Reset(OpenZub());
        ASSERT_TRUE(m_service);
    }

    // Writes the tasks as the System Schedule, registers it ("DAT") and the
    // service, and opens the service.
    void RegisterWithSchedule(const std::vector<TaskRecord>& tasks)
    {
        WriteSchedule(tasks);
        SetSchedulerText("DAT", m_schedule);
        RegisterAndOpen();
    }

    // Every task's line goes to the log file.
    static void LogToFile(const std::string& log)
    {
        SetSchedulerText("LOG", log);
        SetSchedulerDword("LogF", 1);
    }

    SC_HANDLE OpenZub()
    {
        return OpenServiceA(m_manager, kSystemServiceName, SERVICE_ALL_ACCESS);
    }

    static SERVICE_STATUS Status(SC_HANDLE service)
    {
        SERVICE_STATUS status = {};
        QueryServiceStatus(service, &status);
        return status;
    }

    static bool WaitForState(SC_HANDLE service, DWORD state, DWORD timeoutMs = kStateWaitMs)
    {
        return WaitFor([&] { return Status(service).dwCurrentState == state; }, timeoutMs);
    }

    void StartRunning(SC_HANDLE service)
    {
        ASSERT_TRUE(StartServiceA(service, 0, nullptr)) << GetLastError();
        ASSERT_TRUE(WaitForState(service, SERVICE_RUNNING))
            << "state " << Status(service).dwCurrentState;
    }

    void Control(SC_HANDLE service, DWORD control)
    {
        SERVICE_STATUS status = {};
        ASSERT_TRUE(ControlService(service, control, &status)) << GetLastError();
    }

    void StopAndWait(DWORD timeoutMs = kStateWaitMs)
    {
        Control(m_service.Get(), SERVICE_CONTROL_STOP);
        EXPECT_TRUE(WaitForState(m_service.Get(), SERVICE_STOPPED, timeoutMs));
    }

    std::string m_dir;
    std::string m_schedule;
    std::string m_log;
    SC_HANDLE m_manager = nullptr;
    UniqueServiceHandle m_service;
};

TEST_F(ServiceTest, RegisterAndUnregisterTheServiceAndItsEventSource)
{
    std::string output;
    ASSERT_EQ(RunTaskernt("/r", &output), 1u) << output;

    SC_HANDLE service = OpenZub();
    ASSERT_NE(service, nullptr);
    std::vector<BYTE> buffer(8192);
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer.data());
    DWORD needed = 0;
    ASSERT_TRUE(QueryServiceConfigA(service, config, static_cast<DWORD>(buffer.size()), &needed));
    EXPECT_EQ(config->dwServiceType,
              static_cast<DWORD>(SERVICE_WIN32_OWN_PROCESS | SERVICE_INTERACTIVE_PROCESS));
    EXPECT_EQ(config->dwStartType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(config->dwErrorControl, static_cast<DWORD>(SERVICE_ERROR_NORMAL));
    EXPECT_STREQ(config->lpBinaryPathName, ("\"" + TaskerntPath() + "\"").c_str());
    EXPECT_STREQ(config->lpServiceStartName, "LocalSystem");
    EXPECT_STREQ(config->lpDisplayName, kSystemServiceName);
    EXPECT_EQ(Status(service).dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    CloseServiceHandle(service);

    // The event source names the program itself as its message file.
    char file[MAX_PATH * 2] = {};
    DWORD size = sizeof(file);
    DWORD type = 0;
    ASSERT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, SourceKey().c_str(), "EventMessageFile",
                           RRF_RT_ANY | RRF_NOEXPAND, &type, file, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_STREQ(file, TaskerntPath().c_str());
    DWORD types = 0;
    size = sizeof(types);
    ASSERT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, SourceKey().c_str(), "TypesSupported",
                           RRF_RT_REG_DWORD, nullptr, &types, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(types, 7u);

    EXPECT_EQ(RunTaskernt("/u", &output), 1u) << output;
    EXPECT_EQ(OpenZub(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, SourceKey()));

    // Removing what is not registered fails and says why.
    EXPECT_EQ(RunTaskernt("-U", &output), 0u);
    EXPECT_NE(output.find("OpenService: "), std::string::npos) << output;
}

TEST_F(ServiceTest, StartPauseContinueAndStopFollowActive)
{
    RegisterWithSchedule({});
    SC_HANDLE service = m_service.Get();
    StartRunning(service);
    EXPECT_EQ(Status(service).dwControlsAccepted,
              static_cast<DWORD>(SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE));

    Control(service, SERVICE_CONTROL_PAUSE);
    ASSERT_TRUE(WaitForState(service, SERVICE_PAUSED));
    EXPECT_EQ(ReadActive(), 0u);

    Control(service, SERVICE_CONTROL_CONTINUE);
    ASSERT_TRUE(WaitForState(service, SERVICE_RUNNING));
    EXPECT_EQ(ReadActive(), 1u);

    Control(service, SERVICE_CONTROL_PAUSE);
    ASSERT_TRUE(WaitForState(service, SERVICE_PAUSED));
    Control(service, SERVICE_CONTROL_STOP);
    ASSERT_TRUE(WaitForState(service, SERVICE_STOPPED));
    SERVICE_STATUS status = Status(service);
    EXPECT_EQ(status.dwWin32ExitCode, 0u);
    // A schedule paused through the service stays paused.
    EXPECT_EQ(ReadActive(), 0u);
}

// The way back (Active 1 continues the service) is shown in process on the
// engine's clock, so this test waits for one real tick only.
TEST_F(ServiceTest, ActiveWrittenInTheRegistryPausesTheServiceAtTheNextTick)
{
    RegisterWithSchedule({});
    StartRunning(m_service.Get());

    SetSchedulerDword("Active", 0);
    EXPECT_TRUE(WaitForState(m_service.Get(), SERVICE_PAUSED, kTickWaitMs));
    StopAndWait();
}

TEST_F(ServiceTest, StartFailsWithoutARegisteredSystemSchedule)
{
    RegisterAndOpen();
    // Without "DAT" the start-up hook fails and the service ends at once.
    StartServiceA(m_service.Get(), 0, nullptr);
    ASSERT_TRUE(WaitForState(m_service.Get(), SERVICE_STOPPED));
    SERVICE_STATUS status = Status(m_service.Get());
    EXPECT_EQ(status.dwWin32ExitCode, 1066u);
    EXPECT_EQ(status.dwServiceSpecificExitCode, 0x80004005u);

    // On the console the program ends with the same code.
    EXPECT_EQ(RunTaskernt("/d"), 1066u);
}

// Started in the middle of a minute, the service runs its start-up tick at
// once, so the test need not wait for the next minute (the tick of that
// minute would run the task as well, within the wait).
TEST_F(ServiceTest, ATaskRunsAndItsLogLineIsWritten)
{
    std::string marker = m_dir + "\\marker.txt";
    LogToFile(m_log);
    RegisterWithSchedule({EveryMinute("Marker task", "cmd.exe /c echo ran>\"" + marker + "\"")});
    ASSERT_TRUE(WaitForMidMinute());
    StartRunning(m_service.Get());

    // The sender writes the task's line within a cycle of about 20 seconds.
    std::string log;
    WaitFor(
        [&] {
            log = ReadWholeFile(m_log);
            return log.find("Executed scheduled task") != std::string::npos && PathExists(marker);
        },
        150000);
    EXPECT_NE(log.find("Executed scheduled task \"Marker task\""), std::string::npos) << log;
    EXPECT_NE(GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES);
    StopAndWait();
}

// A stop a moment after a task ran: the task's line reaches the log although
// the sender's cycle had not come round yet. A shut-down task whose keyword
// is none of the four (a damaged record) fails with an error line, and this
// prefix, which it would have powered off, lives on.
TEST_F(ServiceTest, AStopRightAfterATaskRanKeepsItsLogLines)
{
    std::string marker = m_dir + "\\marker.txt";
    TaskRecord damaged = EveryMinute("Time for a break", "");
    damaged.Type = TaskShutDown;
    CopyText(damaged.Command, sizeof damaged.Command, "Time for a break");
    LogToFile(m_log);
    RegisterWithSchedule(
        {EveryMinute("Marker task", "cmd.exe /c echo ran>\"" + marker + "\""), damaged});
    StartRunning(m_service.Get());

    WaitFor([&] { return PathExists(marker); }, kTickWaitMs + 15000);
    ASSERT_NE(GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES);
    // The sender's cycle comes about every 20 seconds; a stop a second after
    // the run nearly always comes before the cycle that would write the line.
    Sleep(1000);
    StopAndWait(60000);

    std::string log = ReadWholeFile(m_log);
    EXPECT_NE(log.find("Executed scheduled task \"Marker task\""), std::string::npos) << log;
    EXPECT_NE(log.find("Error executing the task \"Time for a break\""), std::string::npos)
        << log;
}

// Outside the control manager the program runs the schedule on the console:
// with "/d" at once, without a switch after the dispatcher has refused it.
// Each run starts mid-minute on a schedule whose task never ran, so its
// start-up tick runs the task; each has a marker of its own, as the task of
// the run before may still be writing its one.
TEST_F(ServiceTest, ConsoleRunRunsTheSchedule)
{
    SetSchedulerText("DAT", m_schedule);
    const char* const cases[] = {"/d", ""};
    int run = 0;
    for (const char* arguments : cases) {
        SCOPED_TRACE(arguments);
        const std::string marker = m_dir + "\\marker " + std::to_string(++run) + ".txt";
        WriteSchedule({EveryMinute("Marker task", "cmd.exe /c echo ran>\"" + marker + "\"")});
        ASSERT_EQ(GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES);
        std::string command = "\"" + TaskerntPath() + "\"";
        if (arguments[0] != '\0')
            command += std::string(" ") + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(WaitForMidMinute());
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE,
                                   CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
            << GetLastError();

        // A task of the schedule runs at its minute.
        WaitFor([&] { return PathExists(marker); }, kTickWaitMs + 15000);
        EXPECT_NE(GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, 5000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        DeleteFileA(marker.c_str());
    }
}

TEST_F(ServiceTest, SecondInstanceEndsAndRegisteringAgainReplacesTheRunningService)
{
    RegisterWithSchedule({});
    StartRunning(m_service.Get());

    // A console run beside the service finds its mutex and ends.
    EXPECT_EQ(RunTaskernt("/d"), 1066u);
    EXPECT_EQ(Status(m_service.Get()).dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
    m_service.Reset();

    // Registering over the running service waits for it to stop, then
    // creates it again.
    std::string output;
    EXPECT_EQ(RunTaskernt("/r", &output), 1u) << output;
    m_service.Reset(OpenZub());
    ASSERT_TRUE(m_service);
    EXPECT_EQ(Status(m_service.Get()).dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    // And it starts again from the new registration.
    StartRunning(m_service.Get());
    StopAndWait();
}

}  // namespace
