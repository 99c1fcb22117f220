// CMDIClientHook: the menu bar's hook on the MDI client of a multi-document
// frame. The menus the client would put into the frame (WM_MDISETMENU) go to
// the bar instead, and the client's own refresh of the frame's menu
// (WM_MDIREFRESHMENU) is dropped: the bar keeps the window list itself.
#pragma once

#include "CSubclassWnd.h"

class CMenuBar;

class CMDIClientHook : public CSubclassWnd {
public:
    // Remembers the bar and hooks the client.
    BOOL Install(CMenuBar* pMenuBar, HWND hwnd);
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    CMenuBar* m_pMenuBar = nullptr;
};
