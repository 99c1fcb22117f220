// CMenu: an owned menu (loaded from this module's resources or created); a
// pop-up taken from a menu with GetSubMenu is borrowed and never destroyed.
#pragma once

#include <windows.h>

class CMenu {
public:
    CMenu() noexcept = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu();

    HMENU m_hMenu = nullptr;
    operator HMENU() const noexcept { return m_hMenu; }

    BOOL LoadMenu(UINT resourceId) noexcept;
    BOOL CreatePopupMenu() noexcept;
    BOOL DestroyMenu() noexcept;
    HMENU Detach() noexcept;
    HMENU GetSubMenu(int position) const noexcept { return ::GetSubMenu(m_hMenu, position); }
    // Shows a pop-up of this menu; the owner is brought to the foreground
    // first, so the menu closes when the user clicks elsewhere.
    static UINT TrackPopupMenu(HMENU popup, UINT flags, POINT pt, HWND owner) noexcept;
};
