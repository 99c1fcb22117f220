// The user executive's hidden window "Zub Window" of the class "ZubClass":
// it receives the Terminal's private messages, the tray icon's notifications
// and the tray menu's commands.
#pragma once

#include <windows.h>

class XUSRScheduler;

// Registers "ZubClass" with ExecutiveWndProc. 1 when the class is registered.
int RegisterExecutiveClass(HINSTANCE instance);

// Creates the hidden window for the scheduler (which it attaches to the
// window) and hides it. The window, or nullptr when it cannot be created.
HWND CreateHiddenWindow(HINSTANCE instance, XUSRScheduler* scheduler);

// The window procedure: every message goes on to the default window
// procedure after its handling, and that result is returned.
LRESULT CALLBACK ExecutiveWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The message loop's exit code after an exception ended a handler.
constexpr int kExceptionQuitCode = 1;
