// CHLinkCtrl: a static text that looks and acts like a link in a web page.
// Underlined in the link colour, the hover colour while the mouse is over it,
// the visited colour after a click; a click opens its URL (or any path the
// shell can open); a context menu offers Open, Copy Shortcut, Add to
// Favorites, Add to Desktop and Properties.
#pragma once

#include "CFont.h"
#include "CStatic.h"
#include "CToolTipCtrl.h"

#include <string>

class CHLinkCtrl : public CStatic {
public:
    enum State { kNormal = 0, kVisited = 1, kHover = 2 };

    CHLinkCtrl() noexcept;
    ~CHLinkCtrl() override;

    void SetURL(const char* url) { m_strURL = url ? url : ""; }
    std::string GetURL() const { return m_strURL; }
    void SetLinkColor(COLORREF color);
    void SetVisitedColor(COLORREF color);
    void SetHoverColor(COLORREF color);
    // Creates the tool tip with one tool over the control. Once per control.
    void SetToolTipText(const char* text);

    BOOL PreTranslateMessage(MSG* msg) override;

    // Opens the URL: the internet shortcut object first, the shell second.
    BOOL OpenURL();
    BOOL InvokeInternetShortcut();
    BOOL ShellOpenURL();
    // Saves an internet shortcut named after the window text in a shell
    // folder (a CSIDL value).
    BOOL AddToSpecialFolder(int folder);
    BOOL CreateInternetShortcut(const char* path);

    int GetState() const noexcept { return m_nState; }
    COLORREF m_crLinkColor = RGB(0, 0, 255);
    COLORREF m_crVisitedColor = RGB(128, 0, 128);
    COLORREF m_crHoverColor = RGB(255, 0, 0);

protected:
    HBRUSH CtlColor(HDC dc, UINT ctlColorMsg) override;
    BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT msg) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnContextMenu(HWND hwnd, POINT pt) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    void LeaveHover();
    void CopyShortcut();

    CToolTipCtrl m_ToolTip;
    std::string m_strURL;
    HCURSOR m_hLinkCursor = nullptr;
    HCURSOR m_hNoLinkCursor = nullptr;
    BOOL m_bHoverTracking = TRUE;
    int m_nState = kNormal;
    int m_nOldState = kNormal;
    BOOL m_bMenuOpen = FALSE;
    CFont m_UnderlineFont;
    BOOL m_bContextMenu = TRUE;
    BOOL m_bLinkEnabled = TRUE;
};

// The underlined form of a control's font (the system font when it has
// none), shared by the link controls.
BOOL CreateUnderlinedFont(CFont& font, HWND control);
