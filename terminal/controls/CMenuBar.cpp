/*
 * Turns a Win32 menu into a row of item objects and runs their pop-ups. LoadMenuBar, SetMenu and
 * OnSetMenu take a menu, and InitItems rebuilds m_arrItems from it. Mouse and keyboard handlers
 * move one selection, kept in m_nTrackingState and m_nCurIndex, mostly through SetTrackingState,
 * which also redraws the items concerned. TrackPopup opens an item in a loop and shares
 * s_pMenuBar, s_hMsgHook and m_bLoop with a message filter that runs while the pop-up is open and
 * can name the next item. In a multi-document frame the row also follows the active child.
 */
#include "CMenuBar.h"
#include "CallbackGuard.h"

#include "CClientDC.h"
#include "CFrameWnd.h"
#include "CMDIFrameWnd.h"
#include "CMenuButton.h"
#include "CMenuControl.h"
#include "CMenuIcon.h"
#include "CReBar.h"
#include "MenuBarFonts.h"
#include "ModuleInstance.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

// A hook procedure receives no object pointer, so the bar whose pop-up is open is kept here. Null
// means that no pop-up is being tracked.
CMenuBar* CMenuBar::s_pMenuBar = nullptr;
HHOOK CMenuBar::s_hMsgHook = nullptr;

namespace {

const UINT_PTR kHotTimer = 1;
const UINT kHotTimerPeriod = 100;
const int kMaxListedChildren = 9;  // the tenth entry opens the full list

}  // namespace

CMenuBar::CMenuBar() noexcept = default;

CMenuBar::~CMenuBar()
{
    DeleteItems();
    if (s_pMenuBar == this)
        s_pMenuBar = nullptr;
}

UINT CMenuBar::GetMenuMessage()
{
    static const UINT msg = ::RegisterWindowMessageA("CMenuBar::WM_GETMENU");
    return msg;
}

UINT CMenuBar::SetMenuNullMessage()
{
    static const UINT msg = ::RegisterWindowMessageA("CMenuBar::MB_SET_MENU_NULL");
    return msg;
}

BOOL CMenuBar::InitMenuFonts(BOOL bForce)
{
    return MenuBarFonts::Init(bForce);
}

BOOL CMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, RECT rcBorders, UINT nID)
{
    if (!pParentWnd)
        return FALSE;
    SetBorders(rcBorders);
    m_dwExStyle = dwStyle;
    LPCSTR cls = RegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                  ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW),
                                  (HBRUSH)(COLOR_BTNFACE + 1));
    if (!cls)
        return FALSE;
    // The window gets the upper half of the style without bit 0x00400000, which Windows would read
    // as WS_DLGFRAME. The unmasked value goes along separately as the bar's style.
    return CreateBar(0, cls, "MenuBar", dwStyle & 0xFFBF0000, dwStyle, pParentWnd->m_hWnd, nID);
}

// The frame: the bar's frame window, or its parent when it has none.
HWND CMenuBar::GetFrameWindow() const
{
    if (m_pDockSite && m_pDockSite->m_hWnd)
        return m_pDockSite->m_hWnd;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return owner ? owner : ::GetParent(m_hWnd);
}

// Pop-ups belong to the top-level window: it gets their commands and their
// WM_INITMENUPOPUP (where the command states are set).
HWND CMenuBar::GetPopupOwner() const
{
    return ::GetAncestor(m_hWnd, GA_ROOT);
}

int CMenuBar::OnCreate(CREATESTRUCTA* cs)
{
    if (CControlBar::OnCreate(cs) == -1)
        return -1;
    HWND frame = GetFrameWindow();
    m_hookFrame.Install(this, frame);
    // The frame must already have its MDI client here for the bar to hook it and to get the child
    // icon and caption buttons.
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(frame));
        mdi && mdi->m_hWndMDIClient) {
        m_bMDIApp = TRUE;
        m_hWndMDIClient = mdi->m_hWndMDIClient;
        m_hookMDIClient.Install(this, m_hWndMDIClient);
    }
    InitMenuFonts(FALSE);
    return 0;
}

