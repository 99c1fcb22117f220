/*
 * Keeps one hover state for an owner window and a second window that reports its mouse messages
 * here. Each move hands the pending leave request to the window under the mouse, and the owner is
 * refreshed only when the shared state starts or ends.
 */
#include "HoverTracker.h"

void HoverTracker::Attach(HWND ownerWindow, WORD how) noexcept
{
    owner = ownerWindow;
    flags = how;
    tracked = nullptr;
    hovering = 0;
}

void HoverTracker::RefreshOwner() const
{
    if (!owner)
        return;
    if (flags & RedrawOwner)
        ::InvalidateRect(owner, nullptr, FALSE);
    if (flags & RefreshOwnerFrame)
        ::SetWindowPos(owner, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

BOOL TrackMouseLeave(HWND hwnd, DWORD how)
{
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = how;
    track.hwndTrack = hwnd;
    return ::TrackMouseEvent(&track);
}

BOOL HoverTracker::OnMouseMove(HWND hwnd)
{
    if (!hwnd)
        hwnd = owner;
    if (!hovering) {
        // Set before the refresh, because SWP_FRAMECHANGED sends messages at once and the owner's
        // handlers may read the state.
        hovering = 1;
        RefreshOwner();
        tracked = hwnd;
        (void)TrackMouseLeave(hwnd);
        return TRUE;
    }
    if (hwnd != tracked) {
        if (tracked)
            (void)TrackMouseLeave(tracked, TME_LEAVE | TME_CANCEL);
        tracked = hwnd;
        (void)TrackMouseLeave(hwnd);
    }
    return FALSE;
}

BOOL HoverTracker::OnMouseLeave(HWND hwnd)
{
    if (!hwnd)
        hwnd = owner;
    // After a move from owner to edit, tracked is the edit, so a late leave from the owner changes
    // nothing.
    if (hwnd != tracked)
        return FALSE;
    hovering = 0;
    tracked = nullptr;
    RefreshOwner();
    return TRUE;
}
