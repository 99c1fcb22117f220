// CCmdUI: one command's state asked for at idle time or before a menu opens.
// A window's OnUpdateCommand calls Enable, SetCheck or SetRadio; the base
// records the answer and, for a menu item, applies it. Toolbars derive their
// own kind that applies it to a button.
#pragma once

#include <windows.h>

class CWnd;

class CCmdUI {
public:
    explicit CCmdUI(UINT id = 0) noexcept : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL enable = TRUE);
    virtual void SetCheck(int check = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL on = TRUE);

    // Asks target about every command item of the menu and applies the
    // answers. Items nobody answers for keep their state.
    static void UpdateMenu(HMENU menu, CWnd* target);

    UINT m_nID;
    HMENU m_hMenu = nullptr;  // the menu whose item is asked for, or null
    UINT m_nIndex = 0;        // the item's position in m_hMenu
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bRadio = FALSE;
    BOOL m_bHandled = FALSE;  // set by any of the three calls
};
