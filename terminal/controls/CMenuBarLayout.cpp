// The menu bar's size and non-client area: how the bar wraps its items into
// rows, where each item lies, how large the bar is for the frame's layout,
// and its borders and gripper.
#include "CMenuBar.h"

#include "CMenuButton.h"
#include "CWindowDC.h"
#include "MenuBarFonts.h"

#include <algorithm>

namespace {

const int kGripperWidth = 7;
const int kNoWrap = 0x7FFF;

}  // namespace

SIZE CMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The length is -1 and no dock bit is set, so CalcLayout takes its first branch for a fixed
    // bar. A dynamic bar ends in one of the last two branches: the remembered width when floating,
    // the available length otherwise.
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
}

SIZE CMenuBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    // A plain docking query, with no length and nothing to commit, counts as a fixed layout. The
    // dock bits are dropped on the way, so a docked bar that wraps reports the whole available
    // length instead of the extent of its rows.
    if (nLength == -1 && !(dwMode & (LM_MRUWIDTH | LM_COMMIT)) &&
        (dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
    return CalcLayout(dwMode, nLength);
}

// Sets the row ends so that rows are at most nWidth wide (an item wider than
// that gets a row of its own); returns the number of rows.
int CMenuBar::WrapMenuBar(int nCount, int nWidth)
{
    // With widths 40, 50, 30 and nWidth 100, the first item stays (40 + 50 = 90), the second is
    // marked because 40 + 50 + 30 = 120, and the result is 2 rows, 90 and 30 wide. The mark sits
    // on the item that ends a row, not on the one that starts the next.
    int rows = 0;
    int x = 0;
    // The last item is not examined, since nothing follows it that could move to a new row; the
    // row it closes is the one added in the return value.
    for (int i = 0; i + 1 < nCount; ++i) {
        CMenuItem* item = m_arrItems[(size_t)i];
        int cx = item->GetSize().cx;
        int next = m_arrItems[(size_t)i + 1]->GetSize().cx;
        if (x + cx > nWidth || x + cx + next > nWidth) {
            if (item->m_fsStyle & CMenuItem::StyleWrap) {
                item->ModifyState(0, CMenuItem::StateWrap);
                x = 0;
                ++rows;
            }
        } else {
            item->ModifyState(CMenuItem::StateWrap, 0);
            x += cx;
        }
    }
    return rows + 1;
}

// The smallest wrapping whose size suits nLength (a vertical length, or the
// width of a floating bar); a horizontal docked bar simply wraps at nLength.
void CMenuBar::SizeMenuBar(int nLength, BOOL bVert)
{
    int count = GetItemCount();
    if (!bVert && !IsFloating()) {
        WrapMenuBar(count, nLength);
        return;
    }
    // Width 0 breaks after each item that may wrap and so gives the narrowest bar; kNoWrap gives
    // the widest. The search below halves the gap between these two, and each trial rewrites the
    // wrap marks, so the last call to WrapMenuBar decides the result.
    WrapMenuBar(count, 0);
    SIZE sizeMin = CalcSize(count);
    WrapMenuBar(count, kNoWrap);
    SIZE sizeMax = CalcSize(count);
    while (sizeMin.cx < sizeMax.cx) {
        int mid = (sizeMin.cx + sizeMax.cx) / 2;
        WrapMenuBar(count, mid);
        SIZE size = CalcSize(count);
        // The trial came out as wide as the upper bound, so no narrower layout was gained and the
        // marks just set can stand.
        if (size.cx == sizeMax.cx)
            break;
        if (bVert) {
            // A trial taller than nLength needs wider rows, so it becomes the lower bound. If it
            // equals that bound already, the search can't advance, and the bar is wrapped again at
            // the upper bound because the marks now belong to the trial.
            if (nLength < size.cy) {
                if (size.cx == sizeMin.cx && size.cy == sizeMin.cy) {
                    WrapMenuBar(count, sizeMax.cx);
                    break;
                }
                sizeMin = size;
            } else if (nLength > size.cy) {
                sizeMax = size;
            } else {
                break;
            }
        } else {
            if (nLength < sizeMax.cx) {
                sizeMax = size;
            } else {
                if (size.cx == sizeMin.cx && size.cy == sizeMin.cy) {
                    WrapMenuBar(count, sizeMax.cx);
                    break;
                }
                sizeMin = size;
            }
        }
    }
}

// The rows' extent, with four pixels below.
SIZE CMenuBar::CalcSize(int nCount) const
{
    // Reads the item sizes and the wrap marks, not the item rectangles, so it can measure a trial
    // wrapping before anything is laid out. Two rows of items 20 high give 20 + 20 + 4 = 44.
    int x = 0, y = 0;
    SIZE size = {0, 0};
    for (int i = 0; i < nCount; ++i) {
        const CMenuItem* item = m_arrItems[(size_t)i];
        SIZE s = item->GetSize();
        size.cx = std::max<LONG>(size.cx, x + s.cx);
        size.cy = std::max<LONG>(size.cy, y + s.cy);
        x += s.cx;
        if (item->m_fsState & CMenuItem::StateWrap) {
            x = 0;
            y += s.cy;
        }
    }
    size.cy += 4;
    return size;
}

// Turns the wrap marks into item rectangles, so SizeMenuBar has to run first for a bar in rows. A
// vertical bar ignores the marks and stacks its items in one column. The step to the next item is
// read back from the rectangle that Layout has just set, which may differ from GetSize.
void CMenuBar::CalcItemLayout(int nCount, BOOL bVert)
{
    int x = 0, y = 0;
    for (int i = 0; i < nCount; ++i) {
        CMenuItem* item = m_arrItems[(size_t)i];
        if (bVert) {
            item->Layout(0, y, FALSE);
            y += item->m_rcItem.bottom - item->m_rcItem.top;
            continue;
        }
        item->Layout(x, y, TRUE);
        x += item->m_rcItem.right - item->m_rcItem.left;
        if (item->m_fsState & CMenuItem::StateWrap) {
            x = 0;
            y += item->m_rcItem.bottom - item->m_rcItem.top;
        }
    }
}

// Adds up the rectangles, so CalcItemLayout must have stacked the items vertically before this is
// called. Heights of 50, 40 and 60 give 150. The width doesn't depend on the items.
SIZE CMenuBar::CalcVertDockSize(int nCount) const
{
    SIZE size = {MenuBarFonts::ItemHeight(), 0};
    for (int i = 0; i < nCount; ++i) {
        const RECT& rc = m_arrItems[(size_t)i]->m_rcItem;
        size.cy += rc.bottom - rc.top;
    }
    return size;
}

// The length the bar may fill: for a dynamic bar what its frame leaves
// beside the frame borders, the margins and the gripper; otherwise its
// client area.
int CMenuBar::GetAvailableLength(BOOL bHorz) const
{
    bool gripper = (m_dwExStyle & CBRS_GRIPPER) != 0;
    if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        RECT rc = {};
        if (bHorz) {
            ::GetWindowRect(GetPopupOwner(), &rc);
            // A frame 800 wide with 4 pixel sizing borders, no margins and a gripper leaves 800 -
            // 8 - 7 = 785.
            return (rc.right - rc.left) -
                   (2 * ::GetSystemMetrics(SM_CXFRAME) + m_cxLeftBorder + m_cxRightBorder +
                    (gripper ? kGripperWidth : 0));
        }
        ::GetWindowRect(GetParent(), &rc);
        // The left and right borders are subtracted here too: on a vertical bar they are the
        // margins along its length, as DrawGripper takes the top and bottom ones across it.
        return (rc.bottom - rc.top) -
               (2 * MenuBarFonts::CyBorder2() + m_cxLeftBorder + m_cxRightBorder) -
               (gripper ? kGripperWidth : 0);
    }
    RECT client = {};
    GetClientRect(&client);
    return bHorz ? client.right - client.left : client.bottom - client.top;
}

