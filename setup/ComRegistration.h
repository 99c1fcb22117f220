// Registering and unregistering an in-process COM server (the shell
// extensions) with the system's regsvr32.
#pragma once

#include <windows.h>

#include <string>

// RegisterComServer's result when regsvr32 could not be started (or the
// system folder is unknown).
constexpr DWORD kRegistrationNotStarted = 0xFFFFFFFF;

// Runs "<system folder>\regsvr32.exe" "<module>" /s (and /u when flag is 0)
// minimised and waits for it. 0 when regsvr32 reported success; otherwise
// what went wrong: regsvr32's own exit code (3 the module could not be
// loaded, 4 it lacks the entry point, 5 the entry point failed),
// kProgramStillRunning when it did not end within the wait, or
// kRegistrationNotStarted.
[[nodiscard]] DWORD RegisterComServer(const char* modulePath, int flag);

// The command line RegisterComServer runs; empty when the system folder is
// unknown.
[[nodiscard]] std::string ComRegistrationCommand(const char* modulePath, int flag);
