#include "CWnd.h"
#include "CallbackGuard.h"

#include "CCmdUI.h"
#include "ModuleInstance.h"

#include <cstdio>

namespace {

// The window property that holds the attached object. A property belongs to
// the window itself and goes with it; no table of windows is kept anywhere.
const char kObjectProperty[] = "ZubWndObject";
// The previous procedure of a window whose subclassing could not be undone
// (another subclass sits on top of it): the library's procedure keeps
// forwarding to it.
const char kSuperProperty[] = "ZubWndSuper";

}  // namespace

CWnd::CWnd() noexcept = default;

// A window this object created is destroyed with it; a subclassed window gets
// its previous procedure back and lives on. The object is detached first, so
// the window's last messages never reach a half-destroyed object.
CWnd::~CWnd()
{
    if (!m_hWnd)
        return;
    HWND hwnd = m_hWnd;
    bool created = m_pfnSuper == nullptr;
    Detach();
    if (created && ::IsWindow(hwnd))
        ::DestroyWindow(hwnd);
}

CWnd* CWnd::FromHandle(HWND hwnd) noexcept
{
    if (!hwnd)
        return nullptr;
    return static_cast<CWnd*>(::GetPropA(hwnd, kObjectProperty));
}

void CWnd::Attach(HWND hwnd) noexcept
{
    m_hWnd = hwnd;
    ::SetPropA(hwnd, kObjectProperty, this);
}

// Forgets the window: removes the property and, for a subclassed window whose
// procedure is still ours, puts the previous procedure back.
void CWnd::Detach() noexcept
{
    if (!m_hWnd)
        return;
    if (::IsWindow(m_hWnd)) {
        if (::GetPropA(m_hWnd, kObjectProperty) == this)
            ::RemovePropA(m_hWnd, kObjectProperty);
        if (m_pfnSuper) {
            if ((WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == StaticWndProc)
                ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
            else
                ::SetPropA(m_hWnd, kSuperProperty, (HANDLE)m_pfnSuper);
        }
    }
    m_pfnSuper = nullptr;
    m_hWnd = nullptr;
}

// A window class of this module whose procedure is the library's; classes are
// named after their parameters, so equal requests share one class.
LPCSTR CWnd::RegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static thread_local char name[96];
    snprintf(name, sizeof(name), "ZubWnd:%x:%p:%p:%p", classStyle, (void*)cursor,
             (void*)background, (void*)icon);
    WNDCLASSA wc = {};
    if (::GetClassInfoA(GetModuleInstance(), name, &wc))
        return name;
    wc.style = classStyle;
    wc.lpfnWndProc = StaticWndProc;
    wc.hInstance = GetModuleInstance();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    if (!::RegisterClassA(&wc))
        return nullptr;
    return name;
}

// The class's name, icon, menu and the like are the caller's; its procedure
// and module are the library's, so CreateEx attaches the object at
// WM_NCCREATE.
ATOM CWnd::RegisterNamedClass(WNDCLASSA wc)
{
    wc.lpfnWndProc = StaticWndProc;
    wc.hInstance = GetModuleInstance();
    return ::RegisterClassA(&wc);
}

// Creates the window and attaches this object. A class of this library gets
// the object at WM_NCCREATE, so even WM_CREATE reaches the virtuals; any other
// class (the standard controls) is subclassed once it exists.
BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    const RECT& rect, HWND parent, UINT_PTR idOrMenu)
{
    if (m_hWnd)
        return FALSE;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    bool ours = ::GetClassInfoExA(GetModuleInstance(), className, &wc) &&
                wc.lpfnWndProc == StaticWndProc;
    HWND hwnd = ::CreateWindowExA(exStyle, className, windowName, style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent,
                                  (HMENU)idOrMenu, GetModuleInstance(), ours ? this : nullptr);
    if (!hwnd)
        return FALSE;
    if (!ours && !SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// Takes over an existing window: its messages reach this object first and go
// on to its previous procedure.
BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!hwnd || m_hWnd || FromHandle(hwnd))
        return FALSE;
    Attach(hwnd);
    if (auto super = (WNDPROC)::GetPropA(hwnd, kSuperProperty)) {
        // Our procedure is still in the chain from an earlier object: take
        // over its place instead of entering the chain twice.
        ::RemovePropA(hwnd, kSuperProperty);
        m_pfnSuper = super;
        return TRUE;
    }
    m_pfnSuper = (WNDPROC)::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)StaticWndProc);
    if (!m_pfnSuper) {
        ::RemovePropA(hwnd, kObjectProperty);
        m_hWnd = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, HWND parent)
{
    return SubclassWindow(::GetDlgItem(parent, id));
}

