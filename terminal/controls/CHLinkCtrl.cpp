/*
 * Turns clicks and menu choices into the same WM_COMMAND ids, which OnCommand carries out. Opening
 * tries the internet shortcut call first and the shell second, both on the stored URL. The
 * favourites and desktop commands build a file path from the window text and save a shortcut
 * object there through COM. While the context menu is up, a flag hands cursor handling back to the
 * default.
 */
#include "CHLinkCtrl.h"

#include "CHLinkSheet.h"
#include "ControlsKitRes.h"
#include "ControlsShellCalls.h"
#include "ModuleInstance.h"
#include "ShellUtils.h"
#include "WaitCursor.h"
#include "WideText.h"

#include <intshcut.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const CLSID kInternetShortcutClass = {0xFBF23B40, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};
const IID kUniformResourceLocatorA = {0xFBF23B80, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};
const IID kPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

}  // namespace

CHLinkCtrl::CHLinkCtrl() noexcept = default;

CHLinkCtrl::~CHLinkCtrl() = default;

BOOL CHLinkCtrl::OnSetCursor(HWND hwnd, UINT hitTest, UINT msg)
{
    if (m_bMenuOpen)
        return (BOOL)Default();
    return CLinkStatic::OnSetCursor(hwnd, hitTest, msg);
}

void CHLinkCtrl::OnMouseMove(UINT, POINT pt)
{
    TrackHover(pt);
    Default();
}

// A click opens the link once (posted, so the click ends first), shows the
// visited colour and gives the mouse back: the colour after the mouse leaves
// is the visited one.
void CHLinkCtrl::OnLButtonDown(UINT, POINT)
{
    PostMessage(WM_COMMAND, ID_HLINK_OPEN, 0);
    MarkVisited();
}

void CHLinkCtrl::OnContextMenu(HWND, POINT pt)
{
    if (!m_bContextMenu)
        return;
    LeaveHover();
    // Both coordinates are -1 when the menu was called up from the keyboard; it then opens 5
    // pixels inside the control's top left corner.
    if (pt.x == -1 && pt.y == -1) {
        RECT client;
        GetClientRect(&client);
        POINT corner = {client.left, client.top};
        ::ClientToScreen(m_hWnd, &corner);
        pt = {corner.x + 5, corner.y + 5};
    }
    HMENU menu = ::LoadMenuA(GetModuleInstance(), MAKEINTRESOURCEA(IDR_HLINK_POPUP));
    if (!menu)
        return;
    HMENU popup = ::GetSubMenu(menu, 0);
    if (popup) {
        m_bMenuOpen = TRUE;
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
        // TrackPopupMenu returns once the menu has closed and posts the chosen command, so
        // OnCommand runs with the flag already cleared.
        m_bMenuOpen = FALSE;
    }
    ::DestroyMenu(menu);
}

