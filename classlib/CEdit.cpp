/*
 * Reads the selection through locals, so either output may be null.
 */
#include "CEdit.h"

void CEdit::GetSel(int* start, int* end) const
{
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    if (start)
        *start = (int)s;
    if (end)
        *end = (int)e;
}
