// The answer of a dialog procedure to the dialog manager, for a message the
// library's handlers dispatched: the value itself for the messages whose
// answer is the procedure's return value, FALSE for a message no handler
// took (the dialog manager then does its default work), and otherwise TRUE
// with the result in DWLP_MSGRESULT. A colour message answered with a brush
// counts as handled even after Default().
#pragma once

#include <windows.h>

inline INT_PTR DialogAnswer(HWND hwnd, UINT msg, LRESULT result, bool unhandled)
{
    switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return result ? (INT_PTR)result : FALSE;
    case WM_INITDIALOG:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return (INT_PTR)result;
    default:
        break;
    }
    if (unhandled)
        return FALSE;
    if (hwnd && ::IsWindow(hwnd))
        ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}
