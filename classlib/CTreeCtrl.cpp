/*
 * Adds tree items and reads their text back through an item structure whose mask selects the text
 * alone.
 */
#include "CTreeCtrl.h"

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after) const
{
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = parent;
    tvis.hInsertAfter = after;
    tvis.item.mask = TVIF_TEXT;
    tvis.item.pszText = const_cast<LPSTR>(text);
    return (HTREEITEM)SendMessage(TVM_INSERTITEMA, 0, (LPARAM)&tvis);
}

BOOL CTreeCtrl::GetItemText(HTREEITEM item, LPSTR text, int size) const
{
    if (size <= 0)
        return FALSE;
    // A failed lookup then leaves an empty string.
    text[0] = 0;
    TVITEMA tvi = {};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = size;
    BOOL ok = (BOOL)SendMessage(TVM_GETITEMA, 0, (LPARAM)&tvi);
    // Ends even a cut text: size 4 keeps at most three characters.
    text[size - 1] = 0;
    return ok;
}
