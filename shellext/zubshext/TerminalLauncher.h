// How the context-menu extension starts the Terminal. A test replaces it so
// that it records the command line instead.
#pragma once

#include <windows.h>

// Starts a command line with a show state; 0 started, 1 failed (RunProgram).
using TerminalLauncher = int (*)(const char* commandLine, int showState);

// Starts the command line through the launcher in force.
[[nodiscard]] int LaunchTerminal(const char* commandLine, int showState);

// Replaces the launcher (tests only); returns the previous one.
TerminalLauncher SetTerminalLauncher(TerminalLauncher launcher);