void CMenuBar::OnDestroy()
{
    CControlBar::OnDestroy();
    DeleteItems();
    if (m_nIDEvent) {
        ::KillTimer(m_hWnd, m_nIDEvent);
        m_nIDEvent = 0;
    }
    // Set directly, because the items are already deleted and there is nothing left for
    // SetTrackingState to redraw.
    m_nTrackingState = StateNone;
    m_nCurIndex = -1;
}

void CMenuBar::PostSetMenuNull()
{
    HWND frame = GetFrameWindow();
    // Posted to the bar itself, so that WindowProc takes the menu off the frame after the current
    // call has finished. Nothing is posted when the frame carries no menu.
    if (frame && ::GetMenu(frame))
        PostMessage(SetMenuNullMessage(), (WPARAM)frame, 0);
}

BOOL CMenuBar::LoadMenuBar(UINT nIDResource)
{
    PostSetMenuNull();
    m_hMenu = ::LoadMenuA(GetModuleInstance(), MAKEINTRESOURCEA(nIDResource));
    // m_hMenu has already been overwritten, so a failed load empties the row instead of leaving
    // buttons for the former menu.
    if (!m_hMenu) {
        DeleteItems();
        return FALSE;
    }
    InitItems();
    return TRUE;
}

// Returns the former menu without destroying it; what becomes of it is up to the caller. A null
// hMenu empties the item list and leaves m_hWindowMenu as it was.
HMENU CMenuBar::SetMenu(HMENU hMenu, HMENU hWindowMenu)
{
    PostSetMenuNull();
    HMENU old = m_hMenu;
    m_hMenu = hMenu;
    InitItems();
    if (hMenu) {
        m_hWindowMenu = hWindowMenu;
        RefreshBar();
    }
    return old;
}

// The client would put the menu into the frame; the bar shows it instead, and
// the frame's own menu goes.
HMENU CMenuBar::OnSetMenu(HMENU hMenu, HMENU hWindowMenu)
{
    m_hWndLastChild = GetActiveChild(nullptr);
    // A null window menu keeps the one in use, so OnInitMenuPopup still has a menu to put the
    // window list into.
    return SetMenu(hMenu, hWindowMenu ? hWindowMenu : m_hWindowMenu);
}

HWND CMenuBar::GetActiveChild(BOOL* pMaximized) const
{
    BOOL maximized = FALSE;
    HWND child = m_hWndMDIClient
                     ? (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&maximized)
                     : nullptr;
    // Reduced to 0 or 1, and to 0 without a child, so that UpdateMDIItems can compare it with the
    // stored flag.
    if (pMaximized)
        *pMaximized = child && maximized;
    return child;
}

void CMenuBar::DeleteItems()
{
    for (CMenuItem* item : m_arrItems)
        delete item;
    m_arrItems.clear();
    // Both point at items of the array that have just been deleted with the rest; they are cleared
    // here and must not be deleted on their own.
    m_pMenuIcon = nullptr;
    m_pMenuControl = nullptr;
}

// One button per top-level entry, in the menu's order.
void CMenuBar::InitItems()
{
    // Comes before DeleteItems, since it still touches the selected item and then resets
    // m_nCurIndex, which would otherwise index a row that is gone.
    SetTrackingState(StateNone);
    DeleteItems();
    if (!m_hMenu)
        return;
    InitMenuFonts(FALSE);
    int count = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < count; ++i)
        m_arrItems.push_back(new CMenuButton(m_hMenu, i));
    // The icon goes in front and the caption buttons at the end, so in a multi-document bar menu
    // entry i sits at index i + 1. The array owns these two items as well.
    if (m_bMDIApp) {
        m_pMenuIcon = new CMenuIcon;
        m_arrItems.insert(m_arrItems.begin(), m_pMenuIcon);
        m_pMenuControl = new CMenuControl;
        m_arrItems.push_back(m_pMenuControl);
        // Forced, because the new items have not been told about the child even when the stored
        // child and flag are unchanged. The forced form leaves refreshing the bar to the caller.
        UpdateMDIItems(TRUE);
    }
}

