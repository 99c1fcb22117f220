// CMenuBar: a menu resource shown as a row of flat text buttons in a control
// bar, in place of the frame's Win32 menu. Items light up under the mouse,
// open their pop-ups below themselves, and the bar is driven from the
// keyboard (Alt, F10, arrows, access keys) as a system menu bar is. While a
// pop-up is open a message-filter hook lets the arrows and the mouse move on
// to the neighbouring pop-up.
//
// The frame creates the bar, loads a menu into it and offers it every
// message first through TranslateFrameMessage (from its PreTranslateMessage).
// The bar hooks its frame (CMainFrameHook) to follow activation, setting
// changes and the highlighted menu entry. Fonts and metrics are shared by
// all menu bars (MenuBarFonts); one pop-up is tracked at a time.
//
// In a multi-document frame (CMDIFrameWnd) the bar also hooks the MDI client
// (CMDIClientHook): the menus of the active child come to the bar instead of
// the frame, the bar keeps the window list of the window menu, and a
// maximised child shows its icon (CMenuIcon, the child's system menu) first
// and its caption buttons (CMenuControl) at the bar's far end.
//
// The layout (one row, or wrapped rows for a bar with CBRS_SIZE_DYNAMIC) and
// the non-client area (borders, gripper) are in CMenuBarLayout.cpp.
#pragma once

#include "CControlBar.h"
#include "CMDIClientHook.h"
#include "CMainFrameHook.h"
#include "CMenuItem.h"

#include <vector>

class CFrameWnd;
class CMenuControl;
class CMenuIcon;

class CMenuBar : public CControlBar {
public:
    // Bits of the creation style beyond the library's bar styles.
    enum : DWORD {
        StyleFlatBorders = 0x01000000,  // the bar draws its own flat borders
    };
    // Tracking states.
    enum { StateNone = 0, StateButton = 1, StatePopup = 2, StateHot = 3 };

    CMenuBar() noexcept;
    ~CMenuBar() override;

    // Creates the bar window in pParentWnd. dwStyle mixes window styles, bar
    // styles, CBRS_GRIPPER and StyleFlatBorders; rcBorders are the margins.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, RECT rcBorders, UINT nID);
    // Shows menu nIDResource of the module. The frame's own Win32 menu is
    // removed once the message loop runs. FALSE when the menu cannot load.
    BOOL LoadMenuBar(UINT nIDResource);
    // Shows hMenu (never destroyed by the bar); returns the previous menu.
    // hWindowMenu is the popup whose window list the bar keeps (a
    // multi-document frame's window menu).
    HMENU SetMenu(HMENU hMenu, HMENU hWindowMenu = nullptr);
    HMENU GetMenu() const noexcept { return m_hMenu; }
    // Redraws the bar and lets the frame lay it out again.
    void RefreshBar();
    // Called first by the frame's PreTranslateMessage: TRUE when the bar took
    // the message (the keyboard interface of the bar).
    BOOL TranslateFrameMessage(MSG* pMsg);

    // "CMenuBar::WM_GETMENU": sent to the frame, answered with the bar's menu.
    static UINT GetMenuMessage();
    // "CMenuBar::MB_SET_MENU_NULL": posted to the bar, wParam a frame whose
    // Win32 menu is to go.
    static UINT SetMenuNullMessage();
    // Builds the shared fonts and metrics (without bForce only once).
    static BOOL InitMenuFonts(BOOL bForce);

    // Library virtuals.
    SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    SIZE CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(HDC dc) override;
    void DrawBorders(HDC dc, RECT& rect) override;
    void DrawGripper(HDC dc, const RECT& rect) override;

    // Called by the frame hook.
    void OnSettingChange();
    void OnFrameNcActivate(BOOL bActive);
    void OnMenuSelect(HMENU hMenu, UINT nItem, UINT nFlags);
    // The window menu opens: its list of the MDI children is made afresh.
    void OnInitMenuPopup();
    HMENU GetWindowMenu() const noexcept { return m_hWindowMenu; }
    // Called by the MDI client hook: the client puts the active child's menu
    // (and its window menu, or null to keep the one shown) into the frame.
    HMENU OnSetMenu(HMENU hMenu, HMENU hWindowMenu);

