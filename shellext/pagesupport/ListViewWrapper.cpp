/*
 * Turns each call into one or more list-view messages sent to the held window, and waits for the
 * control's answer. The wrapper keeps nothing but the window handle, so short-lived instances on
 * the same window work alike.
 */
#include "ListViewWrapper.h"

int ListViewWrapper::GetItemText(int item, int subItem, char* buffer, int size) const
{
    LVITEMA lvi = {};
    lvi.iSubItem = subItem;
    lvi.pszText = buffer;
    lvi.cchTextMax = size;
    return (int)::SendMessageA(m_hWnd, LVM_GETITEMTEXTA, (WPARAM)item, (LPARAM)&lvi);
}

int ListViewWrapper::GetStringWidth(const char* text) const
{
    return (int)::SendMessageA(m_hWnd, LVM_GETSTRINGWIDTHA, 0, (LPARAM)text);
}

HIMAGELIST ListViewWrapper::SetImageList(int kind, HIMAGELIST list) const
{
    return (HIMAGELIST)::SendMessageA(m_hWnd, LVM_SETIMAGELIST, (WPARAM)kind, (LPARAM)list);
}

int ListViewWrapper::InsertColumn(const char* text, int index, int subItem, UINT mask,
                                  int format) const
{
    LVCOLUMNA column = {};
    // Width and text are set whatever the caller's mask says, but the format and subitem count
    // only if the caller asks for them.
    column.mask = mask | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = format;
    column.pszText = const_cast<char*>(text);
    column.cx = GetStringWidth(text) + 15;
    if (mask & LVCF_SUBITEM)
        column.iSubItem = subItem == -1 ? index : subItem;
    return (int)::SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, (WPARAM)index, (LPARAM)&column);
}

int ListViewWrapper::InsertOrSetItem(int index, bool set, const char* text, int image) const
{
    LVITEMA item = {};
    // Without LVIF_IMAGE the control ignores iImage, so -1 leaves an existing item's image
    // unchanged.
    item.mask = LVIF_TEXT | (image != -1 ? LVIF_IMAGE : 0);
    item.iItem = index;
    item.pszText = const_cast<char*>(text);
    item.iImage = image;
    // LVM_SETITEM answers only true or false, so the index is passed back by hand; LVM_INSERTITEM
    // returns the new index itself.
    if (set)
        return ::SendMessageA(m_hWnd, LVM_SETITEMA, 0, (LPARAM)&item) ? index : -1;
    return (int)::SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, (LPARAM)&item);
}
