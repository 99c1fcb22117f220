// A general Windows NT service: registration and removal, the control
// dispatcher, the control handler, status reports and the message loop of the
// service's own thread. The start-up, stop, pause and continue hooks are
// virtual; the system executive plugs its scheduler into them.
#pragma once

#include "ApplicationLog.h"

#include <windows.h>

// Ends a service stop or a registration that replaces a running service
// within a bound instead of waiting for ever.
constexpr DWORD kServiceStopWaitMs = 30000;

// The service-specific failure a start reports (ERROR_SERVICE_SPECIFIC_ERROR).
constexpr DWORD kServiceStartFailedExitCode = ERROR_SERVICE_SPECIFIC_ERROR;

class CNTService {
public:
    CNTService();
    virtual ~CNTService();
    CNTService(const CNTService&) = delete;
    CNTService& operator=(const CNTService&) = delete;

    void Setup(const char* serviceName);
    [[nodiscard]] int Install();
    [[nodiscard]] int Remove();
    void Run(const char* eventSourceName, DWORD eventId);
    void ServiceMain(DWORD argc, char** argv);
    void RunLoop();
    void Handler(DWORD control);
    void SetStatus(DWORD state);

    // Posts WM_QUIT to the loop thread: the message loop ends and the stop
    // hook runs.
    void PostStop();

    [[nodiscard]] int IsService() const { return m_isService; }
    void SetServiceFlag(int isService) { m_isService = isService; }
    [[nodiscard]] const char* GetServiceName() const { return m_serviceName; }
    [[nodiscard]] SERVICE_STATUS GetStatus() const;
    [[nodiscard]] DWORD GetExitCode() const { return m_status.dwWin32ExitCode; }
    [[nodiscard]] DWORD GetLoopThreadId() const { return m_loopThreadId; }
    ApplicationLog& EventLog() { return m_eventLog; }

protected:
    virtual HRESULT OnInit();
    virtual void OnStop();
    virtual void OnPause();
    virtual void OnContinue();

private:
    static void WINAPI ServiceMainEntry(DWORD argc, char** argv);
    static void WINAPI HandlerEntry(DWORD control);

    volatile LONG m_isService = 0;
    volatile DWORD m_loopThreadId = 0;
    char m_serviceName[256] = {};
    SERVICE_STATUS m_status = {};
    SERVICE_STATUS_HANDLE m_statusHandle = nullptr;
    ApplicationLog m_eventLog;
    CRITICAL_SECTION m_statusLock;
};

// The one service object of the program, owned for its whole run; the
// console functions and the static entry points reach it here.
CNTService* GetServiceInstance();
void SetServiceInstance(CNTService* service);

// A console line (printf format with one argument, followed by a line feed),
// printed only when the program does not run as a service.
void ConsoleMessage(const char* format, const char* argument);
void ConsoleMessageCode(const char* format, long argument);
// The system's text for a non-zero error code, printed through the format
// (one %s); nothing for code 0.
void ConsoleSystemError(DWORD code, const char* format);
BOOL WINAPI ConsoleCtrlHandler(DWORD event);
