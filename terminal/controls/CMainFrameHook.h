// CMainFrameHook: the menu bar's hook on its frame window. It tells the bar
// about setting and colour changes, the frame's activation, the menu entry
// under the cursor and the opening of a multi-document frame's window menu,
// and answers "CMenuBar::WM_GETMENU" with the bar's menu,
// which the frame no longer carries as its Win32 menu.
#pragma once

#include "CSubclassWnd.h"

class CMenuBar;

class CMainFrameHook : public CSubclassWnd {
public:
    // Remembers the bar and hooks the window.
    BOOL Install(CMenuBar* pMenuBar, HWND hwnd);
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    CMenuBar* m_pMenuBar = nullptr;
};
