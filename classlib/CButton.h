// CButton: a push button, check box or radio button.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CButton : public CWnd {
public:
    int GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
    void SetCheck(int check) const { SendMessage(BM_SETCHECK, (WPARAM)check); }
    void Click() const { SendMessage(BM_CLICK); }
};
