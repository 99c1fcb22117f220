/*
 * Looks for a window that bears the program's title and, when there is one, flashes it and brings
 * it forward; the result tells the caller whether a running instance was found.
 */
#include "TerminalHandOver.h"

#include "ModuleInstance.h"
#include "TerminalRes.h"

bool HandOverToRunningTerminal()
{
    char title[128] = "";
    ::LoadStringA(GetModuleInstance(), IDR_MAINFRAME, title, sizeof(title));
    // This has to run before the process creates a window with the same title, or it would find
    // itself.
    HWND running = ::FindWindowA(nullptr, title);
    if (!running)
        return false;
    ::FlashWindow(running, TRUE);
    ::Sleep(500);
    ::FlashWindow(running, FALSE);
    // user32 is loaded in every GUI program; SwitchToThisWindow is looked up
    // because older systems lack it.
    using SwitchFn = void(WINAPI*)(HWND, BOOL);
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    auto switchTo = user32 ? (SwitchFn)(void*)::GetProcAddress(user32, "SwitchToThisWindow")
                           : nullptr;
    if (switchTo) {
        switchTo(running, TRUE);
    } else {
        ::ShowWindow(running, SW_RESTORE);
        ::BringWindowToTop(running);
        ::SetActiveWindow(running);
    }
    ::MessageBeep((UINT)-1);
    return true;
}
