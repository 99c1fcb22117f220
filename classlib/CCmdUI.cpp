#include "CCmdUI.h"

#include "CWnd.h"

void CCmdUI::Enable(BOOL enable)
{
    m_bEnabled = enable;
    m_bHandled = TRUE;
    if (m_hMenu)
        ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
    m_bRadio = FALSE;
    m_bHandled = TRUE;
    if (m_hMenu)
        ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

// A radio mark: the menu item shows the round bullet instead of the tick.
void CCmdUI::SetRadio(BOOL on)
{
    m_nCheck = on ? 1 : 0;
    m_bRadio = TRUE;
    m_bHandled = TRUE;
    if (m_hMenu) {
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_STATE;
        if (::GetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &mii)) {
            mii.fType |= MFT_RADIOCHECK;
            mii.fState = on ? (mii.fState | MFS_CHECKED) : (mii.fState & ~MFS_CHECKED);
            ::SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &mii);
        }
    }
}

// Separators and pop-up entries are skipped; their items are asked when the
// pop-up itself opens.
void CCmdUI::UpdateMenu(HMENU menu, CWnd* target)
{
    if (!menu || !target)
        return;
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (::GetSubMenu(menu, i))
            continue;
        UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == (UINT)-1)
            continue;
        CCmdUI ui(id);
        ui.m_hMenu = menu;
        ui.m_nIndex = (UINT)i;
        target->OnUpdateCommand(&ui);
    }
}
