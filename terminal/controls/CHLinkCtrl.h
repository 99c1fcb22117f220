// CHLinkCtrl: a static text that looks and acts like a link in a web page.
// Underlined in the link colour, the hover colour while the mouse is over it,
// the visited colour after a click; a click opens its URL (or any path the
// shell can open); a context menu offers Open, Copy Shortcut, Add to
// Favorites, Add to Desktop and Properties.
#pragma once

#include "CLinkStatic.h"

#include <string>

class CHLinkCtrl : public CLinkStatic {
public:
    CHLinkCtrl() noexcept;
    ~CHLinkCtrl() override;

    void SetURL(const char* url) { m_strURL = url ? url : ""; }
    std::string GetURL() const { return m_strURL; }
    // Opens the URL: the internet shortcut object first, the shell second.
    BOOL OpenURL();
    BOOL InvokeInternetShortcut();
    BOOL ShellOpenURL();
    // Saves an internet shortcut named after the window text in a shell
    // folder (a CSIDL value).
    BOOL AddToSpecialFolder(int folder);
    BOOL CreateInternetShortcut(const char* path);

protected:
    BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT msg) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnContextMenu(HWND hwnd, POINT pt) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    void CopyShortcut();

    std::string m_strURL;
    BOOL m_bMenuOpen = FALSE;
    BOOL m_bContextMenu = TRUE;
};
