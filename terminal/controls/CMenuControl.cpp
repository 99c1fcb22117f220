/*
 * Shows a maximised child's caption buttons at the far end of a menu bar and turns clicks on them
 * into system commands. OnActivateChild records the child and shows or hides the item;
 * DelayLayoutAndDraw then computes the button rectangles, which painting and hit-testing both
 * read. A click passes through OnMouseMsg as press, moves and release, with m_nPressed and m_bDown
 * keeping its progress between messages.
 */
#include "CMenuControl.h"

#include "CClientDC.h"
#include "MenuBarFonts.h"

namespace {

// Both tables are indexed by the button enum, so their order must stay minimise, restore, close.
const UINT kCommands[CMenuControl::ButtonCount] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
const UINT kFrameStates[CMenuControl::ButtonCount] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE,
                                                      DFCS_CAPTIONCLOSE};
const int kCloseGap = 2;  // between restore and close

}  // namespace

CMenuControl::CMenuControl() noexcept
{
    m_fsStyle = 0;
    m_fsState = StateHidden;
    SIZE button = ButtonSize();
    // Three buttons, the gap before close and one pixel of margin at each end: 18-pixel buttons
    // give 3 * 18 + 2 + 2 = 58.
    m_sizeHorz = SIZE{ButtonCount * button.cx + kCloseGap + 2, MenuBarFonts::ItemHeight()};
}

// iMenuHeight less twice the border wide, less four times the border high.
SIZE CMenuControl::ButtonSize()
{
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    int menuHeight = ::GetSystemMetrics(SM_CYMENU), border = 1;
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        menuHeight = ncm.iMenuHeight;
        border = ncm.iBorderWidth;
    }
    // A menu height of 20 with a border of 1 gives buttons 18 wide and 16 high.
    return SIZE{menuHeight - 2 * border, menuHeight - 4 * border};
}

void CMenuControl::OnActivateChild(HWND hWndChild, BOOL bMaximized)
{
    m_hWndChild = hWndChild;
    ModifyState(StateHidden, hWndChild && bMaximized ? 0 : StateHidden);
    // Drops a press in progress, so its release cannot post a command to the newly activated
    // child.
    m_nPressed = -1;
    m_bDown = FALSE;
}

// A horizontal bar: the buttons at the right end of the first row, centred
// in it; a vertical bar: stacked at the bottom end.
void CMenuControl::DelayLayoutAndDraw(CDC* pDC, int nLength, BOOL bHorz)
{
    if (m_fsState & StateHidden) {
        // DrawButtons skips empty rectangles, so a hidden item leaves nothing to paint.
        for (RECT& rc : m_rcButtons)
            rc = RECT{};
        return;
    }
    SIZE b = ButtonSize();
    int row = MenuBarFonts::ItemHeight() + 2;
    if (bHorz) {
        // Works inwards from the far end. With nLength 400 and 18-pixel buttons, close spans 381
        // to 399, restore 361 to 379, minimise 343 to 361, and the item starts at 342.
        int right = nLength - 1;
        int top = (row - b.cy) / 2;
        m_rcButtons[ButtonClose] = RECT{right - b.cx, top, right, top + b.cy};
        right -= b.cx + kCloseGap;
        m_rcButtons[ButtonRestore] = RECT{right - b.cx, top, right, top + b.cy};
        right -= b.cx;
        m_rcButtons[ButtonMinimize] = RECT{right - b.cx, top, right, top + b.cy};
        m_rcItem = RECT{m_rcButtons[ButtonMinimize].left - 1, 0, nLength, row};
    } else {
        int bottom = nLength - 1;
        int left = (row - b.cx) / 2;
        m_rcButtons[ButtonClose] = RECT{left, bottom - b.cy, left + b.cx, bottom};
        bottom -= b.cy + kCloseGap;
        m_rcButtons[ButtonRestore] = RECT{left, bottom - b.cy, left + b.cx, bottom};
        bottom -= b.cy;
        m_rcButtons[ButtonMinimize] = RECT{left, bottom - b.cy, left + b.cx, bottom};
        m_rcItem = RECT{0, m_rcButtons[ButtonMinimize].top - 1, row, nLength};
    }
    DrawButtons(pDC);
}

void CMenuControl::Draw(CDC* pDC)
{
    if (!(m_fsState & StateHidden))
        DrawButtons(pDC);
}

void CMenuControl::DrawButtons(CDC* pDC) const
{
    for (int i = 0; i < ButtonCount; ++i) {
        RECT rc = m_rcButtons[i];
        if (::IsRectEmpty(&rc))
            continue;
        UINT state = kFrameStates[i];
        if (i == m_nPressed && m_bDown)
            state |= DFCS_PUSHED;
        ::DrawFrameControl(pDC->GetSafeHdc(), &rc, DFC_CAPTION, state);
    }
}

void CMenuControl::Redraw(HWND hBar) const
{
    CClientDC dc(hBar);
    DrawButtons(&dc);
}

int CMenuControl::HitTestButton(POINT pt) const
{
    // Needed because OnActivateChild hides the item without clearing the rectangles of the last
    // layout.
    if (m_fsState & StateHidden)
        return -1;
    for (int i = 0; i < ButtonCount; ++i)
        if (::PtInRect(&m_rcButtons[i], pt))
            return i;
    return -1;
}

// Down on a button presses it and holds the mouse; up over the same button
// sends its command to the child.
BOOL CMenuControl::OnMouseMsg(HWND hBar, UINT msg, POINT pt)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int hit = HitTestButton(pt);
        if (hit < 0)
            return FALSE;
        m_nPressed = hit;
        m_bDown = TRUE;
        ::SetCapture(hBar);
        Redraw(hBar);
        return TRUE;
    }
    case WM_MOUSEMOVE: {
        if (m_nPressed < 0)
            return FALSE;
        BOOL down = HitTestButton(pt) == m_nPressed;
        // Repaints only when the mouse crosses the button's edge, not on each move.
        if (down != m_bDown) {
            m_bDown = down;
            Redraw(hBar);
        }
        return TRUE;
    }
    case WM_LBUTTONUP: {
        if (m_nPressed < 0)
            return FALSE;
        // The index is kept for the command, while the members are reset first so that Redraw
        // shows the button raised.
        int pressed = m_nPressed;
        BOOL over = HitTestButton(pt) == pressed;
        m_nPressed = -1;
        m_bDown = FALSE;
        if (::GetCapture() == hBar)
            ::ReleaseCapture();
        Redraw(hBar);
        // Posted rather than sent, so this handler finishes before the child acts on the command.
        if (over && ::IsWindow(m_hWndChild))
            ::PostMessageA(m_hWndChild, WM_SYSCOMMAND, kCommands[pressed], 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CMenuControl::TrackPopup(HWND, DWORD, HWND) {}
