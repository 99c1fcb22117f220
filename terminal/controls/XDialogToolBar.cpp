#include "XDialogToolBar.h"

#include "BrushDC.h"
#include "CDC.h"
#include "HlsColor.h"
#include "HoverTracker.h"
#include "ModuleInstance.h"
#include "PenDC.h"

XDialogToolBar::XDialogToolBar() noexcept = default;

XDialogToolBar::~XDialogToolBar()
{
    if (m_toolTip.IsWindow())
        m_toolTip.DestroyWindow();
    FreeImages();
    m_theme.CloseThemeData();
}

void XDialogToolBar::FreeImages()
{
    m_imageList.DeleteImageList();
    m_bitmap.DeleteObject();
}

// The client area, inside the frame when there is one.
RECT XDialogToolBar::ButtonArea() const
{
    RECT rc = {};
    if (m_hWnd)
        GetClientRect(&rc);
    if (m_bBorder)
        ::InflateRect(&rc, -1, -1);
    return rc;
}

int XDialogToolBar::GetButtonSize() const
{
    return ButtonArea().bottom - 1;
}

RECT XDialogToolBar::GetButtonRect(int position) const
{
    RECT area = ButtonArea();
    int c = area.bottom - 1;
    return RECT{area.right - (position + 1) * c, area.top, area.right - position * c, area.bottom};
}

// Positions count from the right edge in steps of the button size, so that a
// point hits the button whose rectangle (and tool) holds it; a strip too low
// for buttons (one pixel, or two with a frame) has none, and a point right of
// the buttons' area or beyond the last button hits nothing.
int XDialogToolBar::HitTest(POINT pt) const
{
    RECT area = ButtonArea();
    int c = area.bottom - 1;
    if (c <= 0 || pt.x >= area.right)
        return -1;
    unsigned position = (unsigned)(area.right - 1 - pt.x) / (unsigned)c;
    return position < (unsigned)m_nCount ? (int)position : -1;
}

int XDialogToolBar::SetButtons(int nCount, UINT nBitmapID, const UINT* commandIDs,
                               const UINT* toolTipIDs, int cxImage, int cyImage)
{
    m_theme.CloseThemeData();
    m_theme.OpenThemeData(m_hWnd, L"TOOLBAR");
    m_bThemed = m_theme.IsOpen() && m_theme.IsAppThemed();
    FreeImages();
    if (m_toolTip.IsWindow())
        m_toolTip.DestroyWindow();
    m_nCount = 0;
    m_nHot = -1;
    m_nPressed = -1;
    // The earlier buttons go from the screen too.
    if (m_hWnd)
        Invalidate();
    if (nCount < 1 || nCount > kMaxButtons)
        return 1;
    if (nBitmapID == 0)
        return 2;

    m_cxImage = cxImage;
    m_cyImage = cyImage;
    // A bitmap that cannot be loaded leaves the buttons without images.
    if (m_bitmap.LoadBitmap(nBitmapID) &&
        m_imageList.Create(cxImage, cyImage, ILC_COLORDDB | ILC_MASK, 1, 20))
        m_imageList.Add(m_bitmap, kMaskColor);

    m_nCount = nCount;
    for (int i = 0; i < nCount; ++i) {
        Button& button = m_buttons[nCount - 1 - i];
        button.state = kNormal;
        button.commandId = commandIDs ? commandIDs[i] : 0;
        button.toolTipId = toolTipIDs ? toolTipIDs[i] : 0;
    }
    // A static hands mouse messages to its parent unless it notifies.
    ModifyStyle(0, SS_NOTIFY);
    RedrawButtons();

    if (m_toolTip.Create(m_hWnd, TTS_ALWAYSTIP)) {
        for (int k = 0; k < m_nCount; ++k) {
            char text[256] = "";
            if (m_buttons[k].toolTipId)
                ::LoadStringA(GetModuleInstance(), m_buttons[k].toolTipId, text, sizeof(text));
            m_toolTip.AddTool(m_hWnd, (UINT_PTR)k + 1, GetButtonRect(k), text);
        }
        m_toolTip.Activate(TRUE);
    }
    return 0;
}

void XDialogToolBar::RedrawButtons()
{
    if (!m_hWnd)
        return;
    HDC dc = ::GetDC(m_hWnd);
    for (int k = 0; k < m_nCount; ++k)
        DrawButton(k, dc);
    ::ReleaseDC(m_hWnd, dc);
    SetHot(-1);
}

