// XDialogToolBar: a strip of up to 20 square image buttons inside a dialog,
// laid out from the right edge, with tool tips and hot tracking. Attached to
// a static of the dialog; the dialog sets the public members and calls
// SetButtons from its initialisation. A click (press and release on one
// button) sends WM_COMMAND with the button's command id to m_pOwner. It
// draws in the XP look when the owner asks for it, else in the "TOOLBAR"
// visual style when one is open, else in the classic 3-D look.
#pragma once

#include "CBitmap.h"
#include "CImageList.h"
#include "CStatic.h"
#include "CToolTipCtrl.h"
#include "XXPTheme.h"

class XDialogToolBar : public CStatic {
public:
    static constexpr int kMaxButtons = 20;
    // The colour of a bitmap's pixels that are left transparent.
    static constexpr COLORREF kMaskColor = RGB(255, 0, 255);

    XDialogToolBar() noexcept;
    ~XDialogToolBar() override;

    // Sets up nCount buttons; commandIDs and toolTipIDs hold nCount ids in
    // left-to-right order and bitmap nBitmapID their images side by side in
    // the same order. Returns 0 when done, 1 for a count outside 1 to 20 and
    // 2 for a bitmap id of 0 (no buttons then).
    int SetButtons(int nCount, UINT nBitmapID, const UINT* commandIDs, const UINT* toolTipIDs,
                   int cxImage = 16, int cyImage = 15);
    // Draws every button again; none is hot afterwards.
    void RedrawButtons();
    // Draws the button at a position counted from the right (0 = rightmost)
    // into dc, or into the strip's own context when dc is null.
    void DrawButton(int position, HDC dc = nullptr);

    // The button position under a point of the client area, -1 for none.
    [[nodiscard]] int HitTest(POINT pt) const;
    // The rectangle of the button at a position (counted from the right).
    [[nodiscard]] RECT GetButtonRect(int position) const;
    [[nodiscard]] int GetButtonCount() const noexcept { return m_nCount; }
    // The side of a button: the client area's bottom less 1 (0 or less: a
    // strip too low for buttons).
    [[nodiscard]] int GetButtonSize() const;

    BOOL PreTranslateMessage(MSG* msg) override;

    CWnd* m_pOwner = nullptr;  // receives the buttons' WM_COMMAND (the parent when null)
    BOOL m_bXPLook = FALSE;    // XP-look hot and pressed buttons
    BOOL m_bBorder = FALSE;    // a frame around the strip, the buttons inside it

    enum ButtonState : WORD { kNormal = 0, kHot = 1, kPressed = 2 };
    struct Button {
        WORD state = kNormal;
        UINT commandId = 0;
        UINT toolTipId = 0;
    };
    // Record k is the button at position k from the right; an empty record
    // for a position that holds no button.
    [[nodiscard]] Button GetButton(int position) const
    {
        return HoldsButton(position) ? m_buttons[position] : Button{};
    }
    [[nodiscard]] int GetHotIndex() const noexcept { return m_nHot; }
    [[nodiscard]] int GetPressedIndex() const noexcept { return m_nPressed; }
    [[nodiscard]] bool IsThemed() const noexcept { return m_bThemed; }
    [[nodiscard]] HWND GetToolTip() const noexcept { return m_toolTip.m_hWnd; }

protected:
    void OnPaint() override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnDestroy() override;

private:
    RECT ButtonArea() const;
    bool HoldsButton(int position) const noexcept { return position >= 0 && position < m_nCount; }
    void SetHot(int position);
    void FreeImages();

    XXPTheme m_theme;
    CToolTipCtrl m_toolTip;
    CBitmap m_bitmap;
    CImageList m_imageList;
    bool m_bThemed = false;
    int m_nCount = 0;
    int m_nHot = -1;
    int m_cxImage = 16;
    int m_cyImage = 15;
    int m_nPressed = -1;
    Button m_buttons[kMaxButtons];
    bool m_bTrackingLeave = false;
};
