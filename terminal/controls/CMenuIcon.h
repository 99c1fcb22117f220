// CMenuIcon: the first item of a multi-document frame's menu bar. While the
// active child is maximised it shows the child's small class icon and opens
// the child's system menu; otherwise it is hidden.
#pragma once

#include "CMenuItem.h"

class CMenuIcon : public CMenuItem {
public:
    CMenuIcon() noexcept;

    // Shows the item for a maximised active child, hides it otherwise.
    void OnActivateChild(HWND hWndChild, BOOL bMaximized);

    void Draw(CDC* pDC) override;
    void TrackPopup(HWND hBar, DWORD barStyle, HWND hWndSentCmd) override;

    HWND GetChild() const noexcept { return m_hWndChild; }
    HICON GetIcon() const noexcept { return m_hIcon; }
    // The child's system menu, with the entries a maximised child allows.
    HMENU GetSystemMenu() const;

private:
    HWND m_hWndChild = nullptr;
    HICON m_hIcon = nullptr;  // the class's, not owned
};
