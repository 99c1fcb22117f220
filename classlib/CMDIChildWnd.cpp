/*
 * Creates a child window through the MDI client and swaps the frame's menu as children come and
 * go. LoadFrame finds the frame object and calls Create, which loads the resources and sends
 * WM_MDICREATE. Later WM_MDIACTIVATE reaches WindowProc, which runs the default handling and then
 * installs the right menu. OnDestroy restores the frame's menu when no other child remains.
 */
#include "CMDIChildWnd.h"

#include "CMDIFrameWnd.h"
#include "ModuleInstance.h"

CMDIChildWnd::CMDIChildWnd() noexcept = default;

CMDIChildWnd::~CMDIChildWnd()
{
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, HWND parent)
{
    // A window whose object is not a CMDIFrameWnd gives null here, and the load fails.
    auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(parent));
    return frame ? Create(frame, resourceId, nullptr, style) : FALSE;
}

BOOL CMDIChildWnd::Create(CMDIFrameWnd* frame, UINT resourceId, LPCSTR title, DWORD style)
{
    // An object serves one window at a time, and the client must already exist because it creates
    // the child.
    if (m_hWnd || !frame || !frame->m_hWndMDIClient)
        return FALSE;
    HINSTANCE instance = GetModuleInstance();
    m_nIDResource = resourceId;
    m_pMDIFrame = frame;
    char text[256] = "";
    if (!title) {
        ::LoadStringA(instance, resourceId, text, sizeof(text));
        title = text;
    }
    // A menu already set is kept, so a second Create does not load another and lose the first
    // handle.
    if (!m_hMenuShared)
        m_hMenuShared = ::LoadMenuA(instance, MAKEINTRESOURCEA(resourceId));
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(resourceId));
    // LR_SHARED leaves the icon to the system, so nothing here destroys it.
    auto icon = (HICON)::LoadImageA(instance, MAKEINTRESOURCEA(resourceId), IMAGE_ICON, 0, 0,
                                    LR_DEFAULTSIZE | LR_SHARED);
    LPCSTR cls = RegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW),
                                  (HBRUSH)(COLOR_WINDOW + 1), icon);
    if (!cls)
        return FALSE;
    MDICREATESTRUCTA mcs = {};
    mcs.szClass = cls;
    mcs.szTitle = title;
    mcs.hOwner = instance;
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    mcs.style = style & ~(WS_CHILD | WS_POPUP);
    mcs.lParam = (LPARAM)this;
    // The object is attached at WM_NCCREATE from the creation record.
    HWND hwnd = (HWND)::SendMessageA(frame->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    // A handle that differs from m_hWnd means the object was not attached; the window is then
    // destroyed through the client so that none stays without its object.
    if (!hwnd || m_hWnd != hwnd) {
        if (hwnd)
            ::SendMessageA(frame->m_hWndMDIClient, WM_MDIDESTROY, (WPARAM)hwnd, 0);
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

HWND CMDIChildWnd::Client() const
{
    return m_hWnd ? ::GetParent(m_hWnd) : nullptr;
}

void CMDIChildWnd::MDIActivate() const
{
    ::SendMessageA(Client(), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIMaximize() const
{
    ::SendMessageA(Client(), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIRestore() const
{
    ::SendMessageA(Client(), WM_MDIRESTORE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIDestroy() const
{
    ::SendMessageA(Client(), WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::OnMDIActivate(HWND, HWND activated)
{
    if (!m_pMDIFrame || !m_pMDIFrame->m_hWndMDIClient)
        return;
    HMENU menu = nullptr;
    // Both the child losing activation and the one gaining it get the message. The gaining child
    // shows its own menu; the losing one acts only when activated is null, that is, when no child
    // follows. Otherwise menu stays null and the other child does the work.
    if (activated == m_hWnd)
        menu = m_hMenuShared;
    else if (!activated)
        menu = m_pMDIFrame->m_hMenuDefault;
    if (!menu)
        return;
    ::SendMessageA(m_pMDIFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)menu,
                   (LPARAM)CMDIFrameWnd::FindWindowMenu(menu));
    ::DrawMenuBar(*m_pMDIFrame);
}

LRESULT CMDIChildWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_MDIACTIVATE) {
        // The default handling comes first, so the activation is complete before the menu changes.
        LRESULT result = Default();
        OnMDIActivate((HWND)wp, (HWND)lp);
        return result;
    }
    return CFrameWnd::WindowProc(msg, wp, lp);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    return ::DefMDIChildProcA(m_hWnd, msg, wp, lp);
}

void CMDIChildWnd::OnClose()
{
    MDIDestroy();
}

// A child is never the application's main window; nothing posts WM_QUIT.
// The last child to go puts the frame's own menu back.
void CMDIChildWnd::OnDestroy()
{
    HWND client = Client();
    bool last = true;
    // This child is still in the client's list and is skipped by handle; windows without
    // WS_EX_MDICHILD do not count.
    for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child != m_hWnd && (::GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_MDICHILD))
            last = false;
    // A frame that goes with its children keeps what it shows.
    if (last && m_pMDIFrame && m_pMDIFrame->m_hMenuDefault && ::IsWindowVisible(*m_pMDIFrame)) {
        ::SendMessageA(client, WM_MDISETMENU, (WPARAM)m_pMDIFrame->m_hMenuDefault,
                       (LPARAM)CMDIFrameWnd::FindWindowMenu(m_pMDIFrame->m_hMenuDefault));
        ::DrawMenuBar(*m_pMDIFrame);
    }
    CWnd::OnDestroy();
}
