// The message boxes of the service: MessageBoxA, or a test's stand-in.
#pragma once

#include <windows.h>

using ServiceBoxProc = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
