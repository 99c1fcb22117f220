#include "CFrameWnd.h"

#include "CCmdUI.h"
#include "CControlBar.h"
#include "CStatusBar.h"
#include "CWinApp.h"
#include "ModuleInstance.h"
#include "RegistryKey.h"
#include "RegistryReader.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Every control-bar object among the descendants of a window, in the order
// EnumChildWindows gives them.
std::vector<CControlBar*> FindBars(HWND parent)
{
    std::vector<CControlBar*> bars;
    ::EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM lp) -> BOOL {
            if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandle(hwnd)))
                reinterpret_cast<std::vector<CControlBar*>*>(lp)->push_back(bar);
            return TRUE;
        },
        (LPARAM)&bars);
    return bars;
}

bool IsReBar(HWND hwnd)
{
    char name[32] = "";
    ::GetClassNameA(hwnd, name, sizeof(name));
    return lstrcmpiA(name, REBARCLASSNAMEA) == 0;
}

// The band of a rebar that holds child, or -1.
int FindBand(HWND rebar, HWND child)
{
    int count = (int)::SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        REBARBANDINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_CHILD;
        if (::SendMessageA(rebar, RB_GETBANDINFOA, i, (LPARAM)&info) && info.hwndChild == child)
            return i;
    }
    return -1;
}

// Keeps a state question apart from a menu: it only records the answer.
class CTestCmdUI : public CCmdUI {
public:
    explicit CTestCmdUI(UINT id) noexcept : CCmdUI(id) {}
};

const int kMaxSavedBars = 10;  // "<profile>-Bar0" to "<profile>-Bar9"

// Takes a bar's extent (at most what is left) off one side of the free span
// near..far: off the far side (bottom or right) when atFar, else off the near
// side. The bar's own span placeNear..placeFar gets that slice.
void TakeBarRoom(LONG& nearEdge, LONG& farEdge, LONG& placeNear, LONG& placeFar, LONG extent,
                 bool atFar)
{
    extent = std::min<LONG>(extent, std::max<LONG>(0, farEdge - nearEdge));
    if (atFar) {
        placeNear = farEdge - extent;
        farEdge -= extent;
    } else {
        placeFar = nearEdge + extent;
        nearEdge += extent;
    }
}

}  // namespace

CFrameWnd::CFrameWnd() noexcept = default;

CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

// The frame class of the library: double clicks, the arrow cursor, the window
// colour behind the (rarely visible) client area.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = RegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW),
                                        (HBRUSH)(COLOR_WINDOW + 1), nullptr);
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return cs.lpszClass != nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, HWND parent)
{
    if (m_hWnd)
        return FALSE;
    HINSTANCE instance = GetModuleInstance();
    m_nIDResource = resourceId;
    char title[256] = "";
    ::LoadStringA(instance, resourceId, title, sizeof(title));
    HMENU menu = ::LoadMenuA(instance, MAKEINTRESOURCEA(resourceId));
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(resourceId));

    CREATESTRUCTA cs = {};
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.style = style;
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.lpszName = title;
    if (!PreCreateWindow(cs)) {
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    // The class is the library's: the object is attached at WM_NCCREATE.
    HWND hwnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, instance, this);
    if (!hwnd || m_hWnd != hwnd) {
        if (hwnd)
            ::DestroyWindow(hwnd);
        else if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    m_hMenuDefault = menu;
    auto big = (HICON)::LoadImageA(instance, MAKEINTRESOURCEA(resourceId), IMAGE_ICON,
                                   ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON),
                                   LR_SHARED);
    auto small = (HICON)::LoadImageA(instance, MAKEINTRESOURCEA(resourceId), IMAGE_ICON,
                                     ::GetSystemMetrics(SM_CXSMICON),
                                     ::GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    if (big)
        SendMessage(WM_SETICON, ICON_BIG, (LPARAM)big);
    if (small)
        SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)small);
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    RepositionBars(IDW_CONTROLBAR_FIRST, IDW_CONTROLBAR_LAST, IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
}