HWND CWnd::UnsubclassWindow()
{
    HWND hwnd = m_hWnd;
    Detach();
    return hwnd;
}

LONG_PTR CWnd::ModifyStyle(DWORD remove, DWORD add) const
{
    LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    return ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (style & ~(LONG_PTR)remove) | add);
}

LONG_PTR CWnd::ModifyStyleEx(DWORD remove, DWORD add) const
{
    LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE);
    return ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, (style & ~(LONG_PTR)remove) | add);
}

// Centres the window over its owner (or the given window), or over the work
// area when it has none, kept inside the work area.
BOOL CWnd::CenterWindow(HWND alternateOwner) const
{
    HWND owner = alternateOwner ? alternateOwner : ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner)
        owner = ::GetParent(m_hWnd);
    RECT area = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT center = area;
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner))
        ::GetWindowRect(owner, &center);
    RECT rc = {};
    ::GetWindowRect(m_hWnd, &rc);
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    int x = (center.left + center.right) / 2 - cx / 2;
    int y = (center.top + center.bottom) / 2 - cy / 2;
    if (x + cx > area.right) x = area.right - cx;
    if (y + cy > area.bottom) y = area.bottom - cy;
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    if (::GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_CHILD) {
        POINT pt = {x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &pt);
        x = pt.x;
        y = pt.y;
    }
    return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Offers the message to the object of its window, then to those of the
// parents (a pop-up's parent is its owner), up to and including stop.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = FromHandle(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (hwnd == stop)
            break;
    }
    return FALSE;
}

void CWnd::UpdateCommandStates() {}

BOOL CWnd::OnUpdateCommand(CCmdUI*)
{
    return FALSE;
}

// The procedure of every attached window. No exception leaves it: one that a
// handler throws ends the message with the default answer.
LRESULT CALLBACK CWnd::StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CWnd* wnd = FromHandle(hwnd);
    if (!wnd && msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        // A multi-document child gets its creation parameter through the
        // MDI client's creation record.
        if ((cs->dwExStyle & WS_EX_MDICHILD) && cs->lpCreateParams)
            wnd = reinterpret_cast<CWnd*>(
                static_cast<MDICREATESTRUCTA*>(cs->lpCreateParams)->lParam);
        else
            wnd = static_cast<CWnd*>(cs->lpCreateParams);
        if (wnd)
            wnd->Attach(hwnd);
    }
    if (!wnd) {
        auto super = (WNDPROC)::GetPropA(hwnd, kSuperProperty);
        if (!super)
            return ::DefWindowProcA(hwnd, msg, wp, lp);
        if (msg == WM_NCDESTROY)
            ::RemovePropA(hwnd, kSuperProperty);
        return ::CallWindowProcA(super, hwnd, msg, wp, lp);
    }
    return GuardCallback("window procedure", LRESULT(0),
                         [&] { return wnd->Dispatch(msg, wp, lp); });
}

