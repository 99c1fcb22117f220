/*
 * Puts a hook into a window's chain or takes it out, and forwards the messages it does not handle.
 */
#include "CSubclassWnd.h"

#include "CSubclassWndMap.h"

CSubclassWnd::~CSubclassWnd()
{
    if (m_hWnd)
        HookWindow(nullptr);
}

BOOL CSubclassWnd::HookWindow(HWND hwnd)
{
    CSubclassWndMap& map = CSubclassWndMap::GetHookMap();
    // A hook has only one m_pNext, so it must leave its old chain before joining another.
    if (m_hWnd)
        map.Remove(this);
    if (hwnd)
        return map.Add(hwnd, this);
    return TRUE;
}

LRESULT CSubclassWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (m_pNext)
        return m_pNext->WindowProc(msg, wp, lp);
    if (m_pOldWndProc)
        return ::CallWindowProcA(m_pOldWndProc, m_hWnd, msg, wp, lp);
    return ::DefWindowProcA(m_hWnd, msg, wp, lp);
}
