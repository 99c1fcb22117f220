/*
 * Runs a common toolbar control as a bar that its frame lays out, with buttons from a toolbar
 * resource, states refreshed on request and prompts for the button under the mouse. The control
 * owns the buttons; GetButtonStyle and SetButtonStyle carry a button's style in the low word and
 * its state in the high word of one value. Changes to the buttons set m_bDelayedButtonLayout, and
 * the next OnPaint runs Layout before it draws. The window must exist before buttons or bitmaps
 * are added, whereas sizes may be set earlier.
 */
#include "CToolBar.h"

#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "ModuleInstance.h"

#include <cstdio>
#include <vector>

namespace {

// A button's state asked for at idle time, applied to the button.
class CToolCmdUI : public CCmdUI {
public:
    CToolCmdUI(CToolBar* bar, int index, UINT id) noexcept : CCmdUI(id), m_pBar(bar), m_nButton(index) {}

    void Enable(BOOL enable) override
    {
        CCmdUI::Enable(enable);
        UINT style = m_pBar->GetButtonStyle(m_nButton);
        UINT wanted = enable ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED);
        // A button disabled while it is held down would otherwise stay drawn as pressed.
        if (!enable)
            wanted &= ~TBBS_PRESSED;
        // Only a real difference is sent to the control, so repeated updates do not redraw the
        // button.
        if (wanted != style)
            m_pBar->SetButtonStyle(m_nButton, wanted);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        UINT style = m_pBar->GetButtonStyle(m_nButton);
        // Both marks are cleared first, so they exclude each other, and any value other than 1 or
        // 2 leaves the button unchecked.
        UINT wanted = style & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (check == 1)
            wanted |= TBBS_CHECKED;
        else if (check == 2)
            wanted |= TBBS_INDETERMINATE;
        if (wanted != style)
            m_pBar->SetButtonStyle(m_nButton, wanted);
    }
    // A toolbar button has no separate look for a radio choice, so it is shown as checked.
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }

private:
    CToolBar* m_pBar;
    int m_nButton;
};

}  // namespace

CToolBar::CToolBar() noexcept = default;

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(HWND parent, DWORD style, UINT id)
{
    return CreateEx(parent, 0, style, RECT{0, 0, 0, 0}, id);
}

// The control neither sizes nor places itself: the frame or the rebar does.
BOOL CToolBar::CreateEx(HWND parent, DWORD ctrlStyle, DWORD style, RECT borders, UINT id)
{
    SetBorders(borders);
    DWORD windowStyle = WindowStyleOf(style) | ctrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                        CCS_NODIVIDER | CCS_NORESIZE;
    if (style & CBRS_TOOLTIPS)
        windowStyle |= TBSTYLE_TOOLTIPS;
    if (!CreateBar(0, TOOLBARCLASSNAMEA, nullptr, windowStyle, style, parent, id))
        return FALSE;
    // The control has to know the size of TBBUTTON before the first button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Sizes set before the window existed were only stored in the members; this sends them to the
    // control.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    HINSTANCE instance = GetModuleInstance();
    HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(resourceId),
                                  MAKEINTRESOURCEA(RT_TOOLBAR_RESOURCE));
    if (!found)
        return FALSE;
    DWORD size = ::SizeofResource(instance, found);
    HGLOBAL loaded = ::LoadResource(instance, found);
    const auto* data = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    if (!data)
        return FALSE;
    std::vector<UINT> ids;
    SIZE image = {};
    // memcpy reads the value without requiring the offset to be aligned.
    auto dword = [data](DWORD at) {
        DWORD v;
        memcpy(&v, data + at, sizeof(v));
        return v;
    };
    auto word = [data](DWORD at) {
        WORD v;
        memcpy(&v, data + at, sizeof(v));
        return v;
    };
    // The two layouts are told apart by their size. Dividing before comparing keeps a huge count
    // from overflowing the product in the next test. Five ids take 12 + 20 = 32 bytes here, and
    // the match must be exact; the 16-bit layout needs 8 + 10 = 18 bytes and may have padding
    // behind it.
    if (size >= 12 && dword(8) <= (size - 12) / 4 && 12 + 4 * dword(8) == size) {
        // GNU windres: width, height, count and the ids, 32 bits each.
        image = {(LONG)dword(0), (LONG)dword(4)};
        for (DWORD i = 0; i < dword(8); ++i)
            ids.push_back(dword(12 + 4 * i));
    } else if (size >= 8 && word(0) == 1 && 8 + 2 * (DWORD)word(6) <= size) {
        // The 16-bit layout: version 1, width, height, count and the ids.
        image = {(LONG)word(2), (LONG)word(4)};
        for (DWORD i = 0; i < word(6); ++i)
            ids.push_back(word(8 + 2 * i));
    } else {
        return FALSE;
    }
    if (image.cx <= 0 || image.cy <= 0)
        return FALSE;
    // A button is 7 pixels larger than its image each way, so a 16 by 15 image gives a 23 by 22
    // button. This has to come before LoadBitmap, which divides by the image width and relies on
    // the control knowing the image size.
    SetSizes(SIZE{image.cx + 7, image.cy + 7}, image);
    if (!SetButtons(ids.data(), (int)ids.size()))
        return FALSE;
    return LoadBitmap(resourceId);
}

