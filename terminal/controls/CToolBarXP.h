// CToolBarXP: the Terminal's toolbar. The library's toolbar plus a flat XP
// look that it paints itself (light background, highlight-tinted hot,
// pressed and checked buttons, icons raised over their shadow, monochrome
// icons when disabled, drop-down arrows, thin separators), text labels with
// automatic button widths, and child controls (a combo box) on button slots.
// With the XP look off it paints like the library's toolbar.
#pragma once

#include "CToolBar.h"

#include <memory>
#include <vector>

class CToolBarXP : public CToolBar {
public:
    CToolBarXP() noexcept;
    ~CToolBarXP() override;

    // Button size from button 0's rectangle, image size m_cxImage x
    // m_cyImage, the bar nExtraHeight higher than the buttons, then
    // AutoSizeButtons.
    virtual void RecalcButtonSizes(int nExtraHeight, int nIgnored);
    // With labels right of the icons (TBSTYLE_LIST and m_bTextLabels), each
    // button as wide as its text and image need; 0, or -1 when not so.
    int AutoSizeButtons();
    // Inserts a separator as wide as the control, carrying the control's id,
    // at nIndex (the end when out of range); the control follows the slot.
    BOOL InsertControl(int nIndex, CWnd* pWnd);
    // Turns the button nID into a slot as wide as rect and creates a control
    // of the window class there ("COMBOBOX" and "EDIT" as the library's
    // wrappers); null when nID is not on the bar or the creation fails. The
    // toolbar owns the object.
    CWnd* InsertControlOfClass(LPCSTR windowClass, RECT& rect, UINT nID, DWORD dwStyle);
    CWnd* CreateControl(LPCSTR windowClass, RECT& rect, UINT nID, DWORD dwStyle);

    SIZE CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    HFONT m_hFont = nullptr;  // the label font
    BOOL m_bXPLook = FALSE;
    BOOL m_bTextLabels = FALSE;
    BOOL m_bOwnFont = FALSE;
    int m_cxImage = 16;
    int m_cyImage = 15;
    BOOL m_bNoFloatSysMenu = FALSE;
    BOOL m_bSysMenuRemoved = FALSE;
    BOOL m_bNoGripper = TRUE;
    BYTE m_nLayoutPass = 0;  // 0 none, 1 vertical, 2 horizontal

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnPaint() override;
    void DrawButtonText(HDC dc, const RECT& r, const TBBUTTON& button, int nIndex);
    void DrawGripperStrips();

private:
    void PaintXP(HDC target);
    std::vector<std::unique_ptr<CWnd>> m_controls;  // made by CreateControl
};
