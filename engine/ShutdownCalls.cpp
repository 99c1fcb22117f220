#include "ShutdownCalls.h"

#include <cstring>

namespace {

// Enables the named privilege in the process token; fails when the token
// cannot be opened, the name is no privilege or the adjustment reports an
// error (including "not all assigned").
BOOL SystemEnablePrivilege(const char* privilegeName)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return FALSE;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    BOOL enabled = FALSE;
    if (LookupPrivilegeValueA(nullptr, privilegeName, &privileges.Privileges[0].Luid)) {
        SetLastError(ERROR_SUCCESS);
        BOOL adjusted = AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
        DWORD error = GetLastError();
        enabled = adjusted && error == ERROR_SUCCESS;
    }
    CloseHandle(token);
    return enabled;
}

// A planned shut-down of an unnamed kind: the task asked for it at its time.
BOOL SystemExitWindows(UINT flags)
{
    return ExitWindowsEx(flags, SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER |
                                    SHTDN_REASON_FLAG_PLANNED);
}

// The system's call takes writable texts; it gets copies.
BOOL SystemInitiateShutdown(const char* computer, const char* notice, DWORD timeoutSeconds,
                            BOOL forceAppsClosed, BOOL restart)
{
    char name[512];
    char message[256];
    std::strncpy(name, computer, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    std::strncpy(message, notice, sizeof message - 1);
    message[sizeof message - 1] = '\0';
    return InitiateSystemShutdownA(name, message, timeoutSeconds, forceAppsClosed, restart);
}

void SystemWait(DWORD milliseconds)
{
    Sleep(milliseconds);
}

ShutdownCalls g_calls = {&SystemEnablePrivilege, &SystemExitWindows, &SystemInitiateShutdown,
                         &SystemWait};

}  // namespace

const ShutdownCalls& CurrentShutdownCalls()
{
    return g_calls;
}

ShutdownCalls SetShutdownCalls(const ShutdownCalls& calls)
{
    ShutdownCalls previous = g_calls;
    g_calls = calls;
    return previous;
}

ShutdownCalls SystemShutdownCalls()
{
    return {&SystemEnablePrivilege, &SystemExitWindows, &SystemInitiateShutdown, &SystemWait};
}
