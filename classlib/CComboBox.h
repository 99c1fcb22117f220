// CComboBox: a combo box.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CComboBox : public CWnd {
public:
    int AddString(LPCSTR text) const { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)text); }
    int InsertString(int index, LPCSTR text) const { return (int)SendMessage(CB_INSERTSTRING, (WPARAM)index, (LPARAM)text); }
    int DeleteString(int index) const { return (int)SendMessage(CB_DELETESTRING, (WPARAM)index); }
    void ResetContent() const { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    int SetCurSel(int index) const { return (int)SendMessage(CB_SETCURSEL, (WPARAM)index); }
    // The item text, bounded by size (always terminated); -1 when there is
    // no such item or it does not fit.
    int GetLBText(int index, LPSTR text, int size) const;
    BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
    void ShowDropDown(BOOL show = TRUE) const { SendMessage(CB_SHOWDROPDOWN, show); }
};