    // Multi-document frames.
    BOOL IsMDIApp() const noexcept { return m_bMDIApp; }
    CMenuIcon* GetMenuIcon() const noexcept { return m_pMenuIcon; }
    CMenuControl* GetMenuControl() const noexcept { return m_pMenuControl; }

    // The items and the tracking state, for the frame and for tests.
    int GetItemCount() const noexcept { return (int)m_arrItems.size(); }
    CMenuItem* GetItem(int i) const { return m_arrItems[(size_t)i]; }
    int GetTrackingState() const noexcept { return m_nTrackingState; }
    int GetCurrentIndex() const noexcept { return m_nCurIndex; }
    // The hit item's index, or -1 (bar client coordinates).
    int HitTestItem(POINT point) const;
    // Opens item nIndex's pop-up and tracks until no pop-up is open.
    void TrackPopup(int nIndex);

    BOOL m_bXPLook = FALSE;  // the XP look (wins over the themed look)
    BOOL m_bThemed = FALSE;  // the visual-styles look of the toolbars

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnDestroy() override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) override;
    void OnNcPaint() override;

private:
    void InitItems();
    void DeleteItems();
    void SetTrackingState(int nState, int nIndex = -1);
    void DrawItem(int nIndex);
    int GetNextOrPrevButton(int nIndex, BOOL bPrev) const;
    int MapAccessChar(UINT vk) const;
    void UpdateArrowFlags();
    // The popup that item nIndex opens (a button's submenu, the child's
    // system menu), or null.
    HMENU ItemPopup(int nIndex) const;
    // The icon and caption buttons follow the active child.
    void UpdateMDIItems(BOOL bForce);
    HWND GetActiveChild(BOOL* pMaximized) const;
    BOOL OnMenuInput(MSG& msg);
    HWND GetPopupOwner() const;
    HWND GetFrameWindow() const;
    void PostSetMenuNull();
    static LRESULT CALLBACK MenuInputFilter(int code, WPARAM wp, LPARAM lp);

    // Layout (CMenuBarLayout.cpp).
    SIZE CalcLayout(DWORD dwMode, int nLength);
    int WrapMenuBar(int nCount, int nWidth);
    void SizeMenuBar(int nLength, BOOL bVert);
    SIZE CalcSize(int nCount) const;
    void CalcItemLayout(int nCount, BOOL bVert);
    SIZE CalcVertDockSize(int nCount) const;
    int GetAvailableLength(BOOL bHorz) const;
    void CalcInsideRect(RECT& rect, BOOL bHorz) const;
    void CommitLayout();
    BOOL IsVertAligned() const noexcept { return (m_dwStyle & CBRS_ORIENT_VERT) != 0; }

    BOOL m_bLoop = FALSE;            // open another pop-up after this one
    int m_nCurIndex = -1;
    BOOL m_bIgnoreAlt = FALSE;       // Alt went down inside an open pop-up
    int m_nTrackingState = StateNone;
    std::vector<CMenuItem*> m_arrItems;  // owned
    HMENU m_hMenu = nullptr;
    POINT m_ptMouse = {};            // last mouse point seen in a pop-up
    BOOL m_bProcessRightArrow = TRUE;
    BOOL m_bProcessLeftArrow = TRUE;
    UINT_PTR m_nIDEvent = 0;         // the hot-tracking timer
    CMainFrameHook m_hookFrame;
    BOOL m_bFrameActive = FALSE;
    BOOL m_bDelayedButtonLayout = TRUE;
    DWORD m_dwExStyle = 0;           // the whole creation style
    CMDIClientHook m_hookMDIClient;
    BOOL m_bMDIApp = FALSE;          // the frame is a multi-document frame
    HWND m_hWndMDIClient = nullptr;
    CMenuControl* m_pMenuControl = nullptr;  // also in m_arrItems
    CMenuIcon* m_pMenuIcon = nullptr;        // also in m_arrItems
    HWND m_hWndActiveChild = nullptr;  // last seen by the update
    BOOL m_bChildMaximized = FALSE;    // and whether it was maximised
    HMENU m_hWindowMenu = nullptr;     // the popup with the window list
    HWND m_hWndLastChild = nullptr;    // active when the client last set a menu

    // The bar whose pop-up is open and its filter hook (one per program).
    static CMenuBar* s_pMenuBar;
    static HHOOK s_hMsgHook;
};
