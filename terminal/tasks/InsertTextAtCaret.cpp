#include "InsertTextAtCaret.h"

#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"
#include "TextUtils.h"

#include <string>
#include <vector>

namespace {

// The edit's text with text put over its selection (at the caret when
// nothing is selected); the edit's text is read up to 1023 characters.
std::string TextWithInsert(HWND edit, const char* text)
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
    return before.substr(0, from) + (text ? text : "") + before.substr(to);
}

}  // namespace

void InsertTextAtCaret(HWND edit, const char* text)
{
    ::SetWindowTextA(edit, TextWithInsert(edit, text).c_str());
}

// The high bit of the key state is the key being down; the low bit (pressed
// since the last query) is not reported the same way everywhere.
bool IsShiftHeld()
{
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// WM_SETTEXT does not look at the edit's limit: the limit is checked here.
bool PutPathIntoEdit(HWND edit, const char* text, bool insert)
{
    const std::string result = insert ? TextWithInsert(edit, text) : std::string(text ? text : "");
    const size_t limit = (size_t)::SendMessageA(edit, EM_GETLIMITTEXT, 0, 0);
    if (limit > 0 && result.size() > limit) {
        const std::string format = LoadTaskText(IDS_FIELD_PATH_TOO_LONG);
        RefuseTaskInput(::GetParent(edit), FormatText(format.c_str(), (int)limit).c_str());
        return false;
    }
    ::SetWindowTextA(edit, result.c_str());
    return true;
}

bool PutDroppedFileIntoEdit(HWND dialog, HWND edit, HDROP drop)
{
    const UINT length = ::DragQueryFileA(drop, 0, nullptr, 0);
    std::vector<char> path(length + 1, '\0');
    const UINT taken = length > 0 ? ::DragQueryFileA(drop, 0, path.data(), length + 1) : 0;
    ::DragFinish(drop);
    bool insert = IsShiftHeld();
    ::MessageBeep(0xFFFFFFFF);
    bool put = false;
    if (taken > 0)
        put = PutPathIntoEdit(edit, path.data(), insert);
    ::SetActiveWindow(dialog);
    return put;
}
