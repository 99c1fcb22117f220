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

}  // namespace

// The configuration's size is asked first; the block then holds the structure
// and the texts it points to.
DWORD QueryServiceState(const char* serviceName, ServiceConfigBlock& config, DWORD& state)
{
    config.reset();
    SetLastError(ERROR_SUCCESS);
    UniqueServiceHandle manager(OpenSCManagerA(nullptr, nullptr, GENERIC_READ));
    if (manager.Get() == nullptr)
        return FailureCode();
    SetLastError(ERROR_SUCCESS);
    UniqueServiceHandle service(OpenServiceA(manager.Get(), serviceName, GENERIC_READ));
    if (service.Get() == nullptr)
        return FailureCode();

    SetLastError(ERROR_SUCCESS);
    DWORD needed = 0;
    if (!QueryServiceConfigA(service.Get(), nullptr, 0, &needed)) {
        DWORD code = GetLastError();
        if (code != ERROR_INSUFFICIENT_BUFFER)
            return code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE;
    }
    ServiceConfigBlock block(static_cast<QUERY_SERVICE_CONFIGA*>(LocalAlloc(LPTR, needed)));
    if (!block)
        return ERROR_OUTOFMEMORY;
    SetLastError(ERROR_SUCCESS);
    if (!QueryServiceConfigA(service.Get(), block.get(), needed, &needed))
        return FailureCode();

    SetLastError(ERROR_SUCCESS);
    SERVICE_STATUS status = {};
    if (!QueryServiceStatus(service.Get(), &status))
        return FailureCode();
    state = status.dwCurrentState;
    config = std::move(block);
    return ERROR_SUCCESS;
}

DWORD SetServiceStartType(const char* serviceName, int automatic)
{
    SetLastError(ERROR_SUCCESS);
    UniqueServiceHandle manager(OpenSCManagerA(nullptr, nullptr, GENERIC_WRITE));
    if (manager.Get() == nullptr)
        return FailureCode();
    SetLastError(ERROR_SUCCESS);
    UniqueServiceHandle service(OpenServiceA(manager.Get(), serviceName, GENERIC_WRITE));
    if (service.Get() == nullptr)
        return FailureCode();
    SetLastError(ERROR_SUCCESS);
    DWORD startType = automatic ? SERVICE_AUTO_START : SERVICE_DEMAND_START;
    if (!ChangeServiceConfigA(service.Get(), SERVICE_NO_CHANGE, startType, SERVICE_NO_CHANGE,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        return FailureCode();
    return ERROR_SUCCESS;
}

DWORD StartSystemService(const char* serviceName)
{
    SetLastError(ERROR_SUCCESS);
    UniqueServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (manager.Get() == nullptr)
        return FailureCode();
    SetLastError(ERROR_SUCCESS);
    UniqueServiceHandle service(OpenServiceA(manager.Get(), serviceName, SERVICE_START));
    if (service.Get() == nullptr)
        return FailureCode();
    SetLastError(ERROR_SUCCESS);
    if (!StartServiceA(service.Get(), 0, nullptr))
        return FailureCode();
    return ERROR_SUCCESS;
}

DWORD StopSystemService(const char* serviceName)
{
    SetLastError(ERROR_SUCCESS);
    UniqueServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (manager.Get() == nullptr)
        return FailureCode();
    SetLastError(ERROR_SUCCESS);
    UniqueServiceHandle service(OpenServiceA(manager.Get(), serviceName, SERVICE_STOP));
    if (service.Get() == nullptr)
        return FailureCode();
    SetLastError(ERROR_SUCCESS);
    SERVICE_STATUS status = {};
    if (!ControlService(service.Get(), SERVICE_CONTROL_STOP, &status))
        return FailureCode();
    return ERROR_SUCCESS;
}
