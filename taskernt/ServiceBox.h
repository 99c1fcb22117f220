// Message boxes of the service that a stop or a pause must not wait for.
#pragma once

#include <windows.h>

using ServiceBoxProc = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Shows the box (no owner) on a thread of its own and waits until it is
// closed or until release is signalled. Returns the box's result, or 0 when
// the wait was released or no thread could be started. A released box stays
// on the screen until it is answered; its thread owns its copies of the texts.
int ShowReleasableBox(ServiceBoxProc box, const char* text, const char* caption, UINT type,
                      HANDLE release);
