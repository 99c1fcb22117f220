/*
 * Keeps one interlocked count of the module's live objects and server locks, and finds the
 * module's own path for registration.
 */
#include "ComModule.h"

#include "ModuleInstance.h"

namespace {
LONG g_locks = 0;
}

void ModuleLock()
{
    ::InterlockedIncrement(&g_locks);
}

void ModuleUnlock()
{
    ::InterlockedDecrement(&g_locks);
}

LONG ModuleLockCount()
{
    // Exchanging 0 for 0 leaves the count as it is and serves as an atomic read.
    return ::InterlockedCompareExchange(&g_locks, 0, 0);
}

HRESULT RegisterModule(HRESULT (*registrar)(const char* path))
{
    char path[MAX_PATH] = "";
    DWORD length = ::GetModuleFileNameA(GetModuleInstance(), path, sizeof(path));
    if (length == 0 || length >= sizeof(path))
        return HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
    return registrar(path);
}
