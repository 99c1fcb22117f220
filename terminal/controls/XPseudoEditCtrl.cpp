#include "XPseudoEditCtrl.h"

#include "CPaintDC.h"

XPseudoEditCtrl::XPseudoEditCtrl() noexcept = default;

XPseudoEditCtrl::~XPseudoEditCtrl()
{
    m_theme.CloseThemeData();
}

void XPseudoEditCtrl::PlaceSpin(CSpinButtonCtrl* spin) const
{
    if (!spin || !spin->m_hWnd || !m_hWnd)
        return;
    HWND parent = GetParent();
    RECT frame, rc;
    GetWindowRect(&frame);
    spin->GetWindowRect(&rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&frame), 2);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    int width = rc.right - rc.left;
    int right = frame.right - 2;
    ::MoveWindow(spin->m_hWnd, right - width, frame.top + 2, width,
                 (frame.bottom - 2) - (frame.top + 2), TRUE);
}

// The field's window colour with an edit field's frame: one pixel in the
// style's border colour when themed, else the two-pixel sunken edge.
void XPseudoEditCtrl::OnPaint()
{
    CPaintDC dc(m_hWnd);
    // The controls the frame surrounds lie above it: it never paints over
    // them, whether or not its template gave it WS_CLIPSIBLINGS.
    for (HWND above = ::GetWindow(m_hWnd, GW_HWNDPREV); above;
         above = ::GetWindow(above, GW_HWNDPREV)) {
        if (!::IsWindowVisible(above))
            continue;
        RECT rc;
        ::GetWindowRect(above, &rc);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        dc.ExcludeClipRect(rc);
    }
    if (!m_bThemeDecided) {
        m_bThemeDecided = true;
        m_theme.OpenThemeData(m_hWnd, L"EDIT");
        m_bThemed = m_theme.IsAppThemed() && m_theme.IsThemeActive() && m_theme.IsOpen();
    }
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, ::GetSysColor(COLOR_WINDOW));
    if (m_bThemed) {
        COLORREF border = kDefaultBorder;
        COLORREF styled = kDefaultBorder;
        if (SUCCEEDED(m_theme.GetThemeColor(1, 1, 3801 /* TMT_BORDERCOLOR */, &styled)))
            border = styled;
        dc.Draw3dRect(rc, border, border);
        return;
    }
    dc.Draw3dRect(rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::InflateRect(&rc, -1, -1);
    dc.Draw3dRect(rc, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT));
}
