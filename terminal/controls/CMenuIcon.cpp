/*
 * Shows a maximised child's icon in the menu bar and opens that child's system menu from it.
 * OnActivateChild picks the icon and sets the visibility that Draw obeys; TrackPopup gets the
 * prepared menu from GetSystemMenu, runs it and posts the choice to the child.
 */
#include "CMenuIcon.h"

#include "CMenuButton.h"
#include "MenuBarFonts.h"

CMenuIcon::CMenuIcon() noexcept
{
    m_fsStyle = StyleTrack;
    m_fsState = StateHidden;
    // The 4 extra pixels leave 2 on each side of the icon, since Draw centres it.
    m_sizeHorz = SIZE{::GetSystemMetrics(SM_CXSMICON) + 4, MenuBarFonts::ItemHeight()};
}

void CMenuIcon::OnActivateChild(HWND hWndChild, BOOL bMaximized)
{
    m_hWndChild = hWndChild;
    m_hIcon = nullptr;
    if (hWndChild && bMaximized) {
        // Tries the class's small icon, then its large one, then a stock icon, so a class without
        // icons still shows something.
        m_hIcon = (HICON)::GetClassLongPtrA(hWndChild, GCLP_HICONSM);
        if (!m_hIcon)
            m_hIcon = (HICON)::GetClassLongPtrA(hWndChild, GCLP_HICON);
        if (!m_hIcon)
            m_hIcon = ::LoadIconA(nullptr, (LPCSTR)IDI_WINLOGO);
        ModifyState(StateHidden, 0);
    } else {
        ModifyState(0, StateHidden);
    }
}

void CMenuIcon::Draw(CDC* pDC)
{
    if (m_fsState & StateHidden)
        return;
    RECT rc = m_rcItem;
    pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
    int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    int x = (rc.left + rc.right - cx) / 2, y = (rc.top + rc.bottom - cy) / 2;
    if (m_hIcon)
        ::DrawIconEx(pDC->GetSafeHdc(), x, y, m_hIcon, cx, cy, 0, nullptr, DI_NORMAL);
}

HMENU CMenuIcon::GetSystemMenu() const
{
    if (!m_hWndChild)
        return nullptr;
    // FALSE asks for the window's own menu, so the changes below stay in it and it must not be
    // destroyed here.
    HMENU menu = ::GetSystemMenu(m_hWndChild, FALSE);
    if (!menu)
        return nullptr;
    BOOL maximized = ::IsZoomed(m_hWndChild);
    ::EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | (maximized ? MF_ENABLED : MF_GRAYED));
    for (UINT cmd : {(UINT)SC_MOVE, (UINT)SC_SIZE, (UINT)SC_MAXIMIZE})
        ::EnableMenuItem(menu, cmd, MF_BYCOMMAND | (maximized ? MF_GRAYED : MF_ENABLED));
    ::EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_ENABLED);
    ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    ::SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

// The chosen entry goes to the child as the system command it is (the
// commands of the bar's other items go to hWndSentCmd).
void CMenuIcon::TrackPopup(HWND hBar, DWORD barStyle, HWND hWndSentCmd)
{
    HMENU menu = GetSystemMenu();
    if (!menu)
        return;
    // The item's rectangle is in bar client coordinates, but the pop-up needs screen ones; its two
    // corners are mapped as two points.
    RECT rc = m_rcItem;
    ::MapWindowPoints(hBar, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    TPMPARAMS params = {};
    POINT pt = CMenuButton::PopupPosition(rc, barStyle, &params);
    // The child owns the menu, so its entries are set for the child's state.
    (void)hWndSentCmd;
    // TPM_RETURNCMD makes the call return the chosen command; zero means nothing was chosen.
    UINT cmd = (UINT)::TrackPopupMenuEx(menu, TPM_RETURNCMD, pt.x, pt.y, m_hWndChild, &params);
    // Messages are dispatched while the menu is open, so the child may be gone by now.
    if (cmd && ::IsWindow(m_hWndChild))
        ::PostMessageA(m_hWndChild, WM_SYSCOMMAND, cmd, 0);
}
