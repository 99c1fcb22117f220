// The calls through which a shut-down task acts on computers. A test replaces
// them as a whole so that nothing is ever turned off for real.
#pragma once

#include <windows.h>

struct ShutdownCalls {
    // Enables a privilege in the process token; non-zero on success.
    BOOL (*EnablePrivilege)(const char* privilegeName);
    // "ExitWindowsEx" with the given flags.
    BOOL (*ExitSession)(UINT flags);
    // "InitiateSystemShutdownA" for the named computer.
    BOOL (*ShutdownComputer)(const char* computer, const char* notice, DWORD timeoutSeconds,
                             BOOL forceAppsClosed, BOOL restart);
    // Blocks the calling thread for the given time.
    void (*Wait)(DWORD milliseconds);
};

// The calls in force: the system's own unless a test replaced them.
[[nodiscard]] const ShutdownCalls& CurrentShutdownCalls();

// Replaces the calls (tests only); returns the previous ones.
ShutdownCalls SetShutdownCalls(const ShutdownCalls& calls);
