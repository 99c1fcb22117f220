// HoverTracker: the mouse-leave tracking of a control and its child (a combo
// box and its edit): hovering starts when the mouse enters either and ends
// when it leaves the window tracked last, so moving from one to the other
// keeps the owner lit.
#pragma once

#include <windows.h>

struct HoverTracker {
    enum : WORD { RedrawOwner = 1, RefreshOwnerFrame = 2 };

    void Attach(HWND owner, WORD flags) noexcept;
    bool IsHovering() const noexcept { return hovering != 0; }
    // hwnd null means the owner. TRUE when hovering started.
    BOOL OnMouseMove(HWND hwnd);
    // TRUE when hovering ended.
    BOOL OnMouseLeave(HWND hwnd);

    HWND owner = nullptr;
    HWND tracked = nullptr;
    WORD flags = 0;
    BYTE hovering = 0;

private:
    void RefreshOwner() const;
};

// Asks for one WM_MOUSELEAVE when the mouse leaves hwnd (how: TME_LEAVE, with
// TME_CANCEL to withdraw the request). TRUE when the system took it.
BOOL TrackMouseLeave(HWND hwnd, DWORD how = TME_LEAVE);