// Bars are placed in the order of the frame's child list (the first created
// lies outermost): top bars downwards from the top, bottom bars upwards from
// the bottom, then left and right bars. Each stretched across what is left.
void CFrameWnd::RepositionBars(UINT first, UINT last, UINT leftOverId, BOOL query,
                               RECT* clientRect)
{
    RECT rc;
    if (clientRect && !query)
        rc = *clientRect;
    else
        ::GetClientRect(m_hWnd, &rc);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(child);
        if (id < first || id > last || !(::GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandle(child));
        if (!bar)
            continue;
        DWORD style = bar->m_dwStyle;
        BOOL horz = (style & CBRS_ORIENT_HORZ) != 0 || (style & CBRS_ORIENT_VERT) == 0;
        SIZE size = bar->CalcFixedLayout(TRUE, horz);
        RECT place = rc;
        if (horz)
            TakeBarRoom(rc.top, rc.bottom, place.top, place.bottom, size.cy,
                        (style & CBRS_ALIGN_BOTTOM) && !(style & CBRS_ALIGN_TOP));
        else
            TakeBarRoom(rc.left, rc.right, place.left, place.right, size.cx,
                        (style & CBRS_ALIGN_RIGHT) && !(style & CBRS_ALIGN_LEFT));
        if (!query)
            ::SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (query) {
        if (clientRect)
            *clientRect = rc;
        return;
    }
    if (HWND pane = ::GetDlgItem(m_hWnd, (int)leftOverId))
        ::SetWindowPos(pane, nullptr, rc.left, rc.top, std::max<LONG>(0, rc.right - rc.left),
                       std::max<LONG>(0, rc.bottom - rc.top), SWP_NOZORDER | SWP_NOACTIVATE);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    for (CControlBar* bar : FindBars(m_hWnd))
        if ((UINT)::GetDlgCtrlID(bar->m_hWnd) == id)
            return bar;
    return nullptr;
}

// A bar in a rebar band is shown and hidden with its band, so band and bar
// never disagree.
void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (!bar || !bar->m_hWnd)
        return;
    HWND parent = ::GetParent(bar->m_hWnd);
    if (parent && parent != m_hWnd && IsReBar(parent)) {
        int band = FindBand(parent, bar->m_hWnd);
        if (band >= 0)
            ::SendMessageA(parent, RB_SHOWBAND, band, show);
    }
    ::ShowWindow(bar->m_hWnd, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (!delay)
        RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT barId)
{
    CControlBar* bar = GetControlBar(barId);
    if (!bar)
        return FALSE;
    ShowControlBar(bar, !bar->IsVisible());
    return TRUE;
}

// The prompt is the part of the command's string before "\n"; the idle
// message stands for IDS_IDLE_MESSAGE and for commands without a string.
void CFrameWnd::GetMessageString(UINT id, char* text, int size) const
{
    if (size <= 0)
        return;
    text[0] = '\0';
    char buffer[512] = "";
    if (id != 0 && ::LoadStringA(GetModuleInstance(), id, buffer, sizeof(buffer)) > 0) {
        if (char* tip = strchr(buffer, '\n'))
            *tip = '\0';
        snprintf(text, (size_t)size, "%s", buffer);
        return;
    }
    if (id == IDS_IDLE_MESSAGE)
        snprintf(text, (size_t)size, "%s", "Ready");
}

void CFrameWnd::SetMessageText(UINT id)
{
    char text[512];
    GetMessageString(id, text, sizeof(text));
    SetMessageText(text);
}

void CFrameWnd::SetMessageText(LPCSTR text)
{
    auto* status = dynamic_cast<CStatusBar*>(GetControlBar(IDW_STATUS_BAR));
    if (status)
        status->SetPaneText(0, text ? text : "");
}

BOOL CFrameWnd::SaveBarState(LPCSTR profileName) const
{
    CWinApp* app = CWinApp::GetApp();
    if (!app || !*app->GetProfileKey() || !profileName)
        return FALSE;
    std::vector<CControlBar*> bars;
    for (CControlBar* bar : FindBars(m_hWnd)) {
        UINT id = (UINT)::GetDlgCtrlID(bar->m_hWnd);
        if (id >= IDW_CONTROLBAR_FIRST && id <= IDW_CONTROLBAR_LAST)
            bars.push_back(bar);
    }
    std::sort(bars.begin(), bars.end(), [](CControlBar* a, CControlBar* b) {
        return ::GetDlgCtrlID(a->m_hWnd) < ::GetDlgCtrlID(b->m_hWnd);
    });
    if (bars.size() > kMaxSavedBars)
        bars.resize(kMaxSavedBars);
    bool ok = true;
    char name[MAX_PATH];
    for (size_t i = 0; i < bars.size(); ++i) {
        snprintf(name, sizeof(name), "%s\\%s-Bar%u", app->GetProfileKey(), profileName,
                 (unsigned)i);
        RegistryKey key;
        if (key.Create(HKEY_CURRENT_USER, name) != ERROR_SUCCESS) {
            ok = false;
            continue;
        }
        ok &= key.SetDword("BarID", (DWORD)::GetDlgCtrlID(bars[i]->m_hWnd)) == ERROR_SUCCESS;
        ok &= key.SetDword("Visible", bars[i]->IsVisible() ? 1 : 0) == ERROR_SUCCESS;
    }
    // Entries of bars that no longer exist would come back at the next load.
    for (size_t i = bars.size(); i < kMaxSavedBars; ++i) {
        snprintf(name, sizeof(name), "%s\\%s-Bar%u", app->GetProfileKey(), profileName,
                 (unsigned)i);
        ::RegDeleteKeyA(HKEY_CURRENT_USER, name);
    }
    snprintf(name, sizeof(name), "%s\\%s-Summary", app->GetProfileKey(), profileName);
    RegistryKey summary;
    if (summary.Create(HKEY_CURRENT_USER, name) != ERROR_SUCCESS)
        return FALSE;
    ok &= summary.SetDword("Bars", (DWORD)bars.size()) == ERROR_SUCCESS;
    return ok ? TRUE : FALSE;
}

// Entries that cannot be read, or name bars this frame does not have, are
// skipped; the bars keep their state.
BOOL CFrameWnd::LoadBarState(LPCSTR profileName)
{
    CWinApp* app = CWinApp::GetApp();
    if (!app || !*app->GetProfileKey() || !profileName)
        return FALSE;
    char name[MAX_PATH];
    snprintf(name, sizeof(name), "%s\\%s-Summary", app->GetProfileKey(), profileName);
    int32_t stored = 0;
    {
        RegistryKey summary;
        if (summary.Open(HKEY_CURRENT_USER, name) != ERROR_SUCCESS ||
            !RegistryReader(summary.Get()).TryDword({.name = "Bars", .defaultValue = 0}, stored))
            return FALSE;
    }
    const DWORD count = std::min<DWORD>(static_cast<DWORD>(stored), kMaxSavedBars);
    for (DWORD i = 0; i < count; ++i) {
        snprintf(name, sizeof(name), "%s\\%s-Bar%u", app->GetProfileKey(), profileName,
                 (unsigned)i);
        RegistryKey key;
        int32_t id = 0, visible = 0;
        if (key.Open(HKEY_CURRENT_USER, name) != ERROR_SUCCESS)
            continue;
        const RegistryReader reader(key.Get());
        if (!reader.TryDword({.name = "BarID", .defaultValue = 0}, id) ||
            !reader.TryDword({.name = "Visible", .defaultValue = 0}, visible))
            continue;
        CControlBar* bar = GetControlBar(static_cast<UINT>(id));
        if (bar && (bar->IsVisible() != 0) != (visible != 0))
            ShowControlBar(bar, visible != 0, TRUE);
    }
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable && m_hWnd)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg) != 0;
    return FALSE;
}

