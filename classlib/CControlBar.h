// CControlBar: the base of every bar a frame window lays out (toolbar, status
// bar, rebar, dialog bar, the Terminal's menu bar). Bars are never docked or
// floated: a frame stacks its bars along its edges and gives the rest of its
// client area to its pane.
//
// How a derived bar plugs in:
// - Create its window as a child of the frame (or of a bar that holds it, such
//   as the rebar) with an id in IDW_CONTROLBAR_FIRST..IDW_CONTROLBAR_LAST, by
//   CreateBar. A bar's Create takes one style that mixes window-style bits
//   (high word) with bar styles (CBRS_*, low word and CBRS_GRIPPER): the bar
//   keeps style & CBRS_ALL in m_dwStyle, the window gets the rest plus the
//   control's own low-word styles. The bar's frame (m_pDockSite) is the
//   nearest CFrameWnd among the window's parents; it stays the bar's frame
//   when the bar is moved into a rebar band.
// - Size: override CalcFixedLayout (bStretch: the bar takes the whole length
//   of its side; bHorz: a horizontal bar). The result is the bar's window
//   size, borders included (CalcInsideRect tells the margins).
//   CalcDynamicLayout defaults to CalcFixedLayout.
// - Commands: at idle time the frame calls OnUpdateCmdUI of every visible bar
//   it holds (rebar bands included), with itself as target; a bar asks
//   target->OnUpdateCommand for each of its command ids. WM_COMMAND and
//   WM_NOTIFY that reach a bar window (and that its child's object did not
//   take) go on to the frame, so handlers live in the frame.
// - Painting: bars of the library's own window class paint through DoPaint;
//   subclassed common controls paint themselves. The non-client area holds
//   the CBRS_BORDER_* lines, the m_c?*Border margins and the gripper; derived
//   bars may handle WM_NCCALCSIZE and WM_NCPAINT themselves.
// - Layout: the frame lays out its direct child bars top, bottom, left and
//   right by their CBRS_ALIGN_* bit (CFrameWnd::RepositionBars); a hidden bar
//   takes no room. A bar whose size changed asks the frame for RecalcLayout.
#pragma once

#include "CWnd.h"

// Bar styles: the low word of a bar's style.
#define CBRS_NOALIGN 0x00000000L
#define CBRS_FLOATING 0x00000001L
#define CBRS_SIZE_FIXED 0x00000002L
#define CBRS_SIZE_DYNAMIC 0x00000004L
#define CBRS_HIDE_INPLACE 0x00000008L
#define CBRS_TOOLTIPS 0x00000010L
#define CBRS_FLYBY 0x00000020L
#define CBRS_FLOAT_MULTI 0x00000040L
#define CBRS_BORDER_3D 0x00000080L
#define CBRS_BORDER_LEFT 0x00000100L
#define CBRS_BORDER_TOP 0x00000200L
#define CBRS_BORDER_RIGHT 0x00000400L
#define CBRS_BORDER_BOTTOM 0x00000800L
#define CBRS_BORDER_ANY 0x00000F00L
#define CBRS_ALIGN_LEFT 0x00001000L
#define CBRS_ALIGN_TOP 0x00002000L
#define CBRS_ALIGN_RIGHT 0x00004000L
#define CBRS_ALIGN_BOTTOM 0x00008000L
#define CBRS_ALIGN_ANY 0x0000F000L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Layout modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

class CFrameWnd;

class CControlBar : public CWnd {
public:
    CControlBar() noexcept;
    ~CControlBar() override;

    DWORD GetBarStyle() const noexcept { return m_dwStyle; }
    // Sets the bar style (CBRS_* bits only); the non-client area follows.
    void SetBarStyle(DWORD style);
    // The margins inside the border lines, in pixels.
    void SetBorders(int left = 0, int top = 0, int right = 0, int bottom = 0) noexcept;
    void SetBorders(const RECT& borders) noexcept;
    RECT GetBorders() const noexcept;

    // The frame this bar serves: its commands go there, it lays the bar out.
    CFrameWnd* GetDockingFrame() const noexcept { return m_pDockSite; }
    BOOL IsVisible() const;
    BOOL IsFloating() const noexcept { return FALSE; }
    BOOL IsHorizontal() const noexcept { return (m_dwStyle & CBRS_ORIENT_VERT) == 0 || (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }

    // The bar's size, borders included. The base answers the margins alone,
    // stretched to 32767 along the bar when bStretch is set.
    virtual SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual SIZE CalcDynamicLayout(int nLength, DWORD dwMode);
    // Shrinks rect by the border lines, the margins and the gripper.
    void CalcInsideRect(RECT& rect, BOOL bHorz) const;

    // Idle-time command states: asks target about the bar's commands. The
    // base asks nothing.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);

    // Painting of bars of the library's own class: fills the client area with
    // the button face. Border lines and the gripper are drawn in the
    // non-client area by DrawBorders and DrawGripper.
    virtual void DoPaint(HDC dc);
    virtual void DrawBorders(HDC dc, RECT& rect);
    virtual void DrawGripper(HDC dc, const RECT& rect);

    int m_cxLeftBorder = 0;
    int m_cxRightBorder = 0;
    int m_cyTopBorder = 0;
    int m_cyBottomBorder = 0;
    DWORD m_dwStyle = 0;      // bar style: CBRS_* bits
    int m_nMRUWidth = 32767;  // kept for bars that wrap; bars never float here
    CFrameWnd* m_pDockSite = nullptr;

protected:
    // Creates the bar window with windowStyle (plus WS_CHILD) and the bar
    // style barStyle & CBRS_ALL. A class that is not the library's own (a
    // common control) is subclassed.
    BOOL CreateBar(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD windowStyle,
                   DWORD barStyle, HWND parent, UINT id);
    // Takes the nearest frame among parent and its parents as the bar's frame.
    void FindDockSite(HWND parent);
    // size, or with its length along the side 32767 when bStretch is set.
    static SIZE Stretched(SIZE size, BOOL bStretch, BOOL bHorz) noexcept
    {
        if (bStretch)
            (bHorz ? size.cx : size.cy) = 32767;
        return size;
    }
    // The window-style part of a mixed style.
    static DWORD WindowStyleOf(DWORD style) noexcept { return style & ~(DWORD)CBRS_ALL; }

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    // Non-client area: border lines and margins (WM_NCCALCSIZE), their
    // drawing (WM_NCPAINT).
    virtual void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    virtual void OnNcPaint();

    // Commands and notifications the bar does not take itself go to the frame.
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    // Asks the frame to lay out its bars again (the bar's size changed).
    void RequestLayout() const;
};