// Face, then the hot or pressed look of the strip's style, then the image,
// one pixel up and left while the button is hot or pressed.
void XDialogToolBar::DrawButton(int position, HDC dc)
{
    if (!HoldsButton(position) || !m_hWnd)
        return;
    const int c = GetButtonSize();
    if (c <= 0)
        return;
    HDC own = nullptr;
    if (!dc)
        dc = own = ::GetDC(m_hWnd);
    if (!dc)
        return;
    CDC cdc;
    cdc.Attach(dc, false);
    const RECT rc = GetButtonRect(position);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const WORD state = m_buttons[position].state;
    cdc.FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));

    auto xpFill = [&](COLORREF fill) {
        PenDC pen(dc, highlight);
        BrushDC brush(dc, fill);
        cdc.Rectangle(rc);
    };
    int shift = 0;
    if (state == kHot) {
        shift = 1;
        if (m_bXPLook)
            xpFill(HlsTransform(highlight, 70, -57));
        else if (m_bThemed)
            m_theme.DrawThemeBackground(dc, 1 /* TP_BUTTON */, 2 /* TS_HOT */, &rc, nullptr);
        else
            cdc.Draw3dRect(rc, light, shadow);
    }
    if (state == kPressed || position == m_nPressed) {
        shift = 1;
        if (m_bXPLook)
            xpFill(HlsTransform(highlight, 50, -50));
        else if (m_bThemed)
            m_theme.DrawThemeBackground(dc, 1, 2, &rc, nullptr);
        else
            cdc.Draw3dRect(rc, light, shadow);
    }
    if (state == kPressed && !m_bXPLook) {
        if (m_bThemed)
            m_theme.DrawThemeBackground(dc, 1, 3 /* TS_PRESSED */, &rc, nullptr);
        else
            cdc.Draw3dRect(rc, shadow, light);
    }
    if (m_imageList.m_hImageList) {
        POINT pt = {rc.left + 1 + (c - m_cxImage - 2) / 2 - shift,
                    rc.top + 1 + (c - m_cyImage - 2) / 2 - shift};
        m_imageList.Draw(dc, m_nCount - 1 - position, pt, ILD_TRANSPARENT);
    }
    cdc.Detach();
    if (own)
        ::ReleaseDC(m_hWnd, own);
}

BOOL XDialogToolBar::PreTranslateMessage(MSG* msg)
{
    if (m_toolTip.IsWindow())
        m_toolTip.RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

// The static's own painting, then (themed) the face and the text again on a
// plain background, the frame and the buttons.
void XDialogToolBar::OnPaint()
{
    Default();
    HDC hdc = ::GetDC(m_hWnd);
    if (!hdc)
        return;
    CDC dc;
    dc.Attach(hdc, false);
    RECT rc;
    GetClientRect(&rc);
    if (m_bThemed) {
        dc.FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
        char text[256] = "";
        GetWindowText(text, sizeof(text));
        HGDIOBJ oldFont = dc.SelectObject(GetFont() ? (HGDIOBJ)GetFont()
                                                   : ::GetStockObject(DEFAULT_GUI_FONT));
        dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        dc.SetBkMode(TRANSPARENT);
        RECT textRect = rc;
        dc.DrawText(text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        dc.SelectObject(oldFont);
    }
    if (m_bBorder)
        dc.Draw3dRect(rc, ::GetSysColor(COLOR_BTNSHADOW),
                      ::GetSysColor((m_bXPLook || m_bThemed) ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    for (int k = 0; k < m_nCount; ++k)
        DrawButton(k, hdc);
    dc.Detach();
    ::ReleaseDC(m_hWnd, hdc);
}

// The old hot button goes back to normal (unless it is pressed) and the one
// at the position, if any, becomes hot; each is drawn again.
void XDialogToolBar::SetHot(int position)
{
    int old = m_nHot;
    m_nHot = position;
    if (HoldsButton(old) && old != m_nPressed) {
        m_buttons[old].state = kNormal;
        DrawButton(old);
    }
    if (HoldsButton(position) && position != m_nPressed) {
        m_buttons[position].state = kHot;
        DrawButton(position);
    }
}

void XDialogToolBar::OnMouseMove(UINT, POINT pt)
{
    int position = HitTest(pt);
    if (position == m_nHot)
        return;
    SetHot(position);
    if (!m_bTrackingLeave)
        m_bTrackingLeave = TrackMouseLeave(m_hWnd) != FALSE;
    Default();
}

void XDialogToolBar::OnMouseLeave()
{
    m_nPressed = -1;
    if (HoldsButton(m_nHot))
        m_buttons[m_nHot].state = kNormal;
    RedrawButtons();
    m_bTrackingLeave = false;
}

// The mouse is not captured: leaving the strip with the button down cancels
// the press (WM_MOUSELEAVE).
void XDialogToolBar::OnLButtonDown(UINT, POINT pt)
{
    int position = HitTest(pt);
    if (HoldsButton(m_nHot)) {
        m_buttons[m_nHot].state = kNormal;
        DrawButton(m_nHot);
    }
    m_nHot = position;
    m_nPressed = position;
    if (HoldsButton(position)) {
        m_buttons[position].state = kPressed;
        DrawButton(position);
    }
    Default();
}

// A click runs a command only when the button goes up over the button it
// went down on; released anywhere else, the press is dropped. The command is
// sent last: the owner may close the dialog while handling it.
void XDialogToolBar::OnLButtonUp(UINT, POINT pt)
{
    const int pressed = m_nPressed;
    const bool click = HoldsButton(pressed) && HitTest(pt) == pressed;
    const UINT command = click ? m_buttons[pressed].commandId : 0;
    for (int k = 0; k < m_nCount; ++k)
        m_buttons[k].state = kNormal;
    m_nPressed = -1;
    RedrawButtons();
    DrawButton(m_nHot);
    HWND owner = m_pOwner ? m_pOwner->m_hWnd : GetParent();
    Default();
    if (click && owner)
        ::SendMessageA(owner, WM_COMMAND, (WPARAM)command, 0);
}

void XDialogToolBar::OnDestroy()
{
    if (m_toolTip.IsWindow())
        m_toolTip.DestroyWindow();
    FreeImages();
    m_theme.CloseThemeData();
    Default();
}