BOOL CHLinkCtrl::OnCommand(WPARAM wp, LPARAM lp)
{
    // A non-zero lp means that a control sent the command; menu choices and the posted click carry
    // 0.
    if (lp != 0)
        return FALSE;
    switch (LOWORD(wp)) {
    case ID_HLINK_OPEN:
        if (OpenURL()) {
            // Open from the menu gets the visited colour here, and only on success; a click has
            // set it beforehand.
            m_nState = kVisited;
            Invalidate(TRUE);
        }
        return TRUE;
    case ID_HLINK_COPYSHORTCUT:
        CopyShortcut();
        return TRUE;
    case ID_HLINK_ADDTOFAVORITES:
        AddToSpecialFolder(CSIDL_FAVORITES);
        return TRUE;
    case ID_HLINK_ADDTODESKTOP:
        AddToSpecialFolder(CSIDL_DESKTOP);
        return TRUE;
    case ID_HLINK_PROPERTIES: {
        // The page keeps a bare pointer to this control, which must stay alive until DoModal
        // returns.
        CHLinkSheet sheet(IDS_HLINK_PROPERTIES, GetParent(), this);
        sheet.DoModal();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CHLinkCtrl::OpenURL()
{
    if (!m_bLinkEnabled)
        return FALSE;
    WaitCursor wait;
    if (InvokeInternetShortcut())
        return TRUE;
    return ShellOpenURL();
}

BOOL CHLinkCtrl::InvokeInternetShortcut()
{
    return SUCCEEDED(CurrentControlsShellCalls().InvokeInternetShortcut(GetParent(),
                                                                         m_strURL.c_str()));
}

BOOL CHLinkCtrl::ShellOpenURL()
{
    HINSTANCE result = CurrentControlsShellCalls().ShellExecute(GetParent(), "open",
                                                                m_strURL.c_str(), nullptr,
                                                                nullptr, SW_SHOW);
    // ShellExecute reports success with a value above 32; lower values are error codes.
    return (INT_PTR)result > 32;
}

// The URL as CF_TEXT; nothing when the clipboard cannot be had.
void CHLinkCtrl::CopyShortcut()
{
    if (!::OpenClipboard(m_hWnd))
        return;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, m_strURL.size() + 1);
    if (block) {
        if (char* text = (char*)::GlobalLock(block)) {
            // The old clipboard contents are emptied only after this copy is complete, so a failed
            // allocation leaves them in place.
            std::memcpy(text, m_strURL.c_str(), m_strURL.size() + 1);
            ::GlobalUnlock(block);
            ::EmptyClipboard();
            // On success the system owns the block and it must not be freed here; on failure it is
            // still ours.
            if (!::SetClipboardData(CF_TEXT, block))
                ::GlobalFree(block);
        } else {
            ::GlobalFree(block);
        }
    }
    ::CloseClipboard();
}

BOOL CHLinkCtrl::AddToSpecialFolder(int folder)
{
    WaitCursor wait;
    char folderPath[MAX_PATH] = "";
    if (FAILED(GetSpecialFolderPath(folderPath, sizeof(folderPath), folder)) || !folderPath[0])
        return FALSE;
    char name[MAX_PATH] = "";
    GetWindowText(name, sizeof(name));
    // Large enough for the longest parts: 259 + 1 + 259 characters, 4 for the extension and a
    // terminator make 524 of the 528 bytes.
    char path[MAX_PATH * 2 + 8];
    size_t length = std::strlen(folderPath);
    // A drive root such as "C:\" already ends in a backslash.
    const char* separator = length && folderPath[length - 1] == '\\' ? "" : "\\";
    int written = snprintf(path, sizeof(path), "%s%s%s.URL", folderPath, separator, name);
    if (written < 0 || (size_t)written >= sizeof(path))
        return FALSE;
    return CreateInternetShortcut(path);
}

BOOL CHLinkCtrl::CreateInternetShortcut(const char* path)
{
    HRESULT init = ::CoInitialize(nullptr);
    BOOL saved = FALSE;
    IUniformResourceLocatorA* locator = nullptr;
    if (SUCCEEDED(::CoCreateInstance(kInternetShortcutClass, nullptr, CLSCTX_INPROC_SERVER,
                                     kUniformResourceLocatorA, (void**)&locator))) {
        if (SUCCEEDED(locator->SetURL(m_strURL.c_str(), IURL_SETURL_FL_GUESS_PROTOCOL))) {
            IPersistFile* file = nullptr;
            if (SUCCEEDED(locator->QueryInterface(kPersistFile, (void**)&file))) {
                std::vector<wchar_t> wide(std::strlen(path) + 1);
                AnsiToWide(path, wide.data(), wide.size());
                saved = SUCCEEDED(file->Save(wide.data(), TRUE));
                file->Release();
            }
        }
        locator->Release();
    }
    // CoInitialize also succeeds when COM was already running on the thread, and that call needs
    // its own CoUninitialize. A failed call must not be balanced. The interfaces are released
    // before this point because they need COM.
    if (SUCCEEDED(init))
        ::CoUninitialize();
    return saved;
}
