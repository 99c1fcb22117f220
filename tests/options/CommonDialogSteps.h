// Steps that drive the system's colour and font dialogs as a person does:
// find the dialog this thread shows, type the values, press OK or Cancel.
// The dialogs are found by their controls, not by their captions.
#pragma once

#include <windows.h>

#include "DialogDriving.h"

#include <cstdio>
#include <functional>
#include <string>

namespace commondialogs {

// Controls of the colour dialog's full part and of the font dialog.
constexpr int kRedEdit = 706;
constexpr int kGreenEdit = 707;
constexpr int kBlueEdit = 708;
constexpr int kFaceCombo = 1136;
constexpr int kSizeCombo = 1138;

struct Search {
    int control;
    HWND found;
};

inline BOOL CALLBACK FindByControl(HWND hwnd, LPARAM lp)
{
    auto* search = reinterpret_cast<Search*>(lp);
    char name[16] = "";
    ::GetClassNameA(hwnd, name, sizeof(name));
    if (std::string(name) == "#32770" && ::IsWindowVisible(hwnd) &&
        ::GetDlgItem(hwnd, search->control)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A shown dialog of this thread that holds the control, or null.
inline HWND FindDialogWith(int control)
{
    Search search = {control, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindByControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline HWND FindColourDialog() { return FindDialogWith(kBlueEdit); }
inline HWND FindFontDialog() { return FindDialogWith(kSizeCombo); }

// Types a number into an edit of the dialog, as keys.
inline void TypeNumber(HWND dialog, int id, int value)
{
    HWND edit = ::GetDlgItem(dialog, id);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    ::SendMessageA(edit, WM_CLEAR, 0, 0);
    char text[8];
    std::snprintf(text, sizeof(text), "%d", value);
    for (const char* c = text; *c; ++c)
        ::SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*c, 1);
}

// Waits for the colour dialog, types the colour into its red, green and
// blue fields and presses OK, or Cancel when ok is false.
inline std::function<bool()> PickColour(COLORREF color, bool ok = true)
{
    return [color, ok] {
        HWND dialog = FindColourDialog();
        if (!dialog)
            return false;
        TypeNumber(dialog, kRedEdit, GetRValue(color));
        TypeNumber(dialog, kGreenEdit, GetGValue(color));
        TypeNumber(dialog, kBlueEdit, GetBValue(color));
        PostClick(dialog, ok ? IDOK : IDCANCEL);
        return true;
    };
}

// Chooses an entry of one of the font dialog's combo boxes as a click in
// its list does.
inline bool SelectInCombo(HWND dialog, int id, const std::string& text)
{
    const LRESULT index = ::SendDlgItemMessageA(dialog, id, CB_FINDSTRINGEXACT, (WPARAM)-1,
                                                (LPARAM)text.c_str());
    if (index == CB_ERR)
        return false;
    ChooseComboItem(dialog, id, (int)index);
    return true;
}

// A face the font dialog lists other than the one named: the first listed
// of a few scalable faces, else the first listed face.
inline std::string OtherFace(HWND dialog, const std::string& notThis)
{
    HWND combo = ::GetDlgItem(dialog, kFaceCombo);
    for (const char* face : {"Tahoma", "DejaVu Sans", "Liberation Sans", "Arial", "Courier New"}) {
        if (notThis != face &&
            ::SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)face) != CB_ERR)
            return face;
    }
    const int count = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        char face[LF_FACESIZE + 8] = "";
        if (::SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof(face))
            continue;
        ::SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)face);
        if (notThis != face && face[0] != '@')
            return face;
    }
    return {};
}

// Waits for the font dialog, chooses a face other than avoid and the size
// in points, keeps the face it chose and presses OK (or Cancel).
inline std::function<bool()> PickFont(const std::string& avoid, int points, std::string* chosen,
                                      bool ok = true)
{
    return [avoid, points, chosen, ok] {
        HWND dialog = FindFontDialog();
        if (!dialog)
            return false;
        *chosen = OtherFace(dialog, avoid);
        if (chosen->empty() || !SelectInCombo(dialog, kFaceCombo, *chosen))
            return false;
        SelectInCombo(dialog, kSizeCombo, std::to_string(points));
        PostClick(dialog, ok ? IDOK : IDCANCEL);
        return true;
    };
}

}  // namespace commondialogs