// The library's margins (border lines, the bar's borders, the gripper), and
// two more pixels below: the client area reaches below the window.
void CMenuBar::CalcInsideRect(RECT& rect, BOOL bHorz) const
{
    CControlBar::CalcInsideRect(rect, bHorz);
    rect.bottom += 2;
}

// Chooses a wrapping, lays the items out and returns the outer size, margins included. The order
// of the cases matters: a fixed bar ignores the mode's dock and width bits, LM_MRUWIDTH wins over
// docking, and nLength counts only when none of these apply. Item rectangles are changed even when
// the caller merely asks for a size.
SIZE CMenuBar::CalcLayout(DWORD dwMode, int nLength)
{
    SIZE size = {0, 0};
    bool floating = IsFloating();
    BOOL horzMode = (dwMode & LM_HORZ) != 0;
    int count = GetItemCount();
    if (count > 0) {
        if ((m_dwStyle & CBRS_SIZE_FIXED) || !(m_dwStyle & CBRS_SIZE_DYNAMIC)) {
            if (!(m_dwStyle & CBRS_SIZE_DYNAMIC) && IsWindow())
                Invalidate();
            SizeMenuBar(kNoWrap, FALSE);
            CalcItemLayout(count, !horzMode);
            size = horzMode ? CalcSize(count) : CalcVertDockSize(count);
        } else if (dwMode & LM_MRUWIDTH) {
            SizeMenuBar(m_nMRUWidth, FALSE);
            CalcItemLayout(count, FALSE);
            size = CalcSize(count);
        } else if (dwMode & LM_HORZDOCK) {
            bool docked = !floating && !IsVertAligned();
            SizeMenuBar(docked ? GetAvailableLength(TRUE) : kNoWrap, FALSE);
            CalcItemLayout(count, FALSE);
            size = CalcSize(count);
            // A bar being dragged would take the available length here; bars
            // are never dragged in this library.
        } else if (dwMode & LM_VERTDOCK) {
            CalcItemLayout(count, TRUE);
            size = CalcVertDockSize(count);
        } else if (nLength != -1) {
            // The rectangle starts empty, so its right and bottom come out at or below zero and
            // its extent is minus the margins. Adding it to nLength turns an outer length into
            // room for items: 200 with 4 pixels on each side becomes 192.
            RECT inside = {0, 0, 0, 0};
            CalcInsideRect(inside, horzMode);
            BOOL lengthY = (dwMode & LM_LENGTHY) != 0;
            int length = nLength + (lengthY ? inside.bottom - inside.top : inside.right - inside.left);
            SizeMenuBar(length, lengthY);
            CalcItemLayout(count, lengthY);
            size = CalcSize(count);
        } else if (floating) {
            SizeMenuBar(m_nMRUWidth, FALSE);
            CalcItemLayout(count, FALSE);
            size = CalcSize(count);
        } else {
            // This is where a docked dynamic bar arrives from CalcFixedLayout. Lying flat it
            // claims the full available width with the height of its wrapped rows; upright it
            // returns a constant height, not the sum of its items.
            int available = GetAvailableLength(TRUE);
            SizeMenuBar(available, FALSE);
            CalcItemLayout(count, !horzMode);
            if (!horzMode) {
                if (IsWindow())
                    Invalidate();
                size = SIZE{MenuBarFonts::ItemHeight(), 10000};
            } else {
                size = SIZE{available, CalcSize(count).cy};
            }
        }
        if ((dwMode & LM_COMMIT) && floating && (m_dwStyle & CBRS_SIZE_DYNAMIC)) {
            BOOL delayed = m_bDelayedButtonLayout;
            m_bDelayedButtonLayout = FALSE;
            // The width is stored before the margins are added below, because SizeMenuBar expects
            // the room for items when it gets this value back.
            m_nMRUWidth = size.cx;
            m_bDelayedButtonLayout = delayed;
        }
    }

    RECT inside = {0, 0, 0, 0};
    CalcInsideRect(inside, horzMode);
    // Subtracting the negative extent enlarges the size: an inside rectangle of {5, 2, -5, 0} adds
    // 10 to the width and 2 to the height. A bar without items starts from zero here and gets its
    // size from the margins and the library's minimum.
    size.cx -= inside.right - inside.left;
    size.cy -= inside.bottom - inside.top;
    SIZE least = CControlBar::CalcFixedLayout((dwMode & LM_STRETCH) != 0, horzMode);
    size.cx = std::max(size.cx, least.cx);
    size.cy = std::max(size.cy, least.cy);
    return size;
}

