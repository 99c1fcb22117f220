// CListCtrl: a list view control.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

// Sends list view messages to the control, which holds the items, columns and selection. Calls
// with plain arguments are inline; those that fill a structure are in the source file. Indexes
// start at 0 and shift when an earlier item is inserted or deleted, so item data is the steadier
// link to a record.
class CListCtrl : public CWnd {
public:
    int InsertColumn(int index, LPCSTR heading, int format, int width) const;
    int InsertItem(int index, LPCSTR text, int image = 0) const;
    BOOL SetItemText(int item, int subItem, LPCSTR text) const;
    // Bounded by size, always terminated.
    int GetItemText(int item, int subItem, LPSTR text, int size) const;
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
    BOOL DeleteItem(int item) const { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)item); }
    BOOL DeleteAllItems() const { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
    // The search begins after start, so -1 includes the first item; -1 comes back when nothing
    // matches.
    int GetNextItem(int start, UINT flags) const { return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)start, MAKELPARAM(flags, 0)); }
    UINT GetItemState(int item, UINT mask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)item, (LPARAM)mask); }
    BOOL SetItemState(int item, UINT state, UINT mask) const;
    int GetSelectedCount() const { return (int)SendMessage(LVM_GETSELECTEDCOUNT); }
    // The zero wParam replaces the whole extended style: bits missing from style are cleared.
    DWORD SetExtendedStyle(DWORD style) const { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)style); }
    // Returns the list previously set for that kind, or null.
    HIMAGELIST SetImageList(HIMAGELIST list, int which) const { return (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, (WPARAM)which, (LPARAM)list); }
    HWND GetHeaderCtrl() const { return (HWND)SendMessage(LVM_GETHEADER); }
    BOOL SetItemData(int item, LPARAM data) const;
    LPARAM GetItemData(int item) const;
    BOOL SetBkColor(COLORREF color) const { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, (LPARAM)color); }
    BOOL SetTextColor(COLORREF color) const { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, (LPARAM)color); }
    BOOL SetTextBkColor(COLORREF color) const { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, (LPARAM)color); }
};
