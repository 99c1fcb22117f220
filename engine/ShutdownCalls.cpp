#include "ShutdownCalls.h"

#include "Privileges.h"
#include "TextUtils.h"

#include <utility>

namespace {

// Enabling a privilege is needed on Windows NT only; elsewhere it succeeds.
BOOL SystemEnablePrivilege(const char* privilegeName)
{
    return EnablePrivilege(privilegeName) != 0;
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
    CopyText(name, sizeof name, computer);
    CopyText(message, sizeof message, notice);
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
    return std::exchange(g_calls, calls);
}
