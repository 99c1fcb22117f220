/*
 * Handles the list view messages that need a structure. A method zeroes a local one, fills the
 * fields its message reads and sends it, so the structure only has to live for the call.
 */
#include "CListCtrl.h"

int CListCtrl::InsertColumn(int index, LPCSTR heading, int format, int width) const
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<LPSTR>(heading);
    // The subitem number follows the requested index: a column inserted at 2 shows the text set
    // with subItem 2.
    column.iSubItem = index;
    return (int)SendMessage(LVM_INSERTCOLUMNA, (WPARAM)index, (LPARAM)&column);
}

int CListCtrl::InsertItem(int index, LPCSTR text, int image) const
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = image;
    return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)&item);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text) const
{
    // This message takes the item from wParam and needs no mask.
    LVITEMA lvi = {};
    lvi.iSubItem = subItem;
    lvi.pszText = const_cast<LPSTR>(text);
    return (BOOL)SendMessage(LVM_SETITEMTEXTA, (WPARAM)item, (LPARAM)&lvi);
}

int CListCtrl::GetItemText(int item, int subItem, LPSTR text, int size) const
{
    // With no room for a terminator the buffer is left untouched, since text[size - 1] would lie
    // outside it.
    if (size <= 0)
        return 0;
    text[0] = 0;
    LVITEMA lvi = {};
    lvi.iSubItem = subItem;
    lvi.pszText = text;
    lvi.cchTextMax = size;
    int length = (int)SendMessage(LVM_GETITEMTEXTA, (WPARAM)item, (LPARAM)&lvi);
    text[size - 1] = 0;
    return length;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) const
{
    // Only the bits in stateMask change; item -1 changes all items.
    LVITEMA lvi = {};
    lvi.state = state;
    lvi.stateMask = mask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)item, (LPARAM)&lvi);
}

BOOL CListCtrl::SetItemData(int item, LPARAM data) const
{
    LVITEMA lvi = {};
    lvi.mask = LVIF_PARAM;
    lvi.iItem = item;
    lvi.lParam = data;
    return (BOOL)SendMessage(LVM_SETITEMA, 0, (LPARAM)&lvi);
}

LPARAM CListCtrl::GetItemData(int item) const
{
    LVITEMA lvi = {};
    lvi.mask = LVIF_PARAM;
    lvi.iItem = item;
    // A failed read gives 0, which looks the same as a stored 0.
    if (!SendMessage(LVM_GETITEMA, 0, (LPARAM)&lvi))
        return 0;
    return lvi.lParam;
}
