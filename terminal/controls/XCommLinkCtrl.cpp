#include "XCommLinkCtrl.h"

#include "HoverTracker.h"

// Hover as for every link, and one WM_MOUSELEAVE asked for while none is
// pending.
void XCommLinkCtrl::OnMouseMove(UINT, POINT pt)
{
    if (m_bHoverTracking) {
        TrackHover(pt);
        if (!m_bTrackingLeave)
            m_bTrackingLeave = TrackMouseLeave(m_hWnd);
    }
    Default();
}

// A click shows the visited colour, also after the mouse has left, and gives
// the mouse back; the static's own handling sends the click notification.
void XCommLinkCtrl::OnLButtonDown(UINT, POINT)
{
    MarkVisited();
    Default();
}

void XCommLinkCtrl::OnMouseLeave()
{
    LeaveHover();
    m_nOldState = m_nState;
    m_bTrackingLeave = FALSE;
    Invalidate(TRUE);
    Default();
}
