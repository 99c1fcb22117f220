// Platform and security tests of the running process.
#pragma once

#include <windows.h>

// 1 when the platform is Windows NT (platform identifier 2), else 0.
[[nodiscard]] int IsWindowsNT();

// Enables the named privilege in the process token. 1 when the system reports
// no error (on other platforms than NT at once), 0 when the token cannot be
// opened, the name is no privilege, or the privilege is not held.
[[nodiscard]] int EnablePrivilege(const char* privilegeName);

// 1 when the groups of the process token contain the built-in Administrators
// group, else 0.
[[nodiscard]] int IsUserAdmin();

// On Windows 9x registers (1) or unregisters (0) the process as a service
// process; nothing where the system has no such call.
void SetServiceProcess(int registerProcess);
