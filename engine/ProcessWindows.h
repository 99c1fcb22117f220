// Asking a process's windows to close.
#pragma once

#include <windows.h>

// Posts WM_CLOSE to every top-level window owned by the process. Returns the
// number of windows it posted to.
int CloseProcessWindows(DWORD processId);