// A maximised active child shows its icon and caption buttons on the bar.
void CMenuBar::UpdateMDIItems(BOOL bForce)
{
    if (!m_bMDIApp || !m_pMenuIcon || !m_pMenuControl)
        return;
    BOOL maximized = FALSE;
    HWND child = GetActiveChild(&maximized);
    // OnUpdateCmdUI comes here again and again; without this test each call would lay out and
    // repaint the bar.
    if (!bForce && child == m_hWndActiveChild && maximized == m_bChildMaximized)
        return;
    m_hWndActiveChild = child;
    m_bChildMaximized = maximized;
    m_pMenuIcon->OnActivateChild(child, maximized);
    m_pMenuControl->OnActivateChild(child, maximized);
    if (!bForce)
        RefreshBar();
}

// The bar inside a rebar band also needs its band resized.
void CMenuBar::RefreshBar()
{
    Invalidate();
    HWND parent = GetParent();
    if (auto* rebar = dynamic_cast<CReBar*>(CWnd::FromHandle(parent))) {
        m_bDelayedButtonLayout = TRUE;
        CommitLayout();
        rebar->UpdateBandSize(this);
    }
    if (m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->RecalcLayout();
}

// The entries of the bar are pop-ups; their commands are updated when a
// pop-up opens. A multi-document bar follows the active child here.
void CMenuBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    if (m_bMDIApp)
        UpdateMDIItems(FALSE);
}

// The window list: a separator, then "&1 title" ... "&9 title" for the
// children in the client's order (ids from IDM_FIRST_MDICHILD, the active
// one checked), and "&More windows..." as the tenth entry when there are
// more. The list of the last opening is taken off first.
void CMenuBar::OnInitMenuPopup()
{
    HMENU menu = m_hWindowMenu;
    if (!menu || !m_hWndMDIClient)
        return;
    // Runs backwards so that a deletion does not shift the entries still to be looked at. The
    // range covers ten ids: nine children and the entry for the full list.
    for (int i = ::GetMenuItemCount(menu) - 1; i >= 0; --i) {
        UINT id = ::GetMenuItemID(menu, i);
        if (id >= IDM_FIRST_MDICHILD && id <= IDM_FIRST_MDICHILD + kMaxListedChildren)
            ::DeleteMenu(menu, (UINT)i, MF_BYPOSITION);
    }
    // A separator now at the end is taken for the one appended with the last list. Without this
    // step each opening would add another.
    int last = ::GetMenuItemCount(menu) - 1;
    if (last >= 0 && (::GetMenuState(menu, (UINT)last, MF_BYPOSITION) & MF_SEPARATOR))
        ::DeleteMenu(menu, (UINT)last, MF_BYPOSITION);

    std::vector<std::pair<UINT, HWND>> children;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(child);
        // Owned windows, such as the icon titles of minimised children, are not documents and are
        // passed over.
        if (id >= IDM_FIRST_MDICHILD && ::GetWindow(child, GW_OWNER) == nullptr)
            children.push_back({id, child});
    }
    if (children.empty())
        return;
    // GetWindow delivers the children in Z order, which changes with each activation; sorting the
    // pairs by id keeps the numbering steady.
    std::sort(children.begin(), children.end());
    HWND active = GetActiveChild(nullptr);
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    // With 12 children, nine are listed as 1 to 9 and the tenth entry, with id IDM_FIRST_MDICHILD
    // + 9, stands for the full list.
    int listed = std::min<int>((int)children.size(), kMaxListedChildren);
    for (int i = 0; i < listed; ++i) {
        char title[256] = "";
        ::GetWindowTextA(children[(size_t)i].second, title, sizeof(title));
        // The title holds at most 255 characters; with the ampersand, digit, space and final zero
        // that makes 259 bytes, so the text is not cut here.
        char text[300];
        snprintf(text, sizeof(text), "&%d %s", i + 1, title);
        UINT flags = MF_STRING | (children[(size_t)i].second == active ? MF_CHECKED : 0);
        ::AppendMenuA(menu, flags, IDM_FIRST_MDICHILD + (UINT)i, text);
    }
    if ((int)children.size() > kMaxListedChildren)
        ::AppendMenuA(menu, MF_STRING, IDM_FIRST_MDICHILD + kMaxListedChildren,
                      "&More windows...");
}

