#include "CMenu.h"

#include "ModuleInstance.h"

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::LoadMenu(UINT resourceId) noexcept
{
    DestroyMenu();
    m_hMenu = ::LoadMenuA(GetModuleInstance(), MAKEINTRESOURCEA(resourceId));
    return m_hMenu != nullptr;
}

BOOL CMenu::CreatePopupMenu() noexcept
{
    DestroyMenu();
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu() noexcept
{
    if (!m_hMenu)
        return FALSE;
    BOOL ok = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return ok;
}

HMENU CMenu::Detach() noexcept
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

UINT CMenu::TrackPopupMenu(HMENU popup, UINT flags, POINT pt, HWND owner) noexcept
{
    ::SetForegroundWindow(owner);
    UINT result = (UINT)::TrackPopupMenuEx(popup, flags, pt.x, pt.y, owner, nullptr);
    ::PostMessageA(owner, WM_NULL, 0, 0);
    return result;
}
