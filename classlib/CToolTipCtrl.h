// CToolTipCtrl: a tool tip control.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CToolTipCtrl : public CWnd {
public:
    BOOL Create(HWND owner, DWORD style = 0);
    // A tool for a whole window, identified by its handle.
    BOOL AddTool(HWND tool, LPCSTR text) const;
    void UpdateTipText(HWND tool, LPCSTR text) const;
    void RelayEvent(MSG* msg) const { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)msg); }
    void Activate(BOOL activate) const { SendMessage(TTM_ACTIVATE, activate); }
};
