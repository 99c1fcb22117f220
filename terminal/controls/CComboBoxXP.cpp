/*
 * Flattens a standard combo box by drawing over it, and highlights its frame and button while the
 * mouse is over the box or its edit child. Mouse messages of both windows feed one HoverTracker,
 * whose state OnPaint reads. Sizing takes two messages in WindowProc: the first records the
 * requested height and substitutes the height of the open list, the second applies the request to
 * the selection field.
 */
#include "CComboBoxXP.h"

#include "CDrawButton.h"

void CComboEditXP::OnMouseMove(UINT flags, POINT pt)
{
    CEdit::OnMouseMove(flags, pt);
    // Under a parent that is no CComboBoxXP the cast gives null and the move is not passed on.
    if (auto* combo = dynamic_cast<CComboBoxXP*>(CWnd::FromHandle(GetParent())))
        combo->m_hover.OnMouseMove(m_hWnd);
}

void CComboEditXP::OnMouseLeave()
{
    CEdit::OnMouseLeave();
    if (auto* combo = dynamic_cast<CComboBoxXP*>(CWnd::FromHandle(GetParent())))
        combo->m_hover.OnMouseLeave(m_hWnd);
}

CComboBoxXP::CComboBoxXP() noexcept = default;

CComboBoxXP::~CComboBoxXP() = default;

BOOL CComboBoxXP::Create(DWORD dwStyle, const RECT& rect, HWND parent, UINT nID)
{
    if (!CreateEx(0, WC_COMBOBOXA, "", dwStyle | WS_CHILD, rect, parent, nID))
        return FALSE;
    SetFont((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    m_hover.Attach(m_hWnd, HoverTracker::RedrawOwner);
    // A drop-down list has no edit child; m_edit then stays unattached, so WindowProc tests its
    // handle before using it.
    if (HWND edit = ::GetWindow(m_hWnd, GW_CHILD))
        m_edit.SubclassWindow(edit);
    return TRUE;
}

// Sizing: a requested height becomes the selection field's height (less 6)
// and the window as tall as the open list.
LRESULT CComboBoxXP::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        // A resize that comes while a request is pending, or from setting the field height, passes
        // through unchanged.
        if (!(pos->flags & SWP_NOSIZE) && m_nRequestedHeight == -1 && !m_bSettingHeight) {
            if (m_nSelHeight == -1)
                m_nSelHeight = (int)SendMessage(CB_GETITEMHEIGHT, (WPARAM)-1);
            m_nRequestedHeight = pos->cy;
            int item = (int)SendMessage(CB_GETITEMHEIGHT, 0);
            // With a border of 1, seven items of 16 and a field of 15 the window becomes 7 + 112 +
            // 15 = 134 high.
            pos->cy = 7 * ::GetSystemMetrics(SM_CYBORDER) + m_nDropItems * item + m_nSelHeight;
        }
        return Default();
    }
    case WM_WINDOWPOSCHANGED: {
        LRESULT result = Default();
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        if (!(pos->flags & SWP_NOSIZE) && m_nRequestedHeight != -1) {
            int field = m_nRequestedHeight - 6;
            // Cleared before the field is set, so a nested position message finds no request to
            // apply again. A request of 22 gives a field of 16; one of 6 or less leaves the field
            // alone.
            m_nRequestedHeight = -1;
            if (field > 0) {
                // The control resizes itself for the new field: not a request.
                m_bSettingHeight = true;
                SendMessage(CB_SETITEMHEIGHT, (WPARAM)-1, field);
                m_bSettingHeight = false;
            }
        }
        if (m_edit.m_hWnd && ::GetFocus() != m_edit.m_hWnd)
            m_edit.SendMessage(EM_SETSEL, (WPARAM)-1, 0);
        return result;
    }
    case WM_GETDLGCODE: {
        LRESULT code = Default();
        // While Enter is down the control claims every key, so the dialog manager does not use it
        // to press the default button.
        if (::GetKeyState(VK_RETURN) & 0x8000)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    default:
        break;
    }
    return CComboBox::WindowProc(msg, wp, lp);
}

// The control paints the field; the drop button and the frames are flat.
// The combo never sits on a docked bar here (bars do not dock), so its idle
// frame is the shadow colour and its button carries the extra edge.
void CComboBoxXP::OnPaint()
{
    RECT client;
    GetClientRect(&client);
    RECT button = client;
    // This strip is validated before the default painting, which keeps the system's own button
    // from showing under the flat one.
    button.left = client.right - ::GetSystemMetrics(SM_CXHTHUMB);
    ::ValidateRect(m_hWnd, &button);
    Default();

    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    bool dropped = GetDroppedState() != FALSE;
    bool hovering = m_hover.IsHovering();
    CDC dc;
    dc.Attach(::GetDC(m_hWnd), false);
    RECT area = client;
    ::InflateRect(&button, 0, -1);
    button.right -= 1;
    CDrawButton drop;
    drop.m_rect = button;
    drop.m_nStyle = (unsigned)DrawButtonDown | DrawButtonXPLook | DrawButtonExtraEdge;
    if (!enabled)
        drop.m_nStyle |= DrawButtonDisabled;
    if (hovering)
        drop.m_nStyle |= DrawButtonHot;
    if (dropped)
        drop.m_nStyle |= DrawButtonHot | DrawButtonPressed;
    drop.Draw(&dc, 0);

    HBRUSH outer = ::GetSysColorBrush(dropped || hovering ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
    ::FrameRect(dc, &area, outer);
    HBRUSH inner = ::GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    RECT field = area;
    ::InflateRect(&field, -1, -1);
    // FrameRect excludes the right edge, so the inner frame's last column falls on the button's
    // left column.
    field.right = button.left + 1;
    ::FrameRect(dc, &field, inner);
    ::ReleaseDC(m_hWnd, dc.Detach());
}

void CComboBoxXP::OnMouseMove(UINT flags, POINT pt)
{
    CComboBox::OnMouseMove(flags, pt);
    m_hover.OnMouseMove(nullptr);
}

void CComboBoxXP::OnMouseLeave()
{
    CComboBox::OnMouseLeave();
    m_hover.OnMouseLeave(nullptr);
}
