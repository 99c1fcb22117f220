// CMenuControl: the last item of a multi-document frame's menu bar. While
// the active child is maximised it shows the child's minimise, restore and
// close buttons at the bar's far end; a click sends the system command to
// the child. It takes its own mouse input and is never tracked by the bar.
#pragma once

#include "CMenuItem.h"

class CMenuControl : public CMenuItem {
public:
    enum { ButtonMinimize = 0, ButtonRestore = 1, ButtonClose = 2, ButtonCount = 3 };

    CMenuControl() noexcept;

    void OnActivateChild(HWND hWndChild, BOOL bMaximized);
    // Places the buttons at the far end of a bar nLength long and draws
    // them.
    void DelayLayoutAndDraw(CDC* pDC, int nLength, BOOL bHorz);

    void Draw(CDC* pDC) override;
    void TrackPopup(HWND hBar, DWORD barStyle, HWND hWndSentCmd) override;

    // Mouse messages of the bar (client coordinates); TRUE when a button
    // took the message.
    BOOL OnMouseMsg(HWND hBar, UINT msg, POINT pt);

    HWND GetChild() const noexcept { return m_hWndChild; }
    RECT GetButtonRect(int nButton) const noexcept { return m_rcButtons[nButton]; }
    static SIZE ButtonSize();

private:
    int HitTestButton(POINT pt) const;
    void DrawButtons(CDC* pDC) const;
    void Redraw(HWND hBar) const;

    HWND m_hWndChild = nullptr;
    RECT m_rcButtons[ButtonCount] = {};
    int m_nPressed = -1;   // the button the mouse went down on
    BOOL m_bDown = FALSE;  // the mouse is over it still
};
