/*
 * Creates the MDI client inside the frame and works with it through m_hWndMDIClient, which stays
 * null until OnCreate has run. Keys are offered to the client before the base class sees them, and
 * window commands become messages to it. The search for the window menu is static, so child frames
 * use it for their own menus too.
 */
#include "CMDIFrameWnd.h"

#include "ModuleInstance.h"

CMDIFrameWnd::CMDIFrameWnd() noexcept = default;

CMDIFrameWnd::~CMDIFrameWnd() = default;

HMENU CMDIFrameWnd::FindWindowMenu(HMENU menu)
{
    if (!menu)
        return nullptr;
    int count = ::GetMenuItemCount(menu);
    // Searched from the right, so the rightmost popup with a match wins; a failed count of -1
    // skips the loop.
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(menu, i);
        if (!popup)
            continue;
        int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            UINT id = ::GetMenuItemID(popup, j);
            // This relies on the window command ids forming one run from ID_WINDOW_ARRANGE to
            // ID_WINDOW_TILE_VERT.
            if (id >= ID_WINDOW_ARRANGE && id <= ID_WINDOW_TILE_VERT)
                return popup;
        }
    }
    return nullptr;
}

// The client fills what the bars leave; it is the frame's pane.
int CMDIFrameWnd::OnCreate(CREATESTRUCTA* cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    CLIENTCREATESTRUCT ccs = {};
    ccs.hWindowMenu = FindWindowMenu(::GetMenu(m_hWnd));
    // Children are numbered upwards from this id, so other commands must stay clear of the range
    // above it.
    ccs.idFirstChild = IDM_FIRST_MDICHILD;
    m_hWndMDIClient = ::CreateWindowExA(
        WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL, 0, 0,
        0, 0, m_hWnd, (HMENU)(UINT_PTR)IDW_PANE_FIRST, GetModuleInstance(), &ccs);
    // Answering -1 makes the creation of the frame itself fail.
    return m_hWndMDIClient ? 0 : -1;
}

HWND CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    BOOL max = FALSE;
    HWND active = m_hWndMDIClient
                      ? (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&max)
                      : nullptr;
    // Written even without an active child, and then FALSE.
    if (maximized)
        *maximized = active && max;
    return active;
}

void CMDIFrameWnd::MDIActivate(HWND child) const
{
    if (m_hWndMDIClient)
        ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)child, 0);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (m_hWndMDIClient && ::TranslateMDISysAccel(m_hWndMDIClient, msg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(msg);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wp, LPARAM lp)
{
    // The high word is 0 for a menu and 1 for an accelerator; larger values are control
    // notifications and go to the base.
    if (HIWORD(wp) <= 1 && m_hWndMDIClient) {
        switch (LOWORD(wp)) {
        case ID_WINDOW_ARRANGE:
            ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
            return TRUE;
        case ID_WINDOW_CASCADE:
            ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
            return TRUE;
        case ID_WINDOW_TILE_HORZ:
            ::SendMessageA(m_hWndMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
            return TRUE;
        case ID_WINDOW_TILE_VERT:
            ::SendMessageA(m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0);
            return TRUE;
        default:
            break;
        }
    }
    return CFrameWnd::OnCommand(wp, lp);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, msg, wp, lp);
}
