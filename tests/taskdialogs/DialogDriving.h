// Small helpers for driving the task dialogs as a person would: find the
// dialog on the screen, read and set its controls, press its buttons.
#pragma once

#include "GuiTestSupport.h"
#include "MessageDialog.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

inline void SetItemText(HWND dialog, int id, const std::string& text)
{
    ::SetDlgItemTextA(dialog, id, text.c_str());
}

// A button press as the dialog manager reports it.
inline void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

inline bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

inline bool Visible(HWND dialog, int id)
{
    return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE;
}

// Chooses a combo item and tells the dialog, as a choice with the mouse does.
inline void ChooseComboItem(HWND dialog, int id, int item)
{
    HWND combo = ::GetDlgItem(dialog, id);
    ::SendMessageA(combo, CB_SETCURSEL, item, 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
}

inline std::string ComboText(HWND dialog, int id)
{
    HWND combo = ::GetDlgItem(dialog, id);
    int item = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (item < 0)
        return std::string();
    char text[256] = "";
    ::SendMessageA(combo, CB_GETLBTEXT, item, (LPARAM)text);
    return text;
}

// A visible top-level dialog with the caption.
inline HWND FindShownDialog(const char* caption)
{
    for (HWND hwnd = ::FindWindowA("#32770", caption); hwnd;
         hwnd = ::FindWindowExA(nullptr, hwnd, "#32770", caption)) {
        if (::IsWindowVisible(hwnd))
            return hwnd;
    }
    return nullptr;
}

// A step that waits for the dialog and keeps its window in *found.
inline std::function<bool()> WaitFor(const char* caption, HWND* found)
{
    return [caption, found] { return (*found = FindShownDialog(caption)) != nullptr; };
}

// A step that waits until the window is gone.
inline std::function<bool()> WaitGone(HWND* window)
{
    return [window] { return !::IsWindow(*window); };
}

// Steps that wait for a message box with the caption, keep its text and
// close it with its first button.
inline Steps ReadAndCloseBox(const char* caption, std::string* text)
{
    auto box = std::make_shared<HWND>(nullptr);
    return {
        [caption, box] { return (*box = FindShownDialog(caption)) != nullptr; },
        [box, text] {
            *text = ItemText(*box, IDC_MBX_TEXT);
            ::PostMessageA(*box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        },
        [box] { return !::IsWindow(*box); },
    };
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

// Joins lists of steps.
inline Steps Then(Steps first, const Steps& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}
