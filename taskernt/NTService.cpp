#include "NTService.h"
#include "CallbackGuard.h"

#include "ScopeGuard.h"
#include "UniqueHandle.h"
#include "TextUtils.h"

#include <cstdio>
#include <cstring>

namespace {

CNTService* g_service = nullptr;

// How long a pending state may last before the control manager gives up on
// the service; the checkpoint advances with every report meanwhile.
constexpr DWORD kPendingWaitHintMs = 30000;
// A stop writes the queue out and sends its last mails within a bound of its
// own, after the tick and the sender thread have ended.
constexpr DWORD kStopWaitHintMs = 60000;
constexpr DWORD kPollIntervalMs = 250;

bool IsPending(DWORD state)
{
    return state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING ||
           state == SERVICE_PAUSE_PENDING || state == SERVICE_CONTINUE_PENDING;
}

// Asks a registered service to stop and waits, within a bound, until the
// control manager reports it stopped. A service that is still starting cannot
// take the request yet, so the request is repeated while waiting. True when
// it stopped.
bool StopServiceAndWait(SC_HANDLE service, DWORD boundMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        SERVICE_STATUS status = {};
        if (!QueryServiceStatus(service, &status))
            return false;
        if (status.dwCurrentState == SERVICE_STOPPED)
            return true;
        if (status.dwCurrentState != SERVICE_STOP_PENDING) {
            SERVICE_STATUS ignored = {};
            ControlService(service, SERVICE_CONTROL_STOP, &ignored);
        }
        if (GetTickCount() - start >= boundMs)
            return false;
        Sleep(kPollIntervalMs);
    }
}

// The service control manager, opened for all access; a failure is told on
// the console.
UniqueServiceHandle OpenManager()
{
    UniqueServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager)
        ConsoleSystemError(GetLastError(), "OpenSCManager: %s");
    return manager;
}

