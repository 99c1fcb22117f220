// CEdit: an edit control.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

// Turns calls into edit-control messages and keeps no state of its own.
class CEdit : public CWnd {
public:
    void LimitText(int chars) const { SendMessage(EM_LIMITTEXT, (WPARAM)chars); }
    // Start 0 with end -1 selects all the text; start -1 removes the selection.
    void SetSel(int start, int end) const { SendMessage(EM_SETSEL, (WPARAM)start, (LPARAM)end); }
    void GetSel(int* start, int* end) const;
    void ReplaceSel(LPCSTR text, BOOL canUndo = TRUE) const { SendMessage(EM_REPLACESEL, canUndo, (LPARAM)text); }
    void SetReadOnly(BOOL readOnly = TRUE) const { SendMessage(EM_SETREADONLY, readOnly); }
};
