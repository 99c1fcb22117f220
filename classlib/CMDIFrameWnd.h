// CMDIFrameWnd: a frame that holds several documents as child frames in an
// MDI client (the pane, IDW_PANE_FIRST). The client is made in OnCreate,
// before a derived frame's own OnCreate creates its bars; the frame's menu
// popup that holds ID_WINDOW_CASCADE (or another window command) is the
// window menu, whose list of children the client (or a menu bar) keeps.
//
// Messages the frame leaves go to DefFrameProc: it activates a child chosen
// in the window list and passes the system commands of a maximised child on
// to it. The window commands (cascade, tile, arrange) are handled here; the
// keys of the children's system menus (Ctrl+F4, Ctrl+F6) are translated in
// PreTranslateMessage.
#pragma once

#include "CFrameWnd.h"

class CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd() noexcept;
    ~CMDIFrameWnd() override;

    // The active child, and whether it is maximised.
    HWND MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(HWND child) const;
    // The popup of menu that holds a window command, or null.
    static HMENU FindWindowMenu(HMENU menu);

    BOOL PreTranslateMessage(MSG* msg) override;

    HWND m_hWndMDIClient = nullptr;

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};
