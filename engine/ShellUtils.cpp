#include "ShellUtils.h"

#include "TextUtils.h"
#include "WideText.h"

#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

// SwitchToThisWindow is not documented on every version: it is looked up in
// the already loaded user32 and replaced by the classic calls when missing.
void FlashAndActivateWindow(HWND window)
{
    FlashWindow(window, TRUE);
    Sleep(500);
    FlashWindow(window, FALSE);

    using SwitchProc = void(WINAPI*)(HWND, BOOL);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    SwitchProc switchTo = nullptr;
    if (user32 != nullptr)
        switchTo = reinterpret_cast<SwitchProc>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SwitchToThisWindow")));
    if (switchTo != nullptr) {
        switchTo(window, TRUE);
        return;
    }
    ShowWindow(window, SW_RESTORE);
    BringWindowToTop(window);
    SetActiveWindow(window);
}

HRESULT GetSpecialFolderPath(char* path, size_t pathSize, int folderId)
{
    if (pathSize > 0)
        path[0] = '\0';
    char folder[MAX_PATH] = {};
    HRESULT hr = SHGetFolderPathA(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, folder);
    if (hr == S_OK)
        CopyText(path, pathSize, folder);
    return hr;
}

// Each step's failure is returned as it is; the object is released on every
// path.
HRESULT CreateShellLink(const char* target, const char* linkPath, const char* description)
{
    IShellLinkA* link = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link));
    if (FAILED(hr))
        return hr;
    hr = link->SetPath(target);
    if (SUCCEEDED(hr))
        hr = link->SetDescription(description);
    if (SUCCEEDED(hr)) {
        IPersistFile* file = nullptr;
        hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
        if (SUCCEEDED(hr)) {
            wchar_t widePath[MAX_PATH * 2];
            AnsiToWide(linkPath, widePath, MAX_PATH * 2);
            hr = file->Save(widePath, TRUE);
            file->Release();
        }
    }
    link->Release();
    return hr;
}
