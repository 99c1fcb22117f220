// CSpinButtonCtrl: an up-down control.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

// Wraps the up-down control's messages; range and position use the 32-bit forms, so values outside
// the 16-bit range are not cut off.
class CSpinButtonCtrl : public CWnd {
public:
    HWND SetBuddy(HWND buddy) const { return (HWND)SendMessage(UDM_SETBUDDY, (WPARAM)buddy); }
    void SetRange(int lower, int upper) const { SendMessage(UDM_SETRANGE32, (WPARAM)lower, (LPARAM)upper); }
    int GetPos() const { return (int)SendMessage(UDM_GETPOS32); }
    int SetPos(int pos) const { return (int)SendMessage(UDM_SETPOS32, 0, (LPARAM)pos); }
};