// Idle time: every visible bar of the frame updates its commands. The status
// bar shows the idle message from the first idle time on.
void CFrameWnd::UpdateCommandStates()
{
    if (!m_hWnd)
        return;
    if (!m_bIdleMessageShown && GetControlBar(IDW_STATUS_BAR)) {
        m_bIdleMessageShown = TRUE;
        SetMessageText(IDS_IDLE_MESSAGE);
    }
    for (CControlBar* bar : FindBars(m_hWnd))
        if (bar->IsVisible())
            bar->OnUpdateCmdUI(this, TRUE);
}

// The check marks of the bar toggles follow the bars' visibility.
BOOL CFrameWnd::OnUpdateCommand(CCmdUI* cmdUI)
{
    switch (cmdUI->m_nID) {
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR: {
        CControlBar* bar =
            GetControlBar(cmdUI->m_nID == ID_VIEW_TOOLBAR ? IDW_TOOLBAR : IDW_STATUS_BAR);
        if (!bar)
            return FALSE;
        cmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
        return TRUE;
    }
    default:
        return CWnd::OnUpdateCommand(cmdUI);
    }
}

BOOL CFrameWnd::OnCommand(WPARAM wp, LPARAM)
{
    if (HIWORD(wp) > 1)
        return FALSE;
    switch (LOWORD(wp)) {
    case ID_APP_EXIT:
        PostMessage(WM_CLOSE);
        return TRUE;
    case ID_VIEW_TOOLBAR:
        return OnBarCheck(IDW_TOOLBAR);
    case ID_VIEW_STATUS_BAR:
        return OnBarCheck(IDW_STATUS_BAR);
    default:
        return FALSE;
    }
}

