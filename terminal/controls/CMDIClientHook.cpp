/*
 * Diverts the client's two menu messages while the bar's window exists; a null menu in
 * WM_MDISETMENU changes nothing and still returns 0, and other messages pass on.
 */
#include "CMDIClientHook.h"

#include "CMenuBar.h"

BOOL CMDIClientHook::Install(CMenuBar* pMenuBar, HWND hwnd)
{
    m_pMenuBar = pMenuBar;
    return HookWindow(hwnd);
}

LRESULT CMDIClientHook::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    CMenuBar* bar = m_pMenuBar;
    if (bar && bar->IsWindow()) {
        if (msg == WM_MDISETMENU) {
            if (wp)
                bar->OnSetMenu((HMENU)wp, (HMENU)lp);
            return 0;
        }
        if (msg == WM_MDIREFRESHMENU)
            return 0;
    }
    return CSubclassWnd::WindowProc(msg, wp, lp);
}
