/*
 * Computes an item's rectangle and size from its horizontal size and state bits.
 */
#include "CMenuItem.h"

void CMenuItem::Layout(int x, int y, BOOL bHorz)
{
    ModifyState(StateHorz, bHorz ? StateHorz : 0);
    if (m_fsState & StateHidden) {
        // An empty rectangle at the given position, so a hidden item takes no room.
        m_rcItem = RECT{x, y, x, y};
        return;
    }
    if (bHorz)
        m_rcItem = RECT{x, y, x + m_sizeHorz.cx, y + m_sizeHorz.cy};
    else
        m_rcItem = RECT{x, y, x + m_sizeHorz.cy, y + m_sizeHorz.cx};
}

SIZE CMenuItem::GetSize() const noexcept
{
    if (m_fsState & StateHidden)
        return SIZE{0, 0};
    return m_sizeHorz;
}
