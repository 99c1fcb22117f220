#include "CComboBox.h"

// CB_GETLBTEXT has no size: the length is checked first.
int CComboBox::GetLBText(int index, LPSTR text, int size) const
{
    if (size <= 0)
        return -1;
    text[0] = 0;
    int length = (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)index);
    if (length < 0 || length >= size)
        return -1;
    return (int)SendMessage(CB_GETLBTEXT, (WPARAM)index, (LPARAM)text);
}