// The bitmap's standard grey, white and shades are mapped to the system's
// button colours by the control.
BOOL CToolBar::LoadBitmap(UINT resourceId)
{
    // This copy serves only to measure the bitmap and is deleted again; the control loads its own
    // from the resource id. A bitmap 160 wide with images 16 wide counts as 10 images.
    HBITMAP probe = (HBITMAP)::LoadImageA(GetModuleInstance(), MAKEINTRESOURCEA(resourceId),
                                          IMAGE_BITMAP, 0, 0, 0);
    if (!probe)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectA(probe, sizeof(bm), &bm);
    ::DeleteObject(probe);
    int images = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
    TBADDBITMAP add = {GetModuleInstance(), resourceId};
    return SendMessage(TB_ADDBITMAP, images, (LPARAM)&add) != -1;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    // Deleting from the end avoids renumbering the remaining buttons. Without a window GetCount is
    // 0 and the loop does not run.
    while (GetCount() > 0)
        SendMessage(TB_DELETEBUTTON, GetCount() - 1);
    std::vector<TBBUTTON> buttons((size_t)(count > 0 ? count : 0));
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON& b = buttons[(size_t)i];
        // -1 stands for no text; 0 would refer to the first string in the control's own list.
        b.iString = -1;
        // A null ids yields count enabled buttons with command 0, which SetButtonInfo can fill in;
        // the test of ids below keeps them from becoming separators.
        UINT id = ids ? ids[i] : 0;
        if (id == ID_SEPARATOR && ids) {
            b.fsStyle = TBSTYLE_SEP;
            b.iBitmap = 0;
        } else {
            b.idCommand = (int)id;
            b.fsStyle = TBSTYLE_BUTTON;
            b.fsState = TBSTATE_ENABLED;
            // Separators use up no image: a button, a separator and a button get images 0 and 1.
            b.iBitmap = image++;
        }
    }
    m_bDelayedButtonLayout = TRUE;
    if (count <= 0)
        return TRUE;
    return SendMessage(TB_ADDBUTTONSA, (WPARAM)count, (LPARAM)buttons.data()) != 0;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_sizeButton = button;
    m_sizeImage = image;
    if (!m_hWnd)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
    m_bDelayedButtonLayout = TRUE;
    Invalidate();
}

// The bar becomes cy high: the top and bottom margins share what the buttons
// leave.
void CToolBar::SetHeight(int cy)
{
    RECT inside = {0, 0, 0, 0};
    CalcInsideRect(inside, IsHorizontal());
    // Insetting an empty rectangle leaves top minus bottom equal to all the height lost to margins
    // and edge lines; without the margins, the lines remain.
    int lines = (inside.top - inside.bottom) - m_cyTopBorder - m_cyBottomBorder;
    int spare = cy - lines - m_sizeButton.cy;
    if (spare < 0)
        spare = 0;
    // The odd pixel goes to the bottom: a cy of 31 with lines of 2 and buttons 22 high leaves 7,
    // split into 3 and 4. The side margins stay as they are.
    SetBorders(m_cxLeftBorder, spare / 2, m_cxRightBorder, spare - spare / 2);
}