void CMenuBar::DoPaint(HDC dc)
{
    CDC cdc;
    cdc.Attach(dc, false);
    RECT rc;
    GetClientRect(&rc);
    cdc.FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
    for (CMenuItem* item : m_arrItems) {
        // The bar's look is copied to the item before each drawing, so a changed flag takes effect
        // at the next paint without rebuilding the row.
        item->m_bXPLook = m_bXPLook;
        item->m_bThemed = m_bThemed;
        item->Draw(&cdc);
    }
    if (m_pMenuControl) {
        int length;
        BOOL horz = !IsVertAligned() || (m_dwStyle & CBRS_ORIENT_HORZ);
        if (IsFloating())
            length = rc.right - rc.left;
        else
            length = GetAvailableLength(horz);
        m_pMenuControl->DelayLayoutAndDraw(&cdc, length, horz);
    }
    // The context belongs to the caller and has to be let go before cdc is destroyed.
    cdc.Detach();
}

// One item at once through a client context, without touching the others.
void CMenuBar::DrawItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetItemCount() || !IsWindow())
        return;
    CClientDC dc(m_hWnd);
    CMenuItem* item = m_arrItems[(size_t)nIndex];
    item->m_bXPLook = m_bXPLook;
    item->m_bThemed = m_bThemed;
    item->Draw(&dc);
    // The caption buttons sit over the end of the row.
    if (m_pMenuControl && item != m_pMenuControl) {
        RECT overlap;
        if (::IntersectRect(&overlap, &item->m_rcItem, &m_pMenuControl->m_rcItem))
            m_pMenuControl->Draw(&dc);
    }
}

BOOL CMenuBar::OnEraseBkgnd(HDC)
{
    return (BOOL)Default();  // the class brush
}

