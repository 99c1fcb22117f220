/*
 * Adds a minimum height and borderless panes to the library's status bar, and frames the panes
 * itself when m_bXPLook is set.
 */
#include "CStatusBarXP.h"

CStatusBarXP::CStatusBarXP() noexcept = default;

CStatusBarXP::~CStatusBarXP() = default;

BOOL CStatusBarXP::SetIndicators(const UINT* ids, int count)
{
    if (!CStatusBar::SetIndicators(ids, count))
        return FALSE;
    SendMessage(SB_SETMINHEIGHT, 20);
    for (int i = 0; i < GetCount(); ++i) {
        UINT id, style;
        int width;
        // Reads the pane back first so that its id, width and other style bits survive the change.
        GetPaneInfo(i, id, style, width);
        SetPaneInfo(i, id, style | SBPS_NOBORDERS, width);
    }
    RequestLayout();
    return TRUE;
}

// The XP look: the control's own painting, then a shadow frame around each
// pane.
void CStatusBarXP::OnPaint()
{
    CStatusBar::OnPaint();
    if (!m_bXPLook)
        return;
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    // A system colour brush belongs to the system and must not be deleted.
    HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    for (int i = 0; i < GetCount(); ++i) {
        RECT rc;
        GetItemRect(i, &rc);
        ::FrameRect(dc, &rc, shadow);
    }
    ::ReleaseDC(m_hWnd, dc);
}
