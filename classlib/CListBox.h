// CListBox: a list box.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

// Sends list box messages straight to the control, which keeps all the state; failures come back
// as LB_ERR.
class CListBox : public CWnd {
public:
    int AddString(LPCSTR text) const { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)text); }
    int GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
    int SetCurSel(int index) const { return (int)SendMessage(LB_SETCURSEL, (WPARAM)index); }
    int GetSel(int index) const { return (int)SendMessage(LB_GETSEL, (WPARAM)index); }
    // LB_SETSEL takes the flag in wParam and the index in lParam; index -1 applies to all items,
    // and only multiple-selection boxes accept it.
    int SetSel(int index, BOOL select = TRUE) const { return (int)SendMessage(LB_SETSEL, select, (LPARAM)index); }
    LRESULT GetItemData(int index) const { return SendMessage(LB_GETITEMDATA, (WPARAM)index); }
    int SetItemData(int index, LPARAM data) const { return (int)SendMessage(LB_SETITEMDATA, (WPARAM)index, data); }
    void ResetContent() const { SendMessage(LB_RESETCONTENT); }
};
