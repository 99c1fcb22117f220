// CLinkStatic: the look shared by the link controls (CHLinkCtrl and
// XCommLinkCtrl): a static text underlined in the link colour, the hover
// colour while the mouse is over it, the visited colour after a click, the
// hand cursor and an optional tool tip.
#pragma once

#include "CFont.h"
#include "CStatic.h"
#include "CToolTipCtrl.h"

class CLinkStatic : public CStatic {
public:
    enum State { kNormal = 0, kVisited = 1, kHover = 2 };

    CLinkStatic() noexcept;
    ~CLinkStatic() override;

    // The colour shows at the next repaint.
    void SetLinkColor(COLORREF color);
    void SetVisitedColor(COLORREF color);
    void SetHoverColor(COLORREF color);
    // Creates the tool tip with one tool over the control. Once per control.
    void SetToolTipText(const char* text);
    BOOL PreTranslateMessage(MSG* msg) override;

    int GetState() const noexcept { return m_nState; }
    COLORREF m_crLinkColor = RGB(0, 0, 255);
    COLORREF m_crVisitedColor = RGB(128, 0, 128);
    COLORREF m_crHoverColor = RGB(255, 0, 0);

protected:
    HBRUSH CtlColor(HDC dc, UINT ctlColorMsg) override;
    BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT msg) override;
    // Enters hover when pt is inside (taking the mouse capture), leaves it
    // when outside.
    void TrackHover(POINT pt);
    // Back to the state before hover; the capture is given back.
    void LeaveHover();
    // The state after a click: visited, also once the mouse has left; the
    // capture is given back.
    void MarkVisited();

    BOOL m_bHoverTracking = TRUE;
    int m_nState = kNormal;
    int m_nOldState = kNormal;
    BOOL m_bLinkEnabled = TRUE;

private:
    CToolTipCtrl m_ToolTip;
    HCURSOR m_hLinkCursor = nullptr;
    HCURSOR m_hNoLinkCursor = nullptr;
    CFont m_UnderlineFont;
};
