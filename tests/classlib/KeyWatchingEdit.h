// An edit of a modal dialog or sheet that counts the F2 key-downs it sees in
// PreTranslateMessage and takes them, which it can only when the modal loop
// is the library's.
#pragma once

#include "CWnd.h"

class KeyWatchingEdit : public CWnd {
public:
    int f2 = 0;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F2) {
            ++f2;
            return TRUE;
        }
        return FALSE;
    }
};
