// How the property page starts a product's command. A test replaces it so
// that it records the command line instead.
#pragma once

#include <windows.h>

using PageCommandStarter = BOOL (*)(const char* commandLine);

// Starts the command line as a new process (no inherited handles, the
// caller's environment and folder) and closes its handles; TRUE when it
// started.
BOOL StartPageCommand(const char* commandLine);

// Replaces the starter (tests only); returns the previous one.
PageCommandStarter SetPageCommandStarter(PageCommandStarter starter);
