// CMDIChildWnd: a document frame inside a CMDIFrameWnd's MDI client. It is
// created through the client (WM_MDICREATE) from resources of its own id:
// its class icon (the icon of that id, else the system's default), its
// title (the string of that id, unless one is given) and its menu, which the
// frame shows while the child is active (WM_MDISETMENU; the frame's own menu
// comes back when the last child goes).
//
// Messages the child leaves go to DefMDIChildProc; closing it asks the client
// to destroy it. A child made with new sets m_bAutoDelete.
#pragma once

#include "CFrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd() noexcept;
    ~CMDIChildWnd() override;

    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW,
                   HWND parent = nullptr) override;
    // Creates the child in frame's client; a null title takes the string of
    // resourceId.
    BOOL Create(CMDIFrameWnd* frame, UINT resourceId, LPCSTR title = nullptr,
                DWORD style = WS_OVERLAPPEDWINDOW);

    CMDIFrameWnd* GetMDIFrame() const noexcept { return m_pMDIFrame; }
    void MDIActivate() const;
    void MDIMaximize() const;
    void MDIRestore() const;
    void MDIDestroy() const;

    HMENU m_hMenuShared = nullptr;  // shown by the frame while this child is active

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    HWND Client() const;
    // Puts this child's menu (or, when no child follows, the frame's) into
    // the frame.
    void OnMDIActivate(HWND deactivated, HWND activated);

    CMDIFrameWnd* m_pMDIFrame = nullptr;
};
