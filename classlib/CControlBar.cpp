/*
 * Gives a frame's bars their margins, non-client drawing, size and message routing.
 * CalcFixedLayout adds the margins of CalcInsideRect to get a window size and OnNcCalcSize takes
 * the same ones off the client area, so the two must stay in step. CreateBar records the style and
 * looks for the frame before the window exists; commands, notifications and layout requests then
 * go to that frame through m_pDockSite. A set m_pfnSuper marks a subclassed common control, which
 * paints its own client area.
 */
#include "CControlBar.h"

#include "CFrameWnd.h"
#include "ModuleInstance.h"

#include <commctrl.h>

namespace {

// Takes two pixels off each side of rect that has a border line in style.
void TakeBorderLines(RECT& rect, DWORD style)
{
    const int cx = 2 * ::GetSystemMetrics(SM_CXBORDER);
    const int cy = 2 * ::GetSystemMetrics(SM_CYBORDER);
    if (style & CBRS_BORDER_LEFT)
        rect.left += cx;
    if (style & CBRS_BORDER_TOP)
        rect.top += cy;
    if (style & CBRS_BORDER_RIGHT)
        rect.right -= cx;
    if (style & CBRS_BORDER_BOTTOM)
        rect.bottom -= cy;
}

}  // namespace

CControlBar::CControlBar() noexcept = default;

CControlBar::~CControlBar() = default;

void CControlBar::SetBarStyle(DWORD style)
{
    DWORD old = m_dwStyle;
    m_dwStyle = style & CBRS_ALL;
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, so a changed border or gripper bit
    // reaches the client area at once. A bar without a window only stores the style.
    if (m_hWnd && (old & (CBRS_BORDER_ANY | CBRS_BORDER_3D | CBRS_GRIPPER)) !=
                      (m_dwStyle & (CBRS_BORDER_ANY | CBRS_BORDER_3D | CBRS_GRIPPER)))
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CControlBar::SetBorders(int left, int top, int right, int bottom) noexcept
{
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CControlBar::SetBorders(const RECT& borders) noexcept
{
    SetBorders(borders.left, borders.top, borders.right, borders.bottom);
}

RECT CControlBar::GetBorders() const noexcept
{
    return RECT{m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder};
}

BOOL CControlBar::IsVisible() const
{
    // Reads the bar's own WS_VISIBLE bit, where IsWindowVisible would also ask the parents: a
    // shown bar in a hidden frame still counts as visible.
    return m_hWnd && (::GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The bar's window gets WS_CHILD and the window-style bits; its frame is the
// nearest frame among the parents (the bar may be created inside a rebar).
BOOL CControlBar::CreateBar(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                            DWORD windowStyle, DWORD barStyle, HWND parent, UINT id)
{
    // Set before CreateEx because creation already sends WM_NCCALCSIZE, whose margins depend on
    // the style. This overwrites whatever SetBarStyle stored earlier.
    m_dwStyle = barStyle & CBRS_ALL;
    windowStyle |= WS_CHILD;
    FindDockSite(parent);
    static const bool registered = [] {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)registered;
    return CreateEx(exStyle, className, windowName, windowStyle, RECT{0, 0, 0, 0}, parent, id);
}

void CControlBar::FindDockSite(HWND parent)
{
    // A frame already found ends the loop at once, so a second call never replaces it. For a
    // parent that is no CFrameWnd the cast gives null and the walk goes on.
    for (HWND hwnd = parent; hwnd && !m_pDockSite; hwnd = ::GetParent(hwnd))
        m_pDockSite = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(hwnd));
}

// The margins: two pixels for each border line, the bar's own borders, and
// seven pixels for a gripper across the start of the bar.
void CControlBar::CalcInsideRect(RECT& rect, BOOL bHorz) const
{
    TakeBorderLines(rect, m_dwStyle);
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
        if (m_dwStyle & CBRS_GRIPPER)
            rect.left += 7;
    } else {
        // In a vertical bar the margins change axes. With borders left 4 and top 1, a horizontal
        // bar moves left by 4 and top by 1, a vertical one left by 1 and top by 4.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
        if (m_dwStyle & CBRS_GRIPPER)
            rect.top += 7;
    }
}

SIZE CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    RECT inside = {0, 0, 0, 0};
    CalcInsideRect(inside, bHorz);
    // Insets applied to an empty rect make left - right the sum of both margins. With side borders
    // of 3, a gripper and no border lines, a horizontal bar gets left 10 and right -3, hence 13
    // wide.
    SIZE size = {inside.left - inside.right, inside.top - inside.bottom};
    return Stretched(size, bStretch, bHorz);
}

SIZE CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CControlBar::DoPaint(HDC dc)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
}

