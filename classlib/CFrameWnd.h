// CFrameWnd: a program's main window with a menu, accelerators, control bars
// and one pane (the child with id IDW_PANE_FIRST) that fills what the bars
// leave. No documents, views or docking.
//
// Commands: a frame handles its commands in OnCommand (by id, as any CWnd)
// and their states in OnUpdateCommand (CCmdUI by id). Menu items are asked
// at WM_INITMENUPOPUP (menu bar pop-ups, context and drop-down menus owned by
// the frame alike), toolbar buttons and other bars at idle time
// (UpdateCommandStates, called by the application's loop). Commands and
// notifications of the bars, rebar bands included, reach the frame.
// The frame itself handles ID_APP_EXIT, ID_VIEW_TOOLBAR and
// ID_VIEW_STATUS_BAR (with their check marks), the tool tips of the bars'
// buttons and the flyby prompts in pane 0 of the status bar; the texts come
// from the "prompt\ntip" string of each command id.
//
// Pre-translation: PreTranslateMessage translates the accelerators; a derived
// frame offers messages to its menu bar first and calls the base for the rest.
// Closing: WM_CLOSE destroys the window; the application's main frame posts
// WM_QUIT when it is destroyed.
#pragma once

#include "CWnd.h"
#include "FrameIds.h"

class CControlBar;

class CFrameWnd : public CWnd {
public:
    CFrameWnd() noexcept;
    ~CFrameWnd() override;

    // Creates the frame from the resources with id resourceId: menu and
    // accelerators (either may be missing), icon, and the title from the
    // string of that id. style is the window style of the frame.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW,
                           HWND parent = nullptr);
    // Lets a derived frame change the creation parameters (class, styles).
    // The base sets the library's frame class and WS_EX_CLIENTEDGE.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);

    // Lays out the bars and the pane anew (reentrant calls are ignored).
    virtual void RecalcLayout(BOOL notify = TRUE);
    // Places the direct child bars whose ids lie in first..last along the
    // edges of the client area (or of *clientRect when given) and gives the
    // rest to the child leftOverId. With query set nothing moves, and
    // *clientRect receives the rest.
    void RepositionBars(UINT first, UINT last, UINT leftOverId, BOOL query = FALSE,
                        RECT* clientRect = nullptr);

    // The bar with this id anywhere in the frame (rebar bands included).
    CControlBar* GetControlBar(UINT id) const;
    // Shows or hides a bar (and its rebar band) and lays the frame out.
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay = FALSE);

    // The status bar's pane 0: the prompt of a command id, a text, or the
    // idle message (string IDS_IDLE_MESSAGE, "Ready" without it).
    void SetMessageText(UINT id);
    void SetMessageText(LPCSTR text);
    virtual void GetMessageString(UINT id, char* text, int size) const;

    // Visibility of every bar by its id, kept under the application's
    // profile key in the subkeys "<profile>-Summary" and "<profile>-Bar0" to
    // "<profile>-Bar9".
    BOOL SaveBarState(LPCSTR profileName) const;
    BOOL LoadBarState(LPCSTR profileName);

    // Offer a command or notification of a bar to the frame's handlers; TRUE
    // when one took it.
    BOOL RouteCommand(WPARAM wp, LPARAM lp);
    BOOL RouteNotify(WPARAM wp, LPARAM lp, LRESULT* result) { return OnNotify(wp, lp, result); }

    BOOL PreTranslateMessage(MSG* msg) override;
    void UpdateCommandStates() override;
    BOOL OnUpdateCommand(CCmdUI* cmdUI) override;

    HACCEL m_hAccelTable = nullptr;  // accelerators of the frame's resource
    HMENU m_hMenuDefault = nullptr;  // the menu loaded by LoadFrame
    UINT m_nIDResource = 0;
    BOOL m_bAutoDelete = FALSE;      // delete this object when its window is gone

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnSetFocus(HWND oldFocus) override;
    void OnInitMenuPopup(HMENU menu, UINT index, BOOL sysMenu) override;
    virtual void OnMenuSelect(UINT id, UINT flags, HMENU menu);
    void PostNcDestroy() override;

    // Shows or hides the bar with the id; the command of a view toggle.
    BOOL OnBarCheck(UINT barId);

private:
    // A command whose update handler disables it (menu item greyed, button
    // disabled): accelerators and bars must not run it either.
    BOOL IsCommandDisabled(UINT id);

    BOOL m_bInRecalcLayout = FALSE;
    UINT m_nFlybyId = 0;  // the command whose prompt pane 0 shows, 0 none
    BOOL m_bIdleMessageShown = FALSE;
};