// Tool tips of the bars' buttons: the part of the command's string after
// "\n". Both character sets, as the tip control asks in its own.
BOOL CFrameWnd::OnNotify(WPARAM, LPARAM lp, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->code != TTN_GETDISPINFOA && hdr->code != TTN_GETDISPINFOW)
        return FALSE;
    UINT_PTR id = hdr->idFrom;
    bool isWindow = hdr->code == TTN_GETDISPINFOA
                        ? (reinterpret_cast<NMTTDISPINFOA*>(lp)->uFlags & TTF_IDISHWND) != 0
                        : (reinterpret_cast<NMTTDISPINFOW*>(lp)->uFlags & TTF_IDISHWND) != 0;
    if (isWindow)
        id = (UINT_PTR)::GetDlgCtrlID((HWND)id);
    char buffer[512] = "";
    if (id == 0 || ::LoadStringA(GetModuleInstance(), (UINT)id, buffer, sizeof(buffer)) <= 0)
        return FALSE;
    const char* tip = strchr(buffer, '\n');
    tip = tip ? tip + 1 : buffer;
    if (hdr->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lp);
        snprintf(info->szText, sizeof(info->szText), "%s", tip);
        info->lpszText = info->szText;
        info->hinst = nullptr;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lp);
        int n = ::MultiByteToWideChar(CP_ACP, 0, tip, -1, info->szText,
                                      (int)(sizeof(info->szText) / sizeof(info->szText[0])));
        if (n == 0)
            info->szText[sizeof(info->szText) / sizeof(info->szText[0]) - 1] = L'\0';
        info->lpszText = info->szText;
        info->hinst = nullptr;
    }
    *result = 0;
    return TRUE;
}

BOOL CFrameWnd::IsCommandDisabled(UINT id)
{
    CTestCmdUI state(id);
    return OnUpdateCommand(&state) && !state.m_bEnabled;
}

// A bar's command (a toolbar button in a rebar band) goes through the same
// test as the frame's own.
BOOL CFrameWnd::RouteCommand(WPARAM wp, LPARAM lp)
{
    if (HIWORD(wp) <= 1 && IsCommandDisabled(LOWORD(wp)))
        return TRUE;
    return OnCommand(wp, lp);
}

// Commands from menus, accelerators and bars that an update handler disables
// never reach their handlers (an accelerator works without the menu).
LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COMMAND:
        if (HIWORD(wp) <= 1 && (lp == 0 || dynamic_cast<CControlBar*>(FromHandle((HWND)lp))) &&
            IsCommandDisabled(LOWORD(wp)))
            return 0;
        break;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wp), HIWORD(wp), (HMENU)lp);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

// Pane 0 shows the prompt of the highlighted menu item, and the idle message
// again when the menu closes.
void CFrameWnd::OnMenuSelect(UINT id, UINT flags, HMENU menu)
{
    if (flags == 0xFFFF && !menu) {
        m_nFlybyId = 0;
        SetMessageText(IDS_IDLE_MESSAGE);
        return;
    }
    UINT shown = (flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : id;
    if (shown == m_nFlybyId && shown != 0)
        return;
    m_nFlybyId = shown;
    if (shown)
        SetMessageText(shown);
    else
        SetMessageText("");
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    CWinApp* app = CWinApp::GetApp();
    if (app && app->m_pMainWnd == this) {
        ::PostQuitMessage(0);
        app->m_pMainWnd = nullptr;
    }
    CWnd::OnDestroy();
}

void CFrameWnd::OnSetFocus(HWND oldFocus)
{
    if (HWND pane = ::GetDlgItem(m_hWnd, IDW_PANE_FIRST)) {
        ::SetFocus(pane);
        return;
    }
    CWnd::OnSetFocus(oldFocus);
}

void CFrameWnd::OnInitMenuPopup(HMENU menu, UINT index, BOOL sysMenu)
{
    CWnd::OnInitMenuPopup(menu, index, sysMenu);
    if (!sysMenu)
        CCmdUI::UpdateMenu(menu, this);
}

void CFrameWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}
