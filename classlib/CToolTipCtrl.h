// CToolTipCtrl: a tool tip control.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CToolTipCtrl : public CWnd {
public:
    BOOL Create(HWND owner, DWORD style = 0);
    // A tool for a whole window, identified by its handle.
    BOOL AddTool(HWND tool, LPCSTR text) const;
    // A tool for a rectangle of a window's client area, identified by the
    // window and a number of its own. The window relays its mouse messages
    // (RelayEvent); the text is copied.
    BOOL AddTool(HWND window, UINT_PTR id, const RECT& rect, LPCSTR text) const;
    void UpdateTipText(HWND tool, LPCSTR text) const;
    void RelayEvent(MSG* msg) const { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)msg); }
    void Activate(BOOL activate) const { SendMessage(TTM_ACTIVATE, activate); }
};
