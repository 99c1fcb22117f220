/*
 * Tells the bar about selected frame messages before the frame handles them; the bar's get-menu
 * message alone is answered here, and without a live bar everything goes straight through.
 */
#include "CMainFrameHook.h"

#include "CMenuBar.h"

BOOL CMainFrameHook::Install(CMenuBar* pMenuBar, HWND hwnd)
{
    m_pMenuBar = pMenuBar;
    return HookWindow(hwnd);
}

LRESULT CMainFrameHook::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    CMenuBar* bar = m_pMenuBar;
    if (!bar || !bar->IsWindow())
        return CSubclassWnd::WindowProc(msg, wp, lp);
    switch (msg) {
    case WM_SYSCOLORCHANGE:
    case WM_WININICHANGE:
        bar->OnSettingChange();
        break;
    case WM_NCACTIVATE:
        bar->OnFrameNcActivate((BOOL)wp);
        break;
    case WM_INITMENUPOPUP:
        // A nonzero high word marks a system menu.
        if (HIWORD(lp) == 0 && wp && (HMENU)wp == bar->GetWindowMenu())
            bar->OnInitMenuPopup();
        break;
    case WM_MENUSELECT:
        bar->OnMenuSelect((HMENU)lp, LOWORD(wp), HIWORD(wp));
        break;
    default:
        // Registered at run time, so it cannot be a case label.
        if (msg == CMenuBar::GetMenuMessage())
            return (LRESULT)bar->GetMenu();
        break;
    }
    return CSubclassWnd::WindowProc(msg, wp, lp);
}
