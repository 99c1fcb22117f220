/*
 * Keeps one menu handle through the held-handle helpers: loading or creating replaces it, Detach
 * gives it up, and the destructor destroys what is left.
 */
#include "CMenu.h"

#include "HeldHandle.h"
#include "ModuleInstance.h"

#include <utility>

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::LoadMenu(UINT resourceId) noexcept
{
    HMENU menu = ::LoadMenuA(GetModuleInstance(), MAKEINTRESOURCEA(resourceId));
    return AttachHeld<::DestroyMenu>(m_hMenu, menu);
}

BOOL CMenu::CreatePopupMenu() noexcept
{
    return AttachHeld<::DestroyMenu>(m_hMenu, ::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu() noexcept
{
    return DestroyHeld<::DestroyMenu>(m_hMenu);
}

HMENU CMenu::Detach() noexcept
{
    return std::exchange(m_hMenu, nullptr);
}

UINT CMenu::TrackPopupMenu(HMENU popup, UINT flags, POINT pt, HWND owner) noexcept
{
    ::SetForegroundWindow(owner);
    // With TPM_RETURNCMD in flags this is the chosen command id, or 0 for none.
    UINT result = (UINT)::TrackPopupMenuEx(popup, flags, pt.x, pt.y, owner, nullptr);
    ::PostMessageA(owner, WM_NULL, 0, 0);
    return result;
}