// Called for its effect on the wrap marks and item rectangles; the size is discarded. A floating
// dynamic bar is laid out again at its remembered width, a docked one by its orientation.
void CMenuBar::CommitLayout()
{
    m_bDelayedButtonLayout = FALSE;
    DWORD mode;
    if (IsFloating() && (m_dwStyle & CBRS_SIZE_DYNAMIC))
        mode = LM_HORZ | LM_MRUWIDTH | LM_COMMIT;
    else if (m_dwStyle & CBRS_ORIENT_HORZ)
        mode = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
    else
        mode = LM_VERTDOCK | LM_COMMIT;
    CalcDynamicLayout(0, mode);
}

// The client area moves in by the margins (and reaches two pixels below).
void CMenuBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    RECT inside = {0, 0, 0, 0};
    // On entry the first rectangle is the proposed window, on return the client area. The right
    // and bottom values are negative insets, so all four sides are added.
    CalcInsideRect(inside, !IsVertAligned() || (m_dwStyle & CBRS_ORIENT_HORZ));
    RECT& rc = params->rgrc[0];
    rc.left += inside.left;
    rc.top += inside.top;
    rc.right += inside.right;
    rc.bottom += inside.bottom;
}

void CMenuBar::OnNcPaint()
{
    CWindowDC dc(m_hWnd);
    if (!dc.GetSafeHdc())
        return;
    RECT client, window;
    // The client rectangle goes to screen coordinates and then to window coordinates, the origin
    // of a window DC. Excluding it keeps the painting below off the items.
    GetClientRect(&client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    GetWindowRect(&window);
    ::OffsetRect(&client, -window.left, -window.top);
    dc.ExcludeClipRect(client);
    RECT rc = {0, 0, window.right - window.left, window.bottom - window.top};
    // DrawBorders shrinks rc to what lies within the border lines. Clipping to that keeps the
    // erase from wiping them out, and the gripper comes last because the erase would cover it.
    DrawBorders(dc, rc);
    ::IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    SendMessage(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc());
    DrawGripper(dc, rc);
}

// The bar's own flat borders with StyleFlatBorders, else the library's.
void CMenuBar::DrawBorders(HDC hdc, RECT& rect)
{
    if (!(m_dwExStyle & StyleFlatBorders)) {
        CControlBar::DrawBorders(hdc, rect);
        return;
    }
    DWORD style = m_dwStyle;
    if (!(style & CBRS_BORDER_ANY))
        return;
    CDC dc;
    dc.Attach(hdc, false);
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF face = ::GetSysColor(m_bThemed ? COLOR_MENUBAR : COLOR_BTNFACE);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    RECT r = rect;
    // The second line on the right and bottom needs a pixel of its own. With a right edge of 100,
    // r.right becomes 99, the shadow is drawn at 98 and the face line at 99.
    if (style & CBRS_BORDER_3D) {
        r.right -= 1;
        r.bottom -= 1;
    }
    int cx = r.right - r.left, cy = r.bottom - r.top;
    auto line = [&dc](int x, int y, int w, int h, COLORREF color) {
        dc.FillSolidRect(RECT{x, y, x + w, y + h}, color);
    };
    // Lines drawn later win the shared corners, so the shadow on the right and bottom runs through
    // to the ends.
    if (style & CBRS_BORDER_LEFT)
        line(r.left, r.top, 1, cy, face);
    if (style & CBRS_BORDER_TOP)
        line(r.left, r.top, cx, 1, face);
    if (style & CBRS_BORDER_RIGHT)
        line(r.right - 1, r.top, 1, cy, shadow);
    if (style & CBRS_BORDER_BOTTOM)
        line(r.left, r.bottom - 1, cx, 1, shadow);
    if (style & CBRS_BORDER_3D) {
        if (style & CBRS_BORDER_LEFT)
            line(r.left + 1, r.top + 1, 1, cy - 2, light);
        if (style & CBRS_BORDER_TOP)
            line(r.left + 1, r.top + 1, cx - 2, 1, light);
        if (style & CBRS_BORDER_RIGHT)
            line(r.right, r.top, 1, cy + 1, face);
        if (style & CBRS_BORDER_BOTTOM)
            line(r.left, r.bottom, cx + 1, 1, face);
    }
    dc.Detach();
    // The caller's rectangle loses the border width on each side that has a border, which
    // OnNcPaint relies on for its clipping.
    if (style & CBRS_BORDER_LEFT)
        rect.left += MenuBarFonts::CxBorder2();
    if (style & CBRS_BORDER_TOP)
        rect.top += MenuBarFonts::CyBorder2();
    if (style & CBRS_BORDER_RIGHT)
        rect.right -= MenuBarFonts::CxBorder2();
    if (style & CBRS_BORDER_BOTTOM)
        rect.bottom -= MenuBarFonts::CyBorder2();
}

// A raised strip three pixels wide across the start of a docked bar.
void CMenuBar::DrawGripper(HDC hdc, const RECT& rect)
{
    if (IsFloating() || !(m_dwExStyle & CBRS_GRIPPER))
        return;
    RECT g;
    // A vertical bar has the strip lying across its top, with the top and bottom borders serving
    // as left and right margins.
    if (!IsVertAligned() || (m_dwStyle & CBRS_ORIENT_HORZ))
        g = RECT{rect.left + 2, rect.top + m_cyTopBorder, rect.left + 5,
                 rect.bottom - m_cyBottomBorder};
    else
        g = RECT{rect.left + m_cyTopBorder, rect.top + 2, rect.right - m_cyBottomBorder,
                 rect.top + 5};
    CDC dc;
    dc.Attach(hdc, false);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Light lines stop one pixel short and the shadow lines follow at full length, so the far
    // corners are dark. In a strip from 2 to 5, column 2 is light, 4 is shadow and 3 keeps the
    // background.
    dc.FillSolidRect(RECT{g.left, g.top, g.right - 1, g.top + 1}, light);
    dc.FillSolidRect(RECT{g.left, g.top, g.left + 1, g.bottom - 1}, light);
    dc.FillSolidRect(RECT{g.right - 1, g.top, g.right, g.bottom}, shadow);
    dc.FillSolidRect(RECT{g.left, g.bottom - 1, g.right, g.bottom}, shadow);
    dc.Detach();
}
