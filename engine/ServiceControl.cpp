#include "ServiceControl.h"

#include "UniqueHandle.h"

namespace {

// The last error of a failed step; never 0, so a failure is never reported as
// success even when the system left no code.
DWORD FailureCode()
{
    DWORD code = GetLastError();
    return code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE;
}

// The service manager and one service, each opened with the access asked
// for; the manager's handle is kept for as long as the service's.
class COpenService {
public:
    [[nodiscard]] DWORD Open(const char* serviceName, DWORD managerAccess, DWORD serviceAccess)
    {
        SetLastError(ERROR_SUCCESS);
        m_manager.Reset(OpenSCManagerA(nullptr, nullptr, managerAccess));
        if (m_manager.Get() == nullptr)
            return FailureCode();
        SetLastError(ERROR_SUCCESS);
        m_service.Reset(OpenServiceA(m_manager.Get(), serviceName, serviceAccess));
        if (m_service.Get() == nullptr)
            return FailureCode();
        return ERROR_SUCCESS;
    }

    [[nodiscard]] SC_HANDLE Get() const { return m_service.Get(); }

private:
    UniqueServiceHandle m_manager;
    UniqueServiceHandle m_service;
};

// Opens the service with the access asked for and makes one call on it, a
// function of the service's handle that returns the call's BOOL: ERROR_SUCCESS,
// or the code of the step that failed.
template <typename Call>
DWORD CallOnService(const char* serviceName, DWORD managerAccess, DWORD serviceAccess, Call call)
{
    COpenService opened;
    const DWORD opening = opened.Open(serviceName, managerAccess, serviceAccess);
    if (opening != ERROR_SUCCESS)
        return opening;
    SetLastError(ERROR_SUCCESS);
    if (!call(opened.Get()))
        return FailureCode();
    return ERROR_SUCCESS;
}

}  // namespace

// The configuration's size is asked first; the block then holds the structure
// and the texts it points to.
DWORD QueryServiceState(const char* serviceName, ServiceConfigBlock& config, DWORD& state)
{
    config.reset();
    COpenService opened;
    const DWORD opening = opened.Open(serviceName, GENERIC_READ, GENERIC_READ);
    if (opening != ERROR_SUCCESS)
        return opening;
    const SC_HANDLE service = opened.Get();

    SetLastError(ERROR_SUCCESS);
    DWORD needed = 0;
    if (!QueryServiceConfigA(service, nullptr, 0, &needed)) {
        DWORD code = GetLastError();
        if (code != ERROR_INSUFFICIENT_BUFFER)
            return code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE;
    }
    ServiceConfigBlock block(static_cast<QUERY_SERVICE_CONFIGA*>(LocalAlloc(LPTR, needed)));
    if (!block)
        return ERROR_OUTOFMEMORY;
    SetLastError(ERROR_SUCCESS);
    if (!QueryServiceConfigA(service, block.get(), needed, &needed))
        return FailureCode();

    SetLastError(ERROR_SUCCESS);
    SERVICE_STATUS status = {};
    if (!QueryServiceStatus(service, &status))
        return FailureCode();
    state = status.dwCurrentState;
    config = std::move(block);
    return ERROR_SUCCESS;
}

DWORD SetServiceStartType(const char* serviceName, int automatic)
{
    const DWORD startType = automatic ? SERVICE_AUTO_START : SERVICE_DEMAND_START;
    return CallOnService(serviceName, GENERIC_WRITE, GENERIC_WRITE, [startType](SC_HANDLE service) {
        return ChangeServiceConfigA(service, SERVICE_NO_CHANGE, startType, SERVICE_NO_CHANGE,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    });
}

DWORD StartSystemService(const char* serviceName)
{
    return CallOnService(serviceName, SC_MANAGER_ALL_ACCESS, SERVICE_START,
                         [](SC_HANDLE service) { return StartServiceA(service, 0, nullptr); });
}

DWORD StopSystemService(const char* serviceName)
{
    return CallOnService(serviceName, SC_MANAGER_ALL_ACCESS, SERVICE_STOP, [](SC_HANDLE service) {
        SERVICE_STATUS status = {};
        return ControlService(service, SERVICE_CONTROL_STOP, &status);
    });
}
