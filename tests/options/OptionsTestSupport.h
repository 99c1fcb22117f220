// What the Options tests share: finding and driving dialogs as a person
// would (texts, clicks, typed keys, drops) and answering their boxes.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ModuleInstance.h"

using Steps = std::vector<std::function<bool()>>;

inline std::string TextOf(HWND hwnd)
{
    char text[4096] = "";
    ::GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

inline std::string ItemText(HWND dialog, int id)
{
    return TextOf(::GetDlgItem(dialog, id));
}

inline void SetItemText(HWND dialog, int id, const char* text)
{
    ::SetDlgItemTextA(dialog, id, text);
}

// Types the characters into a control, one WM_CHAR each, after emptying it.
inline void TypeInto(HWND dialog, int id, const char* text)
{
    HWND edit = ::GetDlgItem(dialog, id);
    ::SetWindowTextA(edit, "");
    for (const char* c = text; *c; ++c)
        ::SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*c, 1);
}

inline bool IsChecked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

inline bool IsEnabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// A click that returns at once: the command is posted, so a box or dialog
// it opens does not hold up the test's steps.
inline void PostClick(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}

// A check box clicked the way the mouse does it (state flips, parent told).
inline void ClickBox(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// A visible top-level dialog of this process with the caption.
inline HWND FindShownDialog(const char* caption)
{
    HWND hwnd = ::FindWindowA("#32770", caption);
    return hwnd && ::IsWindowVisible(hwnd) ? hwnd : nullptr;
}

inline std::function<bool()> WaitForDialog(const char* caption, HWND* found)
{
    return [caption, found] { return (*found = FindShownDialog(caption)) != nullptr; };
}

// The text of a message box (its static 0xFFFF).
inline std::string BoxText(HWND box)
{
    return ItemText(box, 0xFFFF);
}

// Waits for a box with the caption, keeps its text and closes it with OK.
inline std::function<bool()> AnswerBox(const char* caption, std::string* text)
{
    return [caption, text] {
        HWND box = FindShownDialog(caption);
        if (!box)
            return false;
        *text = BoxText(box);
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    };
}

inline std::string LoadResourceText(UINT id)
{
    char text[1024] = "";
    ::LoadStringA(GetModuleInstance(), id, text, sizeof(text));
    return text;
}

// The sheet inside a host dialog, and its active page.
inline HWND HostedSheet(HWND host)
{
    return ::FindWindowExA(host, nullptr, "#32770", nullptr);
}

inline HWND ActivePage(HWND sheet)
{
    return (HWND)::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
}

inline int ActivePageIndex(HWND sheet)
{
    return (int)::SendMessageA(sheet, PSM_HWNDTOINDEX, (WPARAM)ActivePage(sheet), 0);
}

// Drops one file on a window, as Explorer does.
inline void DropFile(HWND target, const std::string& path)
{
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + path.size() + 2);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size());
    ::GlobalUnlock(memory);
    ::PostMessageA(target, WM_DROPFILES, (WPARAM)memory, 0);
}