// Runs WindowProc with the message remembered for Default(); after
// WM_NCDESTROY the object is detached and told so. A window destroyed from
// inside one of its own handlers is told only once that outermost handler has
// returned, as PostNcDestroy may delete the object the handlers still use.
LRESULT CWnd::Dispatch(UINT msg, WPARAM wp, LPARAM lp)
{
    MSG current = {m_hWnd, msg, wp, lp, 0, {0, 0}};
    LRESULT result;
    {
        struct Nesting {
            CWnd& wnd;
            const MSG* saved;
            UINT msg;
            ~Nesting()
            {
                wnd.m_pCurrentMsg = saved;
                --wnd.m_nDispatchDepth;
                if (msg == WM_NCDESTROY) {
                    wnd.Detach();
                    wnd.m_bNcDestroyPending = true;
                }
            }
        } nesting{*this, m_pCurrentMsg, msg};
        m_pCurrentMsg = &current;
        ++m_nDispatchDepth;
        result = WindowProc(msg, wp, lp);
    }
    if (m_bNcDestroyPending && m_nDispatchDepth == 0) {
        m_bNcDestroyPending = false;
        PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::Default()
{
    if (!m_pCurrentMsg)
        return 0;
    return DefWindowProc(m_pCurrentMsg->message, m_pCurrentMsg->wParam, m_pCurrentMsg->lParam);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, msg, wp, lp);
    return ::DefWindowProcA(m_hWnd, msg, wp, lp);
}

BOOL CWnd::ReflectToChild(HWND child, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (!child || child == m_hWnd)
        return FALSE;
    CWnd* wnd = FromHandle(child);
    return wnd && wnd->OnChildNotify(msg, wp, lp, result);
}

// The default reflection answers the colour messages through CtlColor and
// leaves everything else to the parent.
BOOL CWnd::OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT* result)
{
    if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
        HBRUSH brush = CtlColor((HDC)wp, msg);
        if (brush) {
            *result = (LRESULT)brush;
            return TRUE;
        }
    }
    return FALSE;
}

HBRUSH CWnd::CtlColor(HDC, UINT)
{
    return nullptr;
}

// Hands each message to its named handler; child notifications are offered to
// the child's object first.
LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT result = 0;
    switch (msg) {
    case WM_COMMAND:
        if (lp && ReflectToChild((HWND)lp, msg, wp, lp, &result))
            return result;
        if (OnCommand(wp, lp))
            return 0;
        break;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr && ReflectToChild(hdr->hwndFrom, msg, wp, lp, &result))
            return result;
        if (OnNotify(wp, lp, &result))
            return result;
        break;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (ReflectToChild((HWND)lp, msg, wp, lp, &result))
            return result;
        return (LRESULT)OnCtlColor((HDC)wp, (HWND)lp, msg);
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (dis->CtlType != ODT_MENU && ReflectToChild(dis->hwndItem, msg, wp, lp, &result))
            return result;
        break;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (mis->CtlType != ODT_MENU &&
            ReflectToChild(::GetDlgItem(m_hWnd, mis->CtlID), msg, wp, lp, &result))
            return result;
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lp && ReflectToChild((HWND)lp, msg, wp, lp, &result))
            return result;
        break;
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lp));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd((HDC)wp);
    case WM_SIZE:
        OnSize((UINT)wp, (short)LOWORD(lp), (short)HIWORD(lp));
        return 0;
    case WM_TIMER:
        OnTimer(wp);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove((UINT)wp, POINT{(short)LOWORD(lp), (short)HIWORD(lp)});
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown((UINT)wp, POINT{(short)LOWORD(lp), (short)HIWORD(lp)});
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp((UINT)wp, POINT{(short)LOWORD(lp), (short)HIWORD(lp)});
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor((HWND)wp, LOWORD(lp), HIWORD(lp));
    case WM_KEYDOWN:
        OnKeyDown((UINT)wp, LOWORD(lp), HIWORD(lp));
        return 0;
    case WM_CHAR:
        OnChar((UINT)wp, LOWORD(lp), HIWORD(lp));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus((HWND)wp);
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus((HWND)wp);
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu((HWND)wp, POINT{(short)LOWORD(lp), (short)HIWORD(lp)});
        return 0;
    case WM_DROPFILES:
        OnDropFiles((HDROP)wp);
        return 0;
    case WM_HELP:
        return OnHelpInfo(reinterpret_cast<HELPINFO*>(lp));
    case WM_INITMENUPOPUP:
        OnInitMenuPopup((HMENU)wp, LOWORD(lp), HIWORD(lp));
        return 0;
    default:
        break;
    }
    return Default();
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
HBRUSH CWnd::OnCtlColor(HDC, HWND, UINT) { return (HBRUSH)Default(); }
int CWnd::OnCreate(CREATESTRUCTA*) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(HDC) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, POINT) { Default(); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnSetCursor(HWND, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(HWND) { Default(); }
void CWnd::OnKillFocus(HWND) { Default(); }
void CWnd::OnContextMenu(HWND, POINT) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnInitMenuPopup(HMENU, UINT, BOOL) { Default(); }
void CWnd::PostNcDestroy() {}
