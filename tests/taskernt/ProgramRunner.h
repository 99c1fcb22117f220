// Runs the service program as a separate process and reads what it printed
// and its exit code (codes above 255 are read whole, as the shell cannot).
#pragma once

#include <windows.h>

#include <string>

// The service program beside the test program.
std::string TaskerntPath();

// Runs taskernt.exe with the arguments (appended to the quoted path) and
// waits up to timeoutMs. Returns the exit code; STILL_ACTIVE when it did not
// end in time (it is then terminated). output receives its standard output.
DWORD RunTaskernt(const std::string& arguments, std::string* output = nullptr,
                  DWORD timeoutMs = 60000);
