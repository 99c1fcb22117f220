#include "SingleInstance.h"

// Opening first and creating afterwards would leave a gap in which a second
// instance passes the test; the last error of the creation itself tells.
HANDLE CreateSingleInstanceMutex(const char* name, BOOL initialOwner, bool& alreadyRunning,
                                 DWORD& error)
{
    HANDLE mutex = CreateMutexA(nullptr, initialOwner, name);
    error = GetLastError();
    alreadyRunning = false;
    if (mutex == nullptr)
        return nullptr;
    if (error == ERROR_ALREADY_EXISTS) {
        alreadyRunning = true;
        CloseHandle(mutex);
        return nullptr;
    }
    error = ERROR_SUCCESS;
    return mutex;
}