// The registered service, opened to be stopped and deleted; null when there
// is none.
UniqueServiceHandle OpenForRemoval(const UniqueServiceHandle& manager, const char* name)
{
    return UniqueServiceHandle(
        OpenServiceA(manager.Get(), name, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
}

}  // namespace

CNTService* GetServiceInstance()
{
    return g_service;
}

void SetServiceInstance(CNTService* service)
{
    g_service = service;
}

CNTService::CNTService()
{
    InitializeCriticalSection(&m_statusLock);
}

CNTService::~CNTService()
{
    m_eventLog.Close();
    DeleteCriticalSection(&m_statusLock);
}

// Keeps the name and prepares the status record of an own-process service
// that takes stop, pause and continue; the program counts as a service until
// a command or the dispatcher says otherwise.
void CNTService::Setup(const char* serviceName)
{
    CopyText(m_serviceName, sizeof(m_serviceName), serviceName);
    m_isService = 1;
    CriticalSectionLock guard(m_statusLock);
    m_status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    m_status.dwCurrentState = SERVICE_STOPPED;
    m_status.dwControlsAccepted = SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE;
    m_status.dwWin32ExitCode = 0;
    m_status.dwServiceSpecificExitCode = 0;
    m_status.dwCheckPoint = 0;
    m_status.dwWaitHint = 0;
    m_statusHandle = nullptr;
}

SERVICE_STATUS CNTService::GetStatus() const
{
    CriticalSectionLock guard(const_cast<CRITICAL_SECTION&>(m_statusLock));
    return m_status;
}

// Registers the service: an automatic, interactive own-process service under
// the local system account, started through this program's quoted full path.
// A registration already there is stopped (waiting, within a bound, until it
// has stopped) and deleted first. 1 on success, 0 on failure.
int CNTService::Install()
{
    m_isService = 0;
    UniqueServiceHandle manager = OpenManager();
    if (!manager)
        return 0;

    {
        UniqueServiceHandle old = OpenForRemoval(manager, m_serviceName);
        if (old) {
            StopServiceAndWait(old.Get(), kServiceStopWaitMs);
            DeleteService(old.Get());
        }
    }

    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    if (length == 0 || length >= sizeof(path))
        return 0;
    char quoted[MAX_PATH + 3];
    std::snprintf(quoted, sizeof(quoted), "\"%s\"", path);

    // A deleted service stays until its last handle is closed and its process
    // has ended; creating it again before then fails with "marked for
    // deletion", so that answer is retried within the bound.
    DWORD start = GetTickCount();
    for (;;) {
        SC_HANDLE created = CreateServiceA(
            manager.Get(), m_serviceName, m_serviceName, SERVICE_ALL_ACCESS,
            SERVICE_WIN32_OWN_PROCESS | SERVICE_INTERACTIVE_PROCESS, SERVICE_AUTO_START,
            SERVICE_ERROR_NORMAL, quoted, nullptr, nullptr, nullptr, nullptr, nullptr);
        DWORD error = GetLastError();
        if (created != nullptr) {
            CloseServiceHandle(created);
            return 1;
        }
        if (error != ERROR_SERVICE_MARKED_FOR_DELETE || GetTickCount() - start >= kServiceStopWaitMs) {
            ConsoleSystemError(error, "CreateService: %s");
            return 0;
        }
        Sleep(kPollIntervalMs);
    }
}

// Stops the service (waiting, within a bound, until it has stopped, so its
// program file is free afterwards) and deletes it. 1 on success, 0 on
// failure.
int CNTService::Remove()
{
    m_isService = 0;
    UniqueServiceHandle manager = OpenManager();
    if (!manager)
        return 0;
    UniqueServiceHandle service = OpenForRemoval(manager, m_serviceName);
    if (!service) {
        ConsoleSystemError(GetLastError(), "OpenService: %s");
        return 0;
    }
    StopServiceAndWait(service.Get(), kServiceStopWaitMs);
    if (!DeleteService(service.Get())) {
        ConsoleSystemError(GetLastError(), "DeleteService: %s");
        return 0;
    }
    return 1;
}

// Opens the event log, then runs under the service control manager; when the
// manager refuses the dispatcher (the program was started from a prompt),
// the same work runs on the console.
void CNTService::Run(const char* eventSourceName, DWORD eventId)
{
    if (!m_eventLog.Open(eventSourceName, eventId))
        ConsoleMessageCode("ApplicationLog failure, code = %d", static_cast<long>(GetLastError()));

    if (m_isService) {
        SERVICE_TABLE_ENTRYA table[] = {
            {m_serviceName, ServiceMainEntry},
            {nullptr, nullptr},
        };
        if (!StartServiceCtrlDispatcherA(table))
            m_isService = 0;
    }
    if (!m_isService)
        RunLoop();
}

// The service's main function, on a thread of the control manager.
void CNTService::ServiceMain(DWORD /*argc*/, char** /*argv*/)
{
    {
        CriticalSectionLock guard(m_statusLock);
        m_status.dwCurrentState = SERVICE_START_PENDING;
    }
    m_statusHandle = RegisterServiceCtrlHandlerA(m_serviceName, HandlerEntry);
    if (m_statusHandle == nullptr) {
        DWORD error = GetLastError();
        m_eventLog.Report(EVENTLOG_ERROR_TYPE,
                          "Service control handler failed to be installed, error code = %d",
                          static_cast<int>(error));
        return;
    }
    {
        CriticalSectionLock guard(m_statusLock);
        m_status.dwWin32ExitCode = 0;
        m_status.dwServiceSpecificExitCode = 0;
        m_status.dwCheckPoint = 0;
        m_status.dwWaitHint = 0;
    }
    SetStatus(SERVICE_START_PENDING);
    RunLoop();
    SetStatus(SERVICE_STOPPED);
}

// Start-up hook, message loop of this thread until WM_QUIT, stop hook. A
// failed start-up leaves exit code 1066 with the hook's result as the
// service-specific code.
void CNTService::RunLoop()
{
    // The queue exists before the start-up hook runs, so a stop posted at
    // any time afterwards is not lost.
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    m_loopThreadId = GetCurrentThreadId();

    HRESULT result = OnInit();
    if (result < 0) {
        m_eventLog.Report(EVENTLOG_ERROR_TYPE, "Service startup failure: 0x%x",
                          static_cast<unsigned int>(result));
        if (m_isService)
            SetStatus(SERVICE_STOP_PENDING);
        CriticalSectionLock guard(m_statusLock);
        m_status.dwWin32ExitCode = kServiceStartFailedExitCode;
        m_status.dwServiceSpecificExitCode = static_cast<DWORD>(result);
        return;
    }

    if (m_isService)
        SetStatus(SERVICE_RUNNING);
    else
        SetConsoleCtrlHandler(ConsoleCtrlHandler, TRUE);

    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);

    if (m_isService)
        SetStatus(SERVICE_STOP_PENDING);
    else
        SetConsoleCtrlHandler(ConsoleCtrlHandler, FALSE);
    OnStop();
}

void CNTService::PostStop()
{
    DWORD thread = m_loopThreadId;
    if (thread != 0)
        PostThreadMessageA(thread, WM_QUIT, 0, 0);
}

