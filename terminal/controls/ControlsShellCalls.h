// The calls through which the controls kit reaches outside the program: the
// help viewer, the shell's "open" and the internet shortcut object. A test
// replaces them as a whole, so that no browser or help viewer ever starts.
#pragma once

#include <windows.h>

struct ControlsShellCalls {
    // WinHelpA.
    BOOL (*WinHelp)(HWND window, const char* helpFile, UINT command, ULONG_PTR data);
    // ShellExecuteA; the result is above 32 on success.
    HINSTANCE (*ShellExecute)(HWND window, const char* verb, const char* file,
                              const char* parameters, const char* folder, int show);
    // Opens url with the shell's internet shortcut object ("open" verb,
    // parent as the window of any user interface); S_OK on success.
    HRESULT (*InvokeInternetShortcut)(HWND parent, const char* url);
};

// The calls in force: the system's own unless a test replaced them.
[[nodiscard]] const ControlsShellCalls& CurrentControlsShellCalls();

// Replaces the calls (tests only); returns the previous ones.
ControlsShellCalls SetControlsShellCalls(const ControlsShellCalls& calls);