int CToolBar::GetCount() const
{
    return m_hWnd ? (int)SendMessage(TB_BUTTONCOUNT) : 0;
}

int CToolBar::CommandToIndex(UINT id) const
{
    return (int)SendMessage(TB_COMMANDTOINDEX, id);
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON b = {};
    if (!SendMessage(TB_GETBUTTON, index, (LPARAM)&b))
        return 0;
    // SetButtons leaves a separator's command at 0, which is reported as ID_SEPARATOR; a separator
    // given its own id through SetButtonInfo reports that id.
    return (b.fsStyle & TBSTYLE_SEP) && b.idCommand == 0 ? ID_SEPARATOR : (UINT)b.idCommand;
}

void CToolBar::GetItemRect(int index, RECT* rect) const
{
    if (!SendMessage(TB_GETITEMRECT, index, (LPARAM)rect))
        ::SetRectEmpty(rect);
}

UINT CToolBar::GetButtonStyle(int index) const
{
    TBBUTTON b = {};
    if (!SendMessage(TB_GETBUTTON, index, (LPARAM)&b))
        return 0;
    // The enabled bit is flipped, so a plain enabled button has a high word of 0 and a set bit
    // means disabled. Enabled and checked, 4 | 1, becomes 1; a state of 0 becomes 4.
    return MAKELONG(b.fsStyle, b.fsState ^ TBSTATE_ENABLED);
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE | TBIF_STATE | TBIF_BYINDEX;
    info.fsStyle = (BYTE)LOWORD(style);
    // Flipping the same bit again turns the value from GetButtonStyle back into the control's
    // state.
    info.fsState = (BYTE)(HIWORD(style) ^ TBSTATE_ENABLED);
    SendMessage(TB_SETBUTTONINFOA, index, (LPARAM)&info);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    TBBUTTON b = {};
    if (!SendMessage(TB_GETBUTTON, index, (LPARAM)&b)) {
        id = 0;
        style = 0;
        image = 0;
        return;
    }
    id = (UINT)b.idCommand;
    style = MAKELONG(b.fsStyle, b.fsState ^ TBSTATE_ENABLED);
    image = b.iBitmap;
    // A separator has no image, so its current width is returned instead; SetButtonInfo reads the
    // value the same way, and the results can be passed back to it.
    if (b.fsStyle & TBSTYLE_SEP) {
        RECT rc;
        GetItemRect(index, &rc);
        image = rc.right - rc.left;
    }
}

// For a separator, image is its width.
void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_COMMAND | TBIF_STYLE | TBIF_STATE | TBIF_BYINDEX;
    info.idCommand = (int)id;
    info.fsStyle = (BYTE)LOWORD(style);
    info.fsState = (BYTE)(HIWORD(style) ^ TBSTATE_ENABLED);
    if (LOWORD(style) & TBSTYLE_SEP) {
        info.dwMask |= TBIF_SIZE;
        info.cx = (WORD)image;
    } else {
        info.dwMask |= TBIF_IMAGE;
        info.iImage = image;
    }
    SendMessage(TB_SETBUTTONINFOA, index, (LPARAM)&info);
    m_bDelayedButtonLayout = TRUE;
}

BOOL CToolBar::SetButtonText(int index, LPCSTR text)
{
    char copy[256];
    // Null clears the text, and anything beyond 255 characters is cut.
    snprintf(copy, sizeof(copy), "%s", text ? text : "");
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = copy;
    m_bDelayedButtonLayout = TRUE;
    return SendMessage(TB_SETBUTTONINFOA, index, (LPARAM)&info) != 0;
}

int CToolBar::GetButtonText(int index, char* text, int size) const
{
    if (size <= 0)
        return 0;
    text[0] = '\0';
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = text;
    info.cchText = size;
    if (SendMessage(TB_GETBUTTONINFOA, index, (LPARAM)&info) == -1)
        text[0] = '\0';
    // The last byte is forced to zero, so the result is terminated however much the control wrote.
    text[size - 1] = '\0';
    return lstrlenA(text);
}

