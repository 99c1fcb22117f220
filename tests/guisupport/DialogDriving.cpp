/*
 * Reads and drives windows of the test's own process through window messages. Sent messages return
 * once the target has handled them, while posted ones return at once, so a posted click may open a
 * modal box without holding up its caller. Dialogs are found by exact caption, and the controls
 * inside them by id. The functions that return closures make steps: a step gives false while its
 * condition does not hold yet and true once it is done, so it can be called repeatedly between
 * messages.
 */
#include "DialogDriving.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <memory>

namespace {

// The text control of the controls kit's message dialog.
constexpr int kMessageDialogText = 1001;

// Asks a common control for a text through an item structure that carries
// the buffer (LVITEMA, TCITEMA), the other fields set by the caller.
template <typename Item>
std::string AskForText(HWND control, UINT message, int index, Item item)
{
    // The control writes through this pointer, so it must be in the same process; text beyond 1023
    // characters is cut.
    char text[1024] = "";
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ::SendMessageA(control, message, (WPARAM)index, (LPARAM)&item);
    return text;
}

}  // namespace

std::string TextOf(HWND hwnd)
{
    // One extra character holds the terminator, and the resize then drops it: "Yes" takes a buffer
    // of 4 and ends at 3. A null window gives an empty string.
    std::string text((size_t)::GetWindowTextLengthA(hwnd) + 1, '\0');
    text.resize((size_t)::GetWindowTextA(hwnd, text.data(), (int)text.size()));
    return text;
}

std::string ItemText(HWND dialog, int id)
{
    return TextOf(::GetDlgItem(dialog, id));
}

std::string BoxText(HWND box)
{
    // The kit's own dialog is tried first; a system message box keeps its text under 0xFFFF.
    HWND text = ::GetDlgItem(box, kMessageDialogText);
    return TextOf(text ? text : ::GetDlgItem(box, 0xFFFF));
}

std::string ListCellText(HWND list, int row, int column)
{
    LVITEMA item = {};
    item.iSubItem = column;
    return AskForText(list, LVM_GETITEMTEXTA, row, item);
}

std::vector<std::string> ListColumnTexts(HWND list, int column)
{
    std::vector<std::string> texts;
    int count = (int)::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int row = 0; row < count; ++row)
        texts.push_back(ListCellText(list, row, column));
    return texts;
}

std::string TabText(HWND tabs, int index)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    return AskForText(tabs, TCM_GETITEMA, index, item);
}

std::string ComboText(HWND dialog, int id)
{
    HWND combo = ::GetDlgItem(dialog, id);
    int item = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // No selection is reported as -1.
    if (item < 0)
        return std::string();
    std::string text((size_t)::SendMessageA(combo, CB_GETLBTEXTLEN, item, 0) + 1, '\0');
    ::SendMessageA(combo, CB_GETLBTEXT, item, (LPARAM)text.data());
    // The reported length may exceed the real one, so the text is cut at its first null.
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool IsChecked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool IsEnabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

bool IsShown(HWND dialog, int id)
{
    // A control also counts as hidden when a parent, such as its page, is hidden.
    return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE;
}

std::string LoadResourceText(UINT id)
{
    char text[1024] = "";
    ::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof(text));
    return text;
}

void SetItemText(HWND dialog, int id, const std::string& text)
{
    ::SetDlgItemTextA(dialog, id, text.c_str());
}

void TypeInto(HWND dialog, int id, const char* text)
{
    HWND edit = ::GetDlgItem(dialog, id);
    ::SetWindowTextA(edit, "");
    // The unsigned cast keeps characters above 127 from being sign-extended into a wrong code.
    for (const char* c = text; *c; ++c)
        ::SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*c, 1);
}

void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void PostClick(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}

void PressSheetButton(HWND sheet, int button)
{
    ::PostMessageA(sheet, PSM_PRESSBUTTON, (WPARAM)button, 0);
}

void SelectListRow(HWND list, int row)
{
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Row -1 addresses every row and clears them all. Another row is added to a multiple
    // selection, so clear first to select it alone.
    state.state = row < 0 ? 0 : LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&state);
}

void ChooseComboItem(HWND dialog, int id, int item)
{
    // CB_SETCURSEL sends no notification, so the dialog is told of the change separately.
    HWND combo = ::GetDlgItem(dialog, id);
    ::SendMessageA(combo, CB_SETCURSEL, (WPARAM)item, 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
}

HGLOBAL DropFile(HWND target, const std::string& path)
{
    // The 2 extra bytes are the path's terminator and the empty name ending the list; GHND has
    // already zeroed them.
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + path.size() + 2);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size());
    ::GlobalUnlock(memory);
    ::PostMessageA(target, WM_DROPFILES, (WPARAM)memory, 0);
    // A receiver that calls DragFinish frees this block, so the handle may be stale once the
    // message is handled.
    return memory;
}

std::vector<HWND> FindDialogs(const char* caption)
{
    struct Search {
        const char* caption;
        std::vector<HWND> found;
    } search{caption, {}};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            DWORD process = 0;
            ::GetWindowThreadProcessId(hwnd, &process);
            char cls[64] = "";
            ::GetClassNameA(hwnd, cls, sizeof(cls));
            if (process == ::GetCurrentProcessId() && ::IsWindowVisible(hwnd) &&
                std::strcmp(cls, "#32770") == 0 && TextOf(hwnd) == s->caption)
                s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindShownDialog(const char* caption)
{
    std::vector<HWND> found = FindDialogs(caption);
    return found.empty() ? nullptr : found.front();
}

HWND HostedSheet(HWND host)
{
    return ::FindWindowExA(host, nullptr, "#32770", nullptr);
}

HWND ActivePage(HWND sheet)
{
    return (HWND)::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
}

int ActivePageIndex(HWND sheet)
{
    return (int)::SendMessageA(sheet, PSM_HWNDTOINDEX, (WPARAM)ActivePage(sheet), 0);
}

std::function<bool()> WaitForDialog(const char* caption, HWND* found)
{
    // Both pointers are kept, not copied, and must outlive the step.
    return [caption, found] { return (*found = FindShownDialog(caption)) != nullptr; };
}

std::function<bool()> WaitGone(HWND* window)
{
    // The handle is read at each call, so an earlier step may fill it in.
    return [window] { return !::IsWindow(*window); };
}

std::function<bool()> AnswerBox(const char* caption, std::string* text, int button)
{
    return [caption, text, button] {
        HWND box = FindShownDialog(caption);
        if (!box)
            return false;
        *text = BoxText(box);
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        // The answer is only posted here; the box may still be open when the next step runs.
        return true;
    };
}

Steps ReadAndCloseBox(const char* caption, std::string* text)
{
    // Shared by the three closures, so the later ones act on the very box the first one found.
    auto box = std::make_shared<HWND>(nullptr);
    return {
        [caption, box] { return (*box = FindShownDialog(caption)) != nullptr; },
        [box, text] {
            *text = BoxText(*box);
            ::PostMessageA(*box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        },
        [box] { return !::IsWindow(*box); },
    };
}

Steps Then(Steps first, const Steps& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}