// The control handler (on the dispatcher's thread, or on the scheduler's
// thread when "Active" changed). Does nothing when not running as a service.
void CNTService::Handler(DWORD control)
{
    if (!m_isService)
        return;
    switch (control) {
    case SERVICE_CONTROL_STOP:
        // The manager sees the stop under way before the loop is told.
        SetStatus(SERVICE_STOP_PENDING);
        PostStop();
        break;
    case SERVICE_CONTROL_PAUSE:
    case SERVICE_CONTROL_CONTINUE: {
        // A service on its way down is neither paused nor continued.
        DWORD state = GetStatus().dwCurrentState;
        if (state == SERVICE_STOP_PENDING || state == SERVICE_STOPPED)
            break;
        if (control == SERVICE_CONTROL_PAUSE) {
            SetStatus(SERVICE_PAUSE_PENDING);
            OnPause();
            SetStatus(SERVICE_PAUSED);
        } else {
            SetStatus(SERVICE_CONTINUE_PENDING);
            OnContinue();
            SetStatus(SERVICE_RUNNING);
        }
        break;
    }
    case SERVICE_CONTROL_INTERROGATE:
    case SERVICE_CONTROL_SHUTDOWN:
        break;
    default:
        m_eventLog.Report(EVENTLOG_INFORMATION_TYPE, "%s", "Bad service request.");
        break;
    }
}

// Stores the state and reports the whole status record. While a state is
// pending the checkpoint advances with each report and the wait hint tells
// the manager how long to wait; while the service starts or stops it takes
// no controls.
void CNTService::SetStatus(DWORD state)
{
    CriticalSectionLock guard(m_statusLock);
    m_status.dwCurrentState = state;
    if (IsPending(state)) {
        ++m_status.dwCheckPoint;
        m_status.dwWaitHint = state == SERVICE_STOP_PENDING ? kStopWaitHintMs : kPendingWaitHintMs;
    } else {
        m_status.dwCheckPoint = 0;
        m_status.dwWaitHint = 0;
    }
    if (state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING || state == SERVICE_STOPPED)
        m_status.dwControlsAccepted = 0;
    else
        m_status.dwControlsAccepted = SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE;
    if (m_isService && m_statusHandle != nullptr)
        SetServiceStatus(m_statusHandle, &m_status);
}

HRESULT CNTService::OnInit()
{
    return S_OK;
}

void CNTService::OnStop() {}

void CNTService::OnPause() {}

void CNTService::OnContinue() {}

// Entry points handed to the control manager: they forward to the program's
// one service object, and no exception leaves them.
void WINAPI CNTService::ServiceMainEntry(DWORD argc, char** argv)
{
    CNTService* service = g_service;
    if (service == nullptr)
        return;
    bool ran = GuardCallback("service main", false, [&] {
        service->ServiceMain(argc, argv);
        return true;
    });
    if (!ran)
        service->SetStatus(SERVICE_STOPPED);
}

void WINAPI CNTService::HandlerEntry(DWORD control)
{
    CNTService* service = g_service;
    if (service == nullptr)
        return;
    GuardCallback("service control handler", false, [&] {
        service->Handler(control);
        return true;
    });
}

namespace {

bool ConsoleOutputOn()
{
    return g_service == nullptr || !g_service->IsService();
}

}  // namespace

void ConsoleMessage(const char* format, const char* argument)
{
    if (!ConsoleOutputOn())
        return;
    std::printf(format, argument);
    std::printf("\n");
    std::fflush(stdout);
}

void ConsoleMessageCode(const char* format, long argument)
{
    if (!ConsoleOutputOn())
        return;
    std::printf(format, argument);
    std::printf("\n");
    std::fflush(stdout);
}

// The system's text of the error (neutral language), its line end removed.
void ConsoleSystemError(DWORD code, const char* format)
{
    if (code == 0)
        return;
    char text[1024] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof(text),
                             nullptr);
    if (n == 0)
        std::snprintf(text, sizeof(text), "(%lu) ???", static_cast<unsigned long>(code));
    size_t length = std::strlen(text);
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n'))
        text[--length] = '\0';
    ConsoleMessage(format, text);
}

// Any console event (Ctrl+C, Ctrl+Break, close, logoff, shutdown) ends the
// console run's message loop.
BOOL WINAPI ConsoleCtrlHandler(DWORD /*event*/)
{
    if (g_service != nullptr)
        g_service->PostStop();
    return TRUE;
}
