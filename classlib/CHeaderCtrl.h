// CHeaderCtrl: the header control of a list view.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

// Turns header messages into direct sends; the control keeps the items, and the item's mask tells
// it which fields to read or fill.
class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const { return (int)SendMessage(HDM_GETITEMCOUNT); }
    BOOL GetItem(int index, HDITEMA* item) const { return (BOOL)SendMessage(HDM_GETITEMA, (WPARAM)index, (LPARAM)item); }
    BOOL SetItem(int index, const HDITEMA* item) const { return (BOOL)SendMessage(HDM_SETITEMA, (WPARAM)index, (LPARAM)item); }
};
