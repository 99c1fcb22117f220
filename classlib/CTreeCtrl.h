// CTreeCtrl: a tree view control.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

// Works by messages to the control, which holds the items, so the window must exist first. To walk
// one level, call GetChildItem on the parent, then GetNextSiblingItem until it returns null.
class CTreeCtrl : public CWnd {
public:
    HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST) const;
    // TVI_ROOT as the item deletes the whole tree.
    BOOL DeleteAllItems() const { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
    HTREEITEM GetSelectedItem() const { return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, TVGN_CARET); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)item); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item); }
    BOOL Expand(HTREEITEM item, UINT code) const { return (BOOL)SendMessage(TVM_EXPAND, code, (LPARAM)item); }
    // A null item clears the selection.
    BOOL SelectItem(HTREEITEM item) const { return (BOOL)SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)item); }
    // Bounded by size, always terminated.
    BOOL GetItemText(HTREEITEM item, LPSTR text, int size) const;
};
