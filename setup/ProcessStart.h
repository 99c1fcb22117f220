// Starting the programs that the installer, the uninstaller and the
// context-menu extension run: the installed executives, regsvr32 and the
// service program's registration switches.
#pragma once

#include <windows.h>

// RunProgramAndWait gives this exit code when the program did not end within
// its wait.
constexpr DWORD kProgramStillRunning = STILL_ACTIVE;

// Starts the command line as a new process (new console, separate virtual DOS
// machine, default error mode, no inherited handles, the caller's
// environment and folder, the show state in the start-up information) and
// does not wait for it. The handles are closed at once. 0 started, 1 failed.
[[nodiscard]] int RunProgram(const char* commandLine, int showState);

// The same with the show state combined with SW_SHOWMINIMIZED; waits up to
// 30 seconds for the process to end. 0 started (whether or not it ended in
// time), 1 failed. exitCode, when given, receives the program's exit code,
// kProgramStillRunning when it did not end in time, or the system's error
// when it could not start.
[[nodiscard]] int RunProgramAndWait(const char* commandLine, int showState,
                                    DWORD* exitCode = nullptr);
