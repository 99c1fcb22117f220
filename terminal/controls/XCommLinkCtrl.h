// XCommLinkCtrl: a command link. It looks like CHLinkCtrl but holds no URL
// and has no menu: a click reaches the owning dialog as the static's click
// notification (STN_CLICKED), and the dialog decides what happens.
#pragma once

#include "CFont.h"
#include "CStatic.h"
#include "CToolTipCtrl.h"

class XCommLinkCtrl : public CStatic {
public:
    enum State { kNormal = 0, kVisited = 1, kHover = 2 };

    XCommLinkCtrl() noexcept;
    ~XCommLinkCtrl() override;

    void SetLinkColor(COLORREF color);
    void SetVisitedColor(COLORREF color);
    void SetHoverColor(COLORREF color);
    void SetToolTipText(const char* text);
    BOOL PreTranslateMessage(MSG* msg) override;

    int GetState() const noexcept { return m_nState; }
    COLORREF m_crLinkColor = RGB(0, 0, 255);
    COLORREF m_crVisitedColor = RGB(128, 0, 128);
    COLORREF m_crHoverColor = RGB(255, 0, 0);

protected:
    HBRUSH CtlColor(HDC dc, UINT ctlColorMsg) override;
    BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT msg) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseLeave() override;

private:
    CToolTipCtrl m_ToolTip;
    BOOL m_bTrackingLeave = FALSE;
    HCURSOR m_hLinkCursor = nullptr;
    HCURSOR m_hNoLinkCursor = nullptr;
    BOOL m_bHoverTracking = TRUE;
    int m_nState = kNormal;
    int m_nOldState = kNormal;
    CFont m_UnderlineFont;
    BOOL m_bLinkEnabled = TRUE;
};
