#include "InsertTextAtCaret.h"

#include <string>

void InsertTextAtCaret(HWND edit, const char* text)
{
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    char current[1024] = "";
    ::GetWindowTextA(edit, current, sizeof(current));
    std::string before(current);
    size_t length = before.size();
    size_t from = start < length ? start : length;
    size_t to = end < length ? end : length;
    if (to < from)
        to = from;
    std::string result = before.substr(0, from) + (text ? text : "") + before.substr(to);
    ::SetWindowTextA(edit, result.c_str());
}

// The high bit of the key state is the key being down; the low bit (pressed
// since the last query) is not reported the same way everywhere.
bool IsShiftHeld()
{
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

void PutPathIntoEdit(HWND edit, const char* text, bool insert)
{
    if (insert)
        InsertTextAtCaret(edit, text);
    else
        ::SetWindowTextA(edit, text);
}

void PutDroppedFileIntoEdit(HWND dialog, HWND edit, HDROP drop)
{
    char path[1300] = "";
    UINT taken = ::DragQueryFileA(drop, 0, path, sizeof(path));
    ::DragFinish(drop);
    bool insert = IsShiftHeld();
    ::MessageBeep(0xFFFFFFFF);
    if (taken > 0)
        PutPathIntoEdit(edit, path, insert);
    ::SetActiveWindow(dialog);
}