// Takes the furthest right and bottom edges instead of adding up widths, so any indent before the
// first button is included. Hidden buttons do not count.
SIZE CToolBar::CalcButtonsSize() const
{
    SIZE size = {0, 0};
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        if (GetButtonStyle(i) & TBBS_HIDDEN)
            continue;
        RECT rc;
        GetItemRect(i, &rc);
        if (rc.right > size.cx)
            size.cx = rc.right;
        if (rc.bottom > size.cy)
            size.cy = rc.bottom;
    }
    // A bar with no visible buttons still keeps the height of one button, so it does not collapse.
    if (size.cy == 0)
        size.cy = m_sizeButton.cy;
    return size;
}

// One row of buttons plus the margins; stretched bars take the whole side.
SIZE CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    SIZE margins = CControlBar::CalcFixedLayout(FALSE, bHorz);
    SIZE buttons = CalcButtonsSize();
    SIZE size = {buttons.cx + margins.cx, buttons.cy + margins.cy};
    return Stretched(size, bStretch, bHorz);
}

// The requested length is ignored, as the buttons are not wrapped to fit it; only the mode flags
// matter.
SIZE CToolBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0,
                           (dwMode & (LM_HORZ | LM_HORZDOCK)) != 0);
}

void CToolBar::Layout()
{
    // Cleared before the layout, so a button message sent during it marks the bar for another
    // pass.
    m_bDelayedButtonLayout = FALSE;
    CalcDynamicLayout(0, (IsHorizontal() ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK) | LM_COMMIT);
}

// Buttons nobody answers for keep their state.
void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL)
{
    if (!target)
        return;
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        UINT id = GetItemID(i);
        // The style is tested as well, because a separator can carry an id of its own.
        if (id == ID_SEPARATOR || (GetButtonStyle(i) & TBBS_SEPARATOR))
            continue;
        // Each button gets its own object, through which the handler's Enable or SetCheck reaches
        // just that button.
        CToolCmdUI ui(this, i, id);
        target->OnUpdateCommand(&ui);
    }
}

void CToolBar::OnPaint()
{
    if (m_bDelayedButtonLayout)
        Layout();
    CControlBar::OnPaint();
}

// The prompt of the button under the mouse in the status bar.
void CToolBar::OnMouseMove(UINT flags, POINT pt)
{
    if ((m_dwStyle & CBRS_FLYBY) && m_pDockSite) {
        int index = (int)SendMessage(TB_HITTEST, 0, (LPARAM)&pt);
        UINT id = 0;
        // The hit test gives a negative index off the buttons; there and on separators id stays 0,
        // which brings back the idle message.
        if (index >= 0 && index < GetCount() && !(GetButtonStyle(index) & TBBS_SEPARATOR))
            id = GetItemID(index);
        // The prompt is set only when the mouse reaches a different button, not on each move.
        if (id != m_nFlybyId) {
            m_nFlybyId = id;
            m_pDockSite->SetMessageText(id ? id : (UINT)IDS_IDLE_MESSAGE);
        }
        // Tracking ends with a single WM_MOUSELEAVE, so it is requested again after OnMouseLeave
        // has cleared the flag.
        if (!m_bTracking) {
            TRACKMOUSEEVENT track = {};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = m_hWnd;
            m_bTracking = ::TrackMouseEvent(&track);
        }
    }
    CControlBar::OnMouseMove(flags, pt);
}

void CToolBar::OnMouseLeave()
{
    m_bTracking = FALSE;
    // The idle message is restored only if a button's prompt was showing, so leaving the bar
    // otherwise does not overwrite another text.
    if (m_nFlybyId && m_pDockSite) {
        m_nFlybyId = 0;
        m_pDockSite->SetMessageText(IDS_IDLE_MESSAGE);
    }
    CControlBar::OnMouseLeave();
}

// Messages that change the buttons lay the bar out again before it paints.
LRESULT CToolBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // This also catches messages sent straight to the window, which bypass SetButtons and SetSizes
    // and the flag they set.
    switch (msg) {
    case TB_INSERTBUTTONA:
    case TB_INSERTBUTTONW:
    case TB_ADDBUTTONSA:
    case TB_ADDBUTTONSW:
    case TB_DELETEBUTTON:
    case TB_HIDEBUTTON:
    case TB_SETBUTTONSIZE:
    case TB_SETBUTTONWIDTH:
        m_bDelayedButtonLayout = TRUE;
        break;
    default:
        break;
    }
    return CControlBar::WindowProc(msg, wp, lp);
}