// One-pixel lines along the bordered sides: shadow outside, highlight inside
// with CBRS_BORDER_3D; rect shrinks by the lines drawn.
void CControlBar::DrawBorders(HDC dc, RECT& rect)
{
    DWORD style = m_dwStyle;
    if (!(style & CBRS_BORDER_ANY))
        return;
    int cx = 2 * ::GetSystemMetrics(SM_CXBORDER), cy = 2 * ::GetSystemMetrics(SM_CYBORDER);
    HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH light = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
    RECT r = rect;
    auto line = [dc](int x, int y, int w, int h, HBRUSH brush) {
        RECT l = {x, y, x + w, y + h};
        ::FillRect(dc, &l, brush);
    };
    // The face-coloured bands go first because the one-pixel lines below are drawn on top of them.
    if (style & CBRS_BORDER_LEFT)
        line(r.left, r.top, cx, r.bottom - r.top, face);
    if (style & CBRS_BORDER_TOP)
        line(r.left, r.top, r.right - r.left, cy, face);
    if (style & CBRS_BORDER_RIGHT)
        line(r.right - cx, r.top, cx, r.bottom - r.top, face);
    if (style & CBRS_BORDER_BOTTOM)
        line(r.left, r.bottom - cy, r.right - r.left, cy, face);
    if (style & CBRS_BORDER_LEFT)
        line(r.left, r.top, 1, r.bottom - r.top, (style & CBRS_BORDER_3D) ? light : shadow);
    if (style & CBRS_BORDER_TOP)
        line(r.left, r.top, r.right - r.left, 1, shadow);
    if (style & CBRS_BORDER_TOP && style & CBRS_BORDER_3D)
        line(r.left, r.top + 1, r.right - r.left, 1, light);
    if (style & CBRS_BORDER_RIGHT)
        line(r.right - 1, r.top, 1, r.bottom - r.top, shadow);
    if (style & CBRS_BORDER_BOTTOM)
        line(r.left, r.bottom - 1, r.right - r.left, 1, shadow);
    if (style & CBRS_BORDER_BOTTOM && style & CBRS_BORDER_3D)
        line(r.left, r.bottom - 2, r.right - r.left, 1, light);
    TakeBorderLines(rect, style);
}

// A raised strip three pixels wide across the start of the bar.
void CControlBar::DrawGripper(HDC dc, const RECT& rect)
{
    if (!(m_dwStyle & CBRS_GRIPPER))
        return;
    RECT g = rect;
    if (IsHorizontal()) {
        // Two pixels of gap, three of strip and two more of gap make up the seven that
        // CalcInsideRect reserves.
        g.left += m_cxLeftBorder + 2;
        g.right = g.left + 3;
        g.top += m_cyTopBorder;
        g.bottom -= m_cyBottomBorder;
    } else {
        g.top += m_cyTopBorder + 2;
        g.bottom = g.top + 3;
        g.left += m_cxLeftBorder;
        g.right -= m_cxRightBorder;
    }
    ::DrawEdge(dc, &g, BDR_RAISEDINNER, BF_RECT);
}

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    RECT inside = {0, 0, 0, 0};
    CalcInsideRect(inside, IsHorizontal());
    // The proposed window rectangle comes in and the client rectangle goes out in the same place.
    // inside.right and inside.bottom hold negated margins, hence the additions.
    RECT& rc = params->rgrc[0];
    rc.left += inside.left;
    rc.top += inside.top;
    rc.right += inside.right;
    rc.bottom += inside.bottom;
    // A bar smaller than its margins, such as one just created at size 0, gets an empty client
    // area instead of an inverted one.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
}

// The non-client area: the face colour, the border lines and the gripper.
void CControlBar::OnNcPaint()
{
    HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc)
        return;
    // The window DC has its origin at the window's top left corner, so the client rectangle goes
    // through screen coordinates to window ones. Excluding it keeps the fill below off the client
    // area.
    RECT client, window;
    ::GetClientRect(m_hWnd, &client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::GetWindowRect(m_hWnd, &window);
    ::OffsetRect(&client, -window.left, -window.top);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    RECT rc = {0, 0, window.right - window.left, window.bottom - window.top};
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // DrawBorders must come first: it shrinks rc, and the gripper is placed inside what remains.
    DrawBorders(dc, rc);
    DrawGripper(dc, rc);
    ::ReleaseDC(m_hWnd, dc);
}

void CControlBar::OnPaint()
{
    if (m_pfnSuper) {
        // A common control paints itself.
        Default();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (dc)
        DoPaint(dc);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CControlBar::OnEraseBkgnd(HDC dc)
{
    if (m_pfnSuper)
        return CWnd::OnEraseBkgnd(dc);
    return TRUE;  // DoPaint fills the whole client area
}

BOOL CControlBar::OnCommand(WPARAM wp, LPARAM lp)
{
    if (m_pDockSite && m_pDockSite->m_hWnd)
        return m_pDockSite->RouteCommand(wp, lp);
    return FALSE;
}

// A notification goes to the frame; one the frame leaves (a tool tip's own
// messages to its control, for instance) reaches the bar's control.
BOOL CControlBar::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (m_pDockSite && m_pDockSite->m_hWnd)
        return m_pDockSite->RouteNotify(wp, lp, result);
    return FALSE;
}

void CControlBar::RequestLayout() const
{
    if (m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->RecalcLayout();
}

LRESULT CControlBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCCALCSIZE: {
        // Default first sets the client rectangle as the window's own procedure wants it; the
        // bar's margins then come off that result.
        LRESULT result = Default();
        // With wp FALSE, lp points to a lone RECT, which rgrc[0] matches as the structure's first
        // member.
        if (lp)
            OnNcCalcSize((BOOL)wp, reinterpret_cast<NCCALCSIZE_PARAMS*>(lp));
        return wp ? result : 0;
    }
    case WM_NCPAINT:
        if (m_pfnSuper)
            Default();
        OnNcPaint();
        return 0;
    case WM_NCHITTEST: {
        LRESULT hit = Default();
        // Border and gripper pixels are no standard frame part and can come back as HTNOWHERE;
        // HTCLIENT lets mouse input there reach the bar as client messages.
        return hit == HTNOWHERE ? HTCLIENT : hit;
    }
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}
