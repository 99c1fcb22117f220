// The single-instance test of the executives and the Terminal.
#pragma once

#include <windows.h>

// Creates the named mutex and learns in the same call whether it existed, so
// two programs starting at once cannot both pass the test. Returns the new
// mutex (the caller keeps it for its whole run), or nullptr when another
// instance holds one (alreadyRunning true) or it cannot be created
// (alreadyRunning false; error holds the system's code).
[[nodiscard]] HANDLE CreateSingleInstanceMutex(const char* name, BOOL initialOwner,
                                               bool& alreadyRunning, DWORD& error);
