#include "ControlsShellCalls.h"

#include <intshcut.h>
#include <shellapi.h>

#include <utility>

namespace {

// The shell's internet shortcut class and its ANSI locator interface.
const CLSID kInternetShortcutClass = {0xFBF23B40, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};
const IID kUniformResourceLocatorA = {0xFBF23B80, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};

BOOL SystemWinHelp(HWND window, const char* helpFile, UINT command, ULONG_PTR data)
{
    return ::WinHelpA(window, helpFile, command, data);
}

HINSTANCE SystemShellExecute(HWND window, const char* verb, const char* file,
                             const char* parameters, const char* folder, int show)
{
    return ::ShellExecuteA(window, verb, file, parameters, folder, show);
}

// The shortcut object in process: SetURL with the protocol guessed, then the
// "open" verb. COM is initialised for the call when the thread has not done
// so. Wine's object answers E_NOTIMPL to InvokeCommand; the caller falls back
// to the shell then.
HRESULT SystemInvokeInternetShortcut(HWND parent, const char* url)
{
    HRESULT init = ::CoInitialize(nullptr);
    IUniformResourceLocatorA* locator = nullptr;
    HRESULT hr = ::CoCreateInstance(kInternetShortcutClass, nullptr, CLSCTX_INPROC_SERVER,
                                    kUniformResourceLocatorA, (void**)&locator);
    if (SUCCEEDED(hr)) {
        hr = locator->SetURL(url, IURL_SETURL_FL_GUESS_PROTOCOL);
        if (SUCCEEDED(hr)) {
            URLINVOKECOMMANDINFOA info = {};
            info.dwcbSize = sizeof(info);
            info.dwFlags = IURL_INVOKECOMMAND_FL_ALLOW_UI;
            info.hwndParent = parent;
            info.pcszVerb = "open";
            hr = locator->InvokeCommand(&info);
        }
        locator->Release();
    }
    if (SUCCEEDED(init))
        ::CoUninitialize();
    return hr;
}

ControlsShellCalls g_calls = {SystemWinHelp, SystemShellExecute, SystemInvokeInternetShortcut};

}  // namespace

const ControlsShellCalls& CurrentControlsShellCalls()
{
    return g_calls;
}

ControlsShellCalls SetControlsShellCalls(const ControlsShellCalls& calls)
{
    return std::exchange(g_calls, calls);
}