void CMenuBar::OnSettingChange()
{
    if (InitMenuFonts(TRUE) && m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->RecalcLayout();
}

void CMenuBar::OnFrameNcActivate(BOOL bActive)
{
    HWND top = GetPopupOwner();
    // A disabled top-level window, as under a modal dialog, shows the bar as inactive even when
    // the message says active.
    if (top && !::IsWindowEnabled(top))
        bActive = FALSE;
    bActive = bActive ? TRUE : FALSE;
    if (bActive == m_bFrameActive)
        return;
    // ModifyState takes the bits to clear first and the bits to set second.
    for (CMenuItem* item : m_arrItems)
        item->ModifyState(bActive ? CMenuItem::StateInactive : 0,
                          bActive ? 0 : CMenuItem::StateInactive);
    m_bFrameActive = bActive;
    if (IsWindow()) {
        CClientDC dc(m_hWnd);
        DoPaint(dc);
    }
}

// Takes the hot and pressed marks off the current item, then marks the new one: pressed for
// StatePopup, hot for the other selecting states. With StateNone or an index outside the row
// nothing stays selected and m_nCurIndex is -1. A caller that wants to keep an index for later
// must therefore store it after this call.
void CMenuBar::SetTrackingState(int nState, int nIndex)
{
    // Leaving the hot state forgets an Alt press noted in OnMenuInput, so the next release of Alt
    // selects the bar again.
    if (m_nTrackingState == StateHot)
        m_bIgnoreAlt = FALSE;
    m_nTrackingState = nState;
    if (m_nCurIndex >= 0 && m_nCurIndex < GetItemCount()) {
        m_arrItems[(size_t)m_nCurIndex]->ModifyState(CMenuItem::StateHot | CMenuItem::StatePressed, 0);
        DrawItem(m_nCurIndex);
        m_nCurIndex = -1;
    }
    if (nState != StateNone && nIndex >= 0 && nIndex < GetItemCount()) {
        m_nCurIndex = nIndex;
        CMenuItem* item = m_arrItems[(size_t)nIndex];
        if (nState == StatePopup)
            item->ModifyState(CMenuItem::StateHot, CMenuItem::StatePressed);
        else
            item->ModifyState(CMenuItem::StatePressed, CMenuItem::StateHot);
        DrawItem(nIndex);
    }
    // Each change starts with both arrows free to leave the pop-up; OnMenuSelect and
    // UpdateArrowFlags then narrow this to the entry and menu in use.
    m_bProcessLeftArrow = TRUE;
    m_bProcessRightArrow = TRUE;
}

int CMenuBar::HitTestItem(POINT point) const
{
    for (size_t i = 0; i < m_arrItems.size(); ++i) {
        const CMenuItem* item = m_arrItems[i];
        if ((item->m_fsStyle & CMenuItem::StyleTrack) && ::PtInRect(&item->m_rcItem, point))
            return (int)i;
    }
    return -1;
}

void CMenuBar::OnMouseMove(UINT flags, POINT pt)
{
    // The caption buttons see the mouse first, and a message they use goes no further.
    // OnLButtonDown and OnLButtonUp do the same.
    if (m_pMenuControl && m_pMenuControl->OnMouseMsg(m_hWnd, WM_MOUSEMOVE, pt))
        return;
    int hit = HitTestItem(pt);
    if (hit < 0) {
        // Empty bar space ends any selection, also one made from the
        // keyboard.
        if (m_nTrackingState != StateNone)
            SetTrackingState(StateNone);
    } else if (hit != m_nCurIndex || m_nTrackingState == StateNone) {
        // Reached when the item changes or nothing was selected. A move within the item already
        // selected from the keyboard thus leaves StateButton alone.
        SetTrackingState(StateHot, hit);
        // No mouse move arrives once the pointer is off the bar, so a timer looks every 100 ms. A
        // nonzero m_nIDEvent means it is already running.
        if (!m_nIDEvent)
            m_nIDEvent = ::SetTimer(m_hWnd, kHotTimer, kHotTimerPeriod, nullptr);
    }
    CControlBar::OnMouseMove(flags, pt);
}

// The mouse left the bar without a move over it telling so.
void CMenuBar::OnTimer(UINT_PTR id)
{
    // In the other states the timer ticks on without effect; it is stopped when a hot bar finds
    // the pointer outside its window.
    if (m_nTrackingState == StateHot && id == m_nIDEvent) {
        POINT pt;
        RECT rc;
        ::GetCursorPos(&pt);
        GetWindowRect(&rc);
        if (!::PtInRect(&rc, pt)) {
            SetTrackingState(StateNone);
            ::KillTimer(m_hWnd, m_nIDEvent);
            m_nIDEvent = 0;
        }
    }
    CControlBar::OnTimer(id);
}

void CMenuBar::OnLButtonDown(UINT flags, POINT pt)
{
    if (m_pMenuControl && m_pMenuControl->OnMouseMsg(m_hWnd, WM_LBUTTONDOWN, pt))
        return;
    int hit = HitTestItem(pt);
    if (hit >= 0) {
        TrackPopup(hit);
        return;
    }
    CControlBar::OnLButtonDown(flags, pt);
}

void CMenuBar::OnLButtonUp(UINT flags, POINT pt)
{
    if (m_pMenuControl && m_pMenuControl->OnMouseMsg(m_hWnd, WM_LBUTTONUP, pt))
        return;
    CControlBar::OnLButtonUp(flags, pt);
}

// The pop-up loop: each pass opens the current item's pop-up under the
// filter hook; the hook may end the pop-up and name the next item to open.
void CMenuBar::TrackPopup(int nIndex)
{
    // A set s_pMenuBar means a pop-up is already open, on this bar or another; the static hook
    // data can serve one at a time.
    if (nIndex < 0 || nIndex >= GetItemCount() || s_pMenuBar)
        return;
    HWND owner = GetPopupOwner();
    m_nCurIndex = nIndex;
    m_bLoop = TRUE;
    while (m_bLoop) {
        ::UpdateWindow(m_hWnd);
        // The index is passed by value, so it survives the reset of m_nCurIndex inside.
        SetTrackingState(StatePopup, m_nCurIndex);
        s_pMenuBar = this;
        // Cleared before the pop-up opens, so a chosen command or Escape ends the loop after one
        // pass. With item 1 open, Right makes the filter store 2 in m_nCurIndex and set m_bLoop;
        // item 1's pop-up is cancelled, and the next pass opens item 2.
        m_bLoop = FALSE;
        s_hMsgHook = ::SetWindowsHookExA(WH_MSGFILTER, MenuInputFilter, nullptr,
                                         ::GetCurrentThreadId());
        m_nTrackingState = StatePopup;
        if (m_nCurIndex >= 0 && m_nCurIndex < GetItemCount())
            m_arrItems[(size_t)m_nCurIndex]->TrackPopup(m_hWnd, m_dwStyle, owner);
        if (s_hMsgHook)
            ::UnhookWindowsHookEx(s_hMsgHook);
        s_hMsgHook = nullptr;
        s_pMenuBar = nullptr;
        // A message handled while the pop-up was open may have destroyed the bar's window; there
        // is then no selection left to tidy up.
        if (!IsWindow())
            return;
    }
    // A click on the open item's own button left it selected as from the
    // keyboard; every other way out leaves nothing selected.
    if (m_nTrackingState != StateButton)
        SetTrackingState(StateNone);
}

LRESULT CALLBACK CMenuBar::MenuInputFilter(int code, WPARAM wp, LPARAM lp)
{
    // Returning 1 keeps the message from the menu loop. The MSGF_MENU test leaves out dialog and
    // scroll bar messages, which the same kind of hook also sees.
    if (GuardCallback("menu input hook", false, [&] {
            return code == MSGF_MENU && s_pMenuBar && lp &&
                   s_pMenuBar->OnMenuInput(*reinterpret_cast<MSG*>(lp));
        }))
        return 1;
    return ::CallNextHookEx(s_hMsgHook, code, wp, lp);
}

BOOL CMenuBar::OnMenuInput(MSG& msg)
{
    // The casts keep the sign: on a monitor left of the primary one, a low word of 0xFFF6 is x =
    // -10, not 65526. For key messages pt has no meaning and is not used.
    POINT pt = {(short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam)};
    ::ScreenToClient(m_hWnd, &pt);
    HWND owner = GetPopupOwner();
    switch (msg.message) {
    case WM_KEYDOWN: {
        // On a vertical bar Left and Right do not lead to a neighbouring item, so the pop-up keeps
        // its arrow keys.
        if (IsVertAligned() && !(m_dwStyle & CBRS_ORIENT_HORZ))
            return FALSE;
        UINT vk = (UINT)msg.wParam;
        if (vk == VK_LEFT || vk == VK_RIGHT)
            UpdateArrowFlags();
        if ((vk == VK_LEFT && m_bProcessLeftArrow) || (vk == VK_RIGHT && m_bProcessRightArrow)) {
            // Worked out before SetTrackingState resets m_nCurIndex and stored after it. The
            // posted WM_CANCELMODE closes the open pop-up, and m_bLoop makes TrackPopup open the
            // next one. StateNone in between also makes OnMenuSelect ignore messages from the
            // closing pop-up.
            int next = GetNextOrPrevButton(m_nCurIndex, vk == VK_LEFT);
            ::PostMessageA(owner, WM_CANCELMODE, 0, 0);
            SetTrackingState(StateNone);
            m_nCurIndex = next;
            m_bLoop = TRUE;
            return TRUE;
        }
        return FALSE;
    }
    case WM_SYSKEYDOWN:
        // Remembered so that TranslateFrameMessage does not take the release of this same Alt
        // press as a wish to select the bar.
        m_bIgnoreAlt = TRUE;
        return FALSE;
    case WM_MOUSEMOVE:
        // Move messages can arrive with the pointer at rest. Without this comparison, one of them
        // would pull a pop-up reached with the arrow keys back to the item under the pointer.
        if (pt.x != m_ptMouse.x || pt.y != m_ptMouse.y) {
            int hit = HitTestItem(pt);
            if (hit >= 0 && hit != m_nCurIndex) {
                ::PostMessageA(owner, WM_CANCELMODE, 0, 0);
                SetTrackingState(StateNone);
                m_nCurIndex = hit;
                m_bLoop = TRUE;
            }
            m_ptMouse = pt;
        }
        return FALSE;
    case WM_LBUTTONDOWN:
        if (HitTestItem(pt) == m_nCurIndex && m_nCurIndex >= 0) {
            ::PostMessageA(owner, WM_CANCELMODE, 0, 0);
            // StateButton tells TrackPopup to leave the item selected after the pop-up has closed.
            SetTrackingState(StateButton, m_nCurIndex);
            m_bLoop = FALSE;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Right leaves the pop-up only from an entry without a submenu (on one with
// a submenu it opens that); Left only from the bar item's own pop-up (inside
// a nested submenu it closes that).
void CMenuBar::OnMenuSelect(HMENU hMenu, UINT nItem, UINT nFlags)
{
    // A null menu comes with the message that reports a closed menu and says nothing about the
    // arrows.
    if (m_nTrackingState != StatePopup || !hMenu)
        return;
    (void)nItem;
    m_bProcessRightArrow = (nFlags & MF_POPUP) == 0;
    HMENU own = ItemPopup(m_nCurIndex);
    if (own)
        m_bProcessLeftArrow = hMenu == own;
}

// The arrow flags from the innermost open pop-up itself: Wine sends no new
// WM_MENUSELECT for the entry of a submenu that Left has just closed, so the
// flags of the last WM_MENUSELECT may belong to a menu that is gone.
void CMenuBar::UpdateArrowFlags()
{
    HWND inner = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            char name[16] = "";
            ::GetClassNameA(hwnd, name, sizeof(name));
            // #32768 is the window class of pop-up menus.
            if (lstrcmpA(name, "#32768") != 0 || !::IsWindowVisible(hwnd))
                return TRUE;
            *reinterpret_cast<HWND*>(lp) = hwnd;  // the topmost comes first
            return FALSE;
        },
        (LPARAM)&inner);
    HMENU menu = inner ? (HMENU)::SendMessageA(inner, MN_GETHMENU, 0, 0) : nullptr;
    if (!menu || m_nCurIndex < 0 || m_nCurIndex >= GetItemCount())
        return;
    if (HMENU own = ItemPopup(m_nCurIndex))
        m_bProcessLeftArrow = menu == own;
    // The right flag follows the highlighted entry: one with a submenu keeps Right for opening it.
    // With no entry highlighted the flag keeps its last value.
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (::GetMenuState(menu, (UINT)i, MF_BYPOSITION) & MF_HILITE) {
            m_bProcessRightArrow = ::GetSubMenu(menu, i) == nullptr;
            return;
        }
    }
}

HMENU CMenuBar::ItemPopup(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return nullptr;
    CMenuItem* item = m_arrItems[(size_t)nIndex];
    if (auto* button = dynamic_cast<CMenuButton*>(item))
        return button->GetSubMenu();
    // The icon item opens the child's system menu; FALSE asks for the menu in use without
    // resetting it. Items with no pop-up known here give null, and callers then leave the left
    // flag as it is.
    if (item == m_pMenuIcon && m_pMenuIcon->GetChild())
        return ::GetSystemMenu(m_pMenuIcon->GetChild(), FALSE);
    return nullptr;
}

// The next (or previous) item that can be opened, going round the ends.
int CMenuBar::GetNextOrPrevButton(int nIndex, BOOL bPrev) const
{
    int count = GetItemCount();
    if (count == 0)
        return -1;
    // With 5 items, next from 4 is 0 and previous from 0 is 4; hidden items and those without
    // StyleTrack are passed over. When none qualifies, count steps lead back to the starting
    // index.
    for (int step = 0; step < count; ++step) {
        if (bPrev)
            nIndex = nIndex <= 0 ? count - 1 : nIndex - 1;
        else
            nIndex = nIndex >= count - 1 ? 0 : nIndex + 1;
        const CMenuItem* item = m_arrItems[(size_t)nIndex];
        if ((item->m_fsStyle & CMenuItem::StyleTrack) && !(item->m_fsState & CMenuItem::StateHidden))
            return nIndex;
    }
    return nIndex;
}

// The first item whose access key is the key's letter or digit.
int CMenuBar::MapAccessChar(UINT vk) const
{
    for (size_t i = 0; i < m_arrItems.size(); ++i) {
        char key = m_arrItems[i]->m_cAccessKey;
        // Virtual key codes of letters and digits equal their capital ASCII codes, so an access
        // key f matches 0x46. Zero means no access key, and of two equal keys the earlier item
        // wins.
        if (key && (UINT)std::toupper((unsigned char)key) == vk)
            return (int)i;
    }
    return -1;
}

// Keyboard access to the bar, returning TRUE for a message that is used up. Releasing Alt or F10
// selects an item; arrows then move the selection or open its pop-up, and an access key opens its
// item directly. Most other keys end a keyboard selection and are left to the caller.
BOOL CMenuBar::TranslateFrameMessage(MSG* pMsg)
{
    if (!pMsg || !IsWindow())
        return FALSE;
    UINT msg = pMsg->message;
    if (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) {
        // Clicks on the bar itself are left to its own mouse handlers.
        if (pMsg->hwnd != m_hWnd && m_nTrackingState != StateNone)
            SetTrackingState(StateNone);
        return FALSE;
    }
    if (msg != WM_KEYDOWN && msg != WM_SYSKEYDOWN && msg != WM_SYSKEYUP)
        return FALSE;
    if (m_arrItems.empty())
        return FALSE;
    // Bit 29 is set while Alt is held. F10 alone also arrives as WM_SYSKEYDOWN but with the bit
    // clear, which tells it from Alt+F10.
    BOOL alt = (pMsg->lParam & (1 << 29)) != 0;
    UINT vk = (UINT)(pMsg->wParam & 0xFF);
    bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    bool horz = !IsVertAligned() || (m_dwStyle & CBRS_ORIENT_HORZ);

    if (vk == VK_MENU || (vk == VK_F10 && !shift && !ctrl && !alt)) {
        // The bar reacts to the release, but the press is used up too, so that Windows does not
        // start its own menu mode.
        if (msg == WM_SYSKEYUP) {
            if (m_nTrackingState == StateNone) {
                // A release that belongs to an Alt press inside a pop-up is used up once.
                // Otherwise the first item is selected; in a multi-document bar index 0 is the
                // child's icon, so the search starts behind it.
                if (m_bIgnoreAlt)
                    m_bIgnoreAlt = FALSE;
                else
                    SetTrackingState(StateButton, m_bMDIApp ? GetNextOrPrevButton(0, FALSE) : 0);
            } else if (m_nTrackingState == StateButton) {
                SetTrackingState(StateNone);
            }
        }
        return TRUE;
    }
    if (msg == WM_SYSKEYUP)
        return FALSE;

    if (m_nTrackingState == StateButton) {
        if (vk == VK_ESCAPE) {
            SetTrackingState(StateNone);
            return TRUE;
        }
        // On a horizontal bar Up and Down open the pop-up and Left and Right move; on a vertical
        // bar the pairs change places.
        UINT open1 = horz ? VK_UP : VK_LEFT, open2 = horz ? VK_DOWN : VK_RIGHT;
        UINT prev = horz ? VK_LEFT : VK_UP, next = horz ? VK_RIGHT : VK_DOWN;
        if (vk == VK_SPACE || vk == open1 || vk == open2) {
            TrackPopup(m_nCurIndex);
            return TRUE;
        }
        if (vk == prev || vk == next) {
            SetTrackingState(StateButton, GetNextOrPrevButton(m_nCurIndex, vk == prev));
            return TRUE;
        }
    }

    // isalnum also lets through codes such as VK_F1, 0x70, which is a small p in ASCII.
    // MapAccessChar compares with capitals, so such a key finds no item.
    if ((alt || m_nTrackingState == StateButton) && std::isalnum((int)vk)) {
        int index = MapAccessChar(vk);
        if (index >= 0) {
            SetTrackingState(StateNone);
            TrackPopup(index);
            return TRUE;
        }
        // A plain key that matches no item is swallowed and the selection stays; with Alt held it
        // goes on to the caller.
        if (m_nTrackingState == StateButton && !alt)
            return TRUE;
    }

    // A hot item stays marked, since it follows the mouse and not the keyboard.
    if (m_nTrackingState == StateButton || m_nTrackingState == StatePopup)
        SetTrackingState(StateNone);
    return FALSE;
}

LRESULT CMenuBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == SetMenuNullMessage()) {
        // The message was posted, so the frame may be gone by the time it arrives.
        if (wp && ::IsWindow((HWND)wp))
            ::SetMenu((HWND)wp, nullptr);
        return 0;
    }
    // The whole bar counts as client area, borders included, so the mouse reaches the client
    // handlers everywhere on it.
    if (msg == WM_NCHITTEST)
        return HTCLIENT;
    return CControlBar::WindowProc(msg, wp, lp);
}
