#include "CListCtrlEx.h"

#include "TextUtils.h"

#include <algorithm>
#include <cstring>

CListCtrlEx::CListCtrlEx() : m_oneTouch(0), m_grid(1), m_themed(0), m_flatBorder(0)
{
    m_notice[0] = '\0';
}

CListCtrlEx::~CListCtrlEx()
{
    if (IsWindow())
        DestroyWindow();
}

void CListCtrlEx::SetNoticeText(const char* text)
{
    CopyText(m_notice, sizeof(m_notice), text != nullptr ? text : "");
    if (IsWindow() && GetItemCount() == 0)
        Invalidate();
}

void CListCtrlEx::SetListStyles(int oneTouch, int grid, int themed)
{
    m_oneTouch = oneTouch;
    m_grid = grid;
    m_themed = themed;
    if (!IsWindow())
        return;
    DWORD styles = LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT | LVS_EX_UNDERLINEHOT;
    if (grid)
        styles |= LVS_EX_GRIDLINES;
    if (oneTouch)
        styles |= LVS_EX_ONECLICKACTIVATE | LVS_EX_TRACKSELECT;
    // Mask 0: every extended style is replaced.
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)styles);
    if (themed) {
        ModifyStyleEx(WS_EX_STATICEDGE, WS_EX_CLIENTEDGE);
        ModifyStyle(0, WS_BORDER);
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

// The list paints itself; an empty list gets the notice in the middle (at
// least 30 pixels down), in the default GUI font on a transparent background.
void CListCtrlEx::OnPaint()
{
    if (GetItemCount() > 0) {
        Default();
        DrawFlatBorder();
        return;
    }
    // Let the list paint its background, header and grid first.
    Default();
    DrawFlatBorder();
    if (m_notice[0] == '\0')
        return;
    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const UINT oldAlign = ::SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    const COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    RECT window;
    GetWindowRect(&window);
    const int x = (window.right - window.left) / 2;
    const int y = std::max(30L, (window.bottom - window.top) / 2);
    ::TextOutA(dc, x, y, m_notice, static_cast<int>(strlen(m_notice)));
    ::SetTextColor(dc, oldColor);
    ::SetTextAlign(dc, oldAlign);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
}

// While the list is empty in the details view, the notice follows the
// columns being resized.
BOOL CListCtrlEx::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (header != nullptr && (header->code == HDN_ITEMCHANGINGA || header->code == HDN_ITEMCHANGINGW) &&
        (::GetWindowLongPtrA(m_hWnd, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT && GetItemCount() == 0)
        Invalidate();
    return CListCtrl::OnNotify(wp, lp, result);
}

LRESULT CListCtrlEx::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_HSCROLL && lp == 0) {
        const LRESULT result = Default();
        if (GetItemCount() == 0)
            Invalidate();
        return result;
    }
    return CListCtrl::WindowProc(msg, wp, lp);
}

void CListCtrlEx::OnSize(UINT type, int cx, int cy)
{
    CListCtrl::OnSize(type, cx, cy);
    if (GetItemCount() == 0)
        Invalidate();
}

// Flattens the top and left edges of the sunken border: face colour on the
// outer line, shadow on the inner one. Only unthemed with the flat border on.
void CListCtrlEx::DrawFlatBorder()
{
    if (m_themed != 0 || m_flatBorder != 1)
        return;
    HDC dc = ::GetWindowDC(m_hWnd);
    if (dc == nullptr)
        return;
    RECT rect;
    GetWindowRect(&rect);
    POINT corner = {rect.right, rect.bottom};
    ::ScreenToClient(m_hWnd, &corner);
    const int r = corner.x;
    const int b = corner.y;
    HPEN face = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = ::SelectObject(dc, face);
    ::MoveToEx(dc, 0, b + 1, nullptr);
    ::LineTo(dc, 0, 0);
    ::LineTo(dc, r + 1, 0);
    ::SelectObject(dc, shadow);
    ::MoveToEx(dc, 1, b + 1, nullptr);
    ::LineTo(dc, 1, 1);
    ::LineTo(dc, r + 1, 1);
    ::SelectObject(dc, old);
    ::DeleteObject(face);
    ::DeleteObject(shadow);
    ::ReleaseDC(m_hWnd, dc);
}
