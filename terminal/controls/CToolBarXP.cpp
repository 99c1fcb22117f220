/*
 * Sizes, lays out and paints a toolbar in which a separator with a nonzero command id is a slot
 * for the child window that has the same id. InsertControl and InsertControlOfClass make slots,
 * and a committed CalcDynamicLayout finds each child by that id and moves it. InsertControl and
 * AutoSizeButtons set m_bDelayedButtonLayout; in the XP look OnPaint then runs Layout before
 * drawing, and a committed layout clears the flag. While the base class computes a layout,
 * m_nLayoutPass makes DefWindowProc adjust the slot states it reports. PaintXP asks the control
 * for the button states on each paint.
 */
#include "CToolBarXP.h"

#include "CBufferDC.h"
#include "CComboBox.h"
#include "CEdit.h"
#include "HlsColor.h"
#include "PenDC.h"

#include <cstdlib>
#include <cstring>

namespace {

// Both numbers are percentages: a positive one moves the value toward 255, a negative one toward
// 0. A lightness byte of 200 becomes 211 with 20 and 170 with -15.
COLORREF Hls(int sysColor, int lightness, int saturation)
{
    return HlsTransform(::GetSysColor(sysColor), lightness, saturation);
}

void Fill(HDC dc, const RECT& rc, COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &rc, brush);
    ::DeleteObject(brush);
}

void Frame(HDC dc, const RECT& rc, COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FrameRect(dc, &rc, brush);
    ::DeleteObject(brush);
}

// The button words of every toolbar during one update, to tell changes.
std::vector<UINT>& RememberedStyles()
{
    // The contents count only within one OnUpdateCmdUI call, which refills the vector at its
    // start; keeping it static reuses the memory.
    static std::vector<UINT> styles;
    return styles;
}

}  // namespace

// The label font is the menu font; the stock GUI font when there is none.
CToolBarXP::CToolBarXP() noexcept
{
    NONCLIENTMETRICSA ncm = {};
    // The system call checks cbSize, so it has to be set first.
    ncm.cbSize = sizeof(ncm);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        m_hFont = ::CreateFontIndirectA(&ncm.lfMenuFont);
    // Taken before the stock font is substituted, so that the destructor deletes only a font
    // created here.
    m_bOwnFont = m_hFont != nullptr;
    if (!m_hFont)
        m_hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

CToolBarXP::~CToolBarXP()
{
    // Destroys the wrappers of the created controls before the base class destructor takes the
    // toolbar apart.
    m_controls.clear();
    if (m_bOwnFont && m_hFont)
        ::DeleteObject(m_hFont);
}

void CToolBarXP::RecalcButtonSizes(int nExtraHeight, int)
{
    RECT rc = {};
    GetItemRect(0, &rc);
    SetSizes(SIZE{rc.right - rc.left, rc.bottom - rc.top}, SIZE{m_cxImage, m_cyImage});
    // Starting from an empty rectangle leaves just the border insets: with 2 pixels above and
    // below, top is 2 and bottom is -2, so top - bottom adds 4 to the height.
    RECT inside = {0, 0, 0, 0};
    CalcInsideRect(inside, IsHorizontal());
    SetHeight((rc.bottom - rc.top) + nExtraHeight + (inside.top - inside.bottom));
    AutoSizeButtons();
}

int CToolBarXP::AutoSizeButtons()
{
    if (!(::GetWindowLongPtrA(m_hWnd, GWL_STYLE) & TBSTYLE_LIST) || !m_bTextLabels)
        return -1;
    // A width of 16 stands in both when there is no image list and when its size cannot be read.
    int imageWidth = 16, imageHeight = 0;
    if (auto list = (HIMAGELIST)SendMessage(TB_GETIMAGELIST))
        if (!::ImageList_GetIconSize(list, &imageWidth, &imageHeight))
            imageWidth = 16;
    HDC dc = ::GetWindowDC(m_hWnd);
    // Text is measured in the same font that PaintXP selects, otherwise the widths would not fit
    // the drawn labels.
    HGDIOBJ old = ::SelectObject(dc, m_hFont);
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = {};
        SendMessage(TB_GETBUTTON, i, (LPARAM)&b);
        // Plain separators and control slots keep their width; a slot's width belongs to its
        // control.
        if (b.fsStyle == TBSTYLE_SEP)
            continue;
        char text[256];
        int length = GetButtonText(i, text, sizeof(text));
        bool dropDown = (b.fsStyle & TBSTYLE_DROPDOWN) != 0;
        int width;
        if (length > 0) {
            SIZE extent = {0, 0};
            ::GetTextExtentPoint32A(dc, text, length, &extent);
            // A text 40 wide and 13 high beside a 16 pixel image gives 40 + 16 + 14 = 70, and 83
            // with a drop-down arrow, whose room is taken from the text height.
            width = extent.cx + imageWidth + 14 + (dropDown ? extent.cy : 0);
        } else {
            // Without text a 16 pixel image gives 24, or 40 with a drop-down arrow.
            width = dropDown ? 2 * imageWidth + 8 : imageWidth + 8;
        }
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        // Only the width is changed. Without TBIF_BYINDEX the message finds the button by command
        // id, not by index.
        info.dwMask = TBIF_SIZE;
        info.cx = (WORD)width;
        SendMessage(TB_SETBUTTONINFOA, (WPARAM)b.idCommand, (LPARAM)&info);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    m_bDelayedButtonLayout = TRUE;
    RequestLayout();
    return 0;
}

BOOL CToolBarXP::InsertControl(int nIndex, CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd)
        return FALSE;
    RECT rc;
    pWnd->GetWindowRect(&rc);
    int count = GetCount();
    if (nIndex < 0 || nIndex > count)
        nIndex = count;
    TBBUTTON b = {};
    // For a separator the toolbar reads iBitmap as the width in pixels, not as an image index.
    b.iBitmap = rc.right - rc.left;
    // This id is the link to the window: the layout looks for a child of the toolbar with it, and
    // a slot with id 0 would count as a plain separator.
    b.idCommand = ::GetDlgCtrlID(pWnd->m_hWnd);
    b.fsStyle = TBSTYLE_SEP;
    b.iString = -1;
    if (!SendMessage(TB_INSERTBUTTONA, (WPARAM)nIndex, (LPARAM)&b))
        return FALSE;
    // The control is not moved here; that waits for the next committed layout.
    m_bDelayedButtonLayout = TRUE;
    Invalidate();
    return TRUE;
}

CWnd* CToolBarXP::InsertControlOfClass(LPCSTR windowClass, RECT& rect, UINT nID, DWORD dwStyle)
{
    int index = CommandToIndex(nID);
    if (index < 0)
        return nullptr;
    // The absolute value accepts a rectangle with left and right exchanged. The button keeps nID,
    // by which CreateControl finds the slot again.
    SetButtonInfo(index, nID, TBBS_SEPARATOR, std::abs((int)(rect.right - rect.left)));
    return CreateControl(windowClass, rect, nID, dwStyle);
}

CWnd* CToolBarXP::CreateControl(LPCSTR windowClass, RECT& rect, UINT nID, DWORD dwStyle)
{
    if (!windowClass || !*windowClass)
        return nullptr;
    // Owned locally until the window exists, so a failed creation frees the wrapper on return.
    std::unique_ptr<CWnd> control;
    if (lstrcmpiA(windowClass, WC_COMBOBOXA) == 0)
        control = std::make_unique<CComboBox>();
    else if (lstrcmpiA(windowClass, WC_EDITA) == 0)
        control = std::make_unique<CEdit>();
    else
        control = std::make_unique<CWnd>();
    if (!control->CreateEx(0, windowClass, "", dwStyle | WS_CHILD | WS_VISIBLE, rect, m_hWnd, nID))
        return nullptr;
    RECT slot = {};
    GetItemRect(CommandToIndex(nID), &slot);
    // Only the position is set; the control keeps the size it was created with until a committed
    // layout fits it to the slot.
    control->SetWindowPos(nullptr, slot.left, slot.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    control->ShowWindow(SW_SHOW);
    control->SetFont((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    // The returned pointer stays valid when the vector grows, because only the owning pointers
    // move, not the objects.
    m_controls.push_back(std::move(control));
    return m_controls.back().get();
}

// Control slots take no room in a vertical layout; a committed layout puts
// each control on its slot, one pixel inside.
SIZE CToolBarXP::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    bool vertical = (dwMode & LM_VERTDOCK) != 0;
    // Set just around the base call, so that button queries outside it get the real states.
    m_nLayoutPass = vertical ? 1 : 2;
    SIZE size = CToolBar::CalcDynamicLayout(nLength, dwMode);
    m_nLayoutPass = 0;
    // A call without LM_COMMIT only measures and must not move or hide anything.
    if (!(dwMode & LM_COMMIT))
        return size;
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = {};
        SendMessage(TB_GETBUTTON, i, (LPARAM)&b);
        if (!(b.fsStyle & TBSTYLE_SEP) || b.idCommand == 0)
            continue;
        HWND control = ::GetDlgItem(m_hWnd, b.idCommand);
        if (!control)
            continue;
        if (vertical) {
            // The button and its window are hidden together, so that neither a gap nor a stray
            // control remains.
            SendMessage(TB_HIDEBUTTON, (WPARAM)b.idCommand, TRUE);
            ::ShowWindow(control, SW_HIDE);
            continue;
        }
        // Must come before GetItemRect, since the toolbar gives no rectangle for a hidden button.
        SendMessage(TB_HIDEBUTTON, (WPARAM)b.idCommand, FALSE);
        RECT slot;
        GetItemRect(i, &slot);
        ::InflateRect(&slot, -1, -1);
        RECT now;
        ::GetWindowRect(control, &now);
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
        // A control that already has the inner width keeps its own height too. On a 100 pixel slot
        // the inner width is 98, so a 100 pixel control is resized once and left alone afterwards.
        if (now.right - now.left == slot.right - slot.left)
            flags |= SWP_NOSIZE;
        ::SetWindowPos(control, nullptr, slot.left, slot.top, slot.right - slot.left,
                       slot.bottom - slot.top, flags);
    }
    m_bDelayedButtonLayout = FALSE;
    return size;
}

// During a layout pass a control slot answers hidden (vertical) or shown
// (horizontal).
LRESULT CToolBarXP::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT result = CToolBar::DefWindowProc(msg, wp, lp);
    // The base has filled the caller's TBBUTTON by now, and only that copy is changed; the
    // toolbar's stored state stays as it is. A zero result means there is nothing to adjust.
    if (msg == TB_GETBUTTON && result && m_nLayoutPass) {
        auto* b = reinterpret_cast<TBBUTTON*>(lp);
        if ((b->fsStyle & TBSTYLE_SEP) && b->idCommand != 0) {
            if (m_nLayoutPass == 1)
                b->fsState |= TBSTATE_HIDDEN;
            else
                b->fsState &= ~TBSTATE_HIDDEN;
        }
    }
    return result;
}

// Check boxes show pressed while checked; a changed button repaints the bar.
void CToolBarXP::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    int count = GetCount();
    std::vector<UINT>& before = RememberedStyles();
    // The words are saved before the base class runs the command updates, so its changes show up
    // in the comparison below.
    before.assign((size_t)count, 0);
    for (int i = 0; i < count; ++i)
        before[(size_t)i] = GetButtonStyle(i);
    CToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        UINT style = GetButtonStyle(i);
        if ((style & TBBS_CHECKBOX) && !(style & TBBS_DISABLED)) {
            bool checked = (style & TBBS_CHECKED) != 0;
            // A box pressed but not checked, as while the mouse holds it down, stays pressed. One
            // that was pressed and checked and has just lost its check fails this test, so its
            // pressed look is removed.
            bool wasPressedOnly = (before[(size_t)i] & TBBS_PRESSED) &&
                                  !(before[(size_t)i] & TBBS_CHECKED);
            UINT wanted = (checked || wasPressedOnly) ? (style | TBBS_PRESSED)
                                                      : (style & ~TBBS_PRESSED);
            if (wanted != style) {
                SetButtonStyle(i, wanted);
                style = wanted;
            }
        }
        // Catches changes made by the base class as well as those made just above.
        if (style != before[(size_t)i])
            changed = true;
    }
    if (changed)
        Invalidate();
}

LRESULT CToolBarXP::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_WINDOWPOSCHANGING && !IsFloating())
        m_bSysMenuRemoved = FALSE;  // bars never float here
    return CToolBar::WindowProc(msg, wp, lp);
}

void CToolBarXP::OnPaint()
{
    if (!m_bXPLook) {
        CToolBar::OnPaint();
    } else {
        // Layout can move buttons and controls, so it runs before BeginPaint and before any
        // rectangle is read.
        if (m_bDelayedButtonLayout)
            Layout();
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        if (dc)
            PaintXP(dc);
        ::EndPaint(m_hWnd, &ps);
    }
    // Needed after either way of painting, because the strips lie outside the client area that
    // both of them draw.
    if (!m_bNoGripper)
        DrawGripperStrips();
}

void CToolBarXP::PaintXP(HDC target)
{
    RECT clip;
    ::GetClipBox(target, &clip);
    CBufferDC dc(target, &clip);
    ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc, m_hFont);
    // Clears the whole clip area first; buttons that are neither hot nor checked draw no
    // background of their own.
    Fill(dc, clip, Hls(COLOR_BTNFACE, 20, 0));

    POINT cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    bool buttonDown = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    RECT client;
    GetClientRect(&client);
    auto images = (HIMAGELIST)SendMessage(TB_GETIMAGELIST);
    int imageWidth = 0, imageHeight = 0;
    if (images)
        ::ImageList_GetIconSize(images, &imageWidth, &imageHeight);
    bool list = (::GetWindowLongPtrA(m_hWnd, GWL_STYLE) & TBSTYLE_LIST) != 0;
    int count = GetCount();
    // The toolbar answers -1 when no button is hot, which matches no index below.
    int hotItem = (int)SendMessage(TB_GETHOTITEM);

    for (int i = 0; i < count; ++i) {
        TBBUTTON b = {};
        if (!SendMessage(TB_GETBUTTON, i, (LPARAM)&b) || (b.fsState & TBSTATE_HIDDEN))
            continue;
        RECT r, meet;
        GetItemRect(i, &r);
        if (!::IntersectRect(&meet, &r, &clip))
            continue;
        bool enabled = (b.fsState & TBSTATE_ENABLED) != 0;
        bool checked = (b.fsState & TBSTATE_CHECKED) != 0;
        bool indeterminate = (b.fsState & TBSTATE_INDETERMINATE) != 0;
        bool dropDown = (b.fsStyle & TBSTYLE_DROPDOWN) != 0;
        // A disabled button is not drawn hot even when the control reports it as the hot item.
        bool hot = i == hotItem && enabled;
        bool pressed = false;

        if (b.fsStyle & TBSTYLE_SEP) {
            if (b.idCommand != 0)
                continue;  // a control's slot
            PenDC pen(dc, Hls(COLOR_BTNFACE, -15, 0));
            // A separator that ends a row becomes a line across the bar near its lower edge; any
            // other is an upright line in the middle of its rectangle.
            if (b.fsState & TBSTATE_WRAP) {
                ::MoveToEx(dc, client.left + 2, r.bottom - 4, nullptr);
                ::LineTo(dc, client.right - 2, r.bottom - 4);
            } else {
                int x = (r.left + r.right) / 2 - 1;
                ::MoveToEx(dc, x, r.top + 2, nullptr);
                ::LineTo(dc, x, r.bottom - 2);
            }
            continue;
        }

        if (indeterminate) {
            Frame(dc, r, ::GetSysColor(COLOR_BTNSHADOW));
            // Forces the raised icon with its shadow; pressed stays false, so the button does not
            // look pushed in.
            hot = true;
        } else if (hot || checked) {
            pressed = buttonDown && ::PtInRect(&r, cursor);
            // The last 13 pixels belong to the arrow: with r.right at 60, a cursor at x 47 or
            // beyond does not press the main part.
            if (dropDown && cursor.x >= r.right - 13)
                pressed = false;
            RECT fill = r;
            if (dropDown && pressed)
                fill.right -= 13;
            // Pressed and hot-while-checked share the strongest tint, hot alone is lighter, and
            // checked alone is the lightest. For a lightness byte of 120, 50 percent gives 187.
            COLORREF color = pressed           ? Hls(COLOR_HIGHLIGHT, 50, -50)
                             : hot && !checked ? Hls(COLOR_HIGHLIGHT, 70, -57)
                             : hot             ? Hls(COLOR_HIGHLIGHT, 50, -50)
                                               : Hls(COLOR_HIGHLIGHT, 80, -66);
            Fill(dc, fill, color);
            Frame(dc, fill, ::GetSysColor(COLOR_HIGHLIGHT));
            if (dropDown) {
                if (pressed) {
                    // Starts one pixel inside the main part's fill so that the two frames share a
                    // column: with r.right at 60 both cover x 46.
                    RECT arrow = {r.right - 14, r.top, r.right, r.bottom};
                    Fill(dc, arrow, Hls(COLOR_HIGHLIGHT, 70, -66));
                    Frame(dc, arrow, ::GetSysColor(COLOR_HIGHLIGHT));
                } else {
                    PenDC pen(dc, ::GetSysColor(COLOR_HIGHLIGHT));
                    ::MoveToEx(dc, r.right - 14, r.top, nullptr);
                    ::LineTo(dc, r.right - 14, r.bottom);
                }
            }
        }

        if (dropDown) {
            // An indeterminate button had hot forced on, even if disabled, so its arrow colour
            // follows the enabled state instead.
            COLORREF arrowColor = hot && !indeterminate ? RGB(0, 0, 0)
                                  : enabled             ? ::GetSysColor(COLOR_BTNTEXT)
                                                        : ::GetSysColor(COLOR_GRAYTEXT);
            PenDC pen(dc, arrowColor);
            // LineTo leaves out its end point, so the rows are 5, 3 and 1 pixels wide: with
            // r.right at 60 they cover 51 to 55, 52 to 54, and 53.
            int mid = (r.top + r.bottom) / 2;
            ::MoveToEx(dc, r.right - 9, mid - 1, nullptr);
            ::LineTo(dc, r.right - 4, mid - 1);
            ::MoveToEx(dc, r.right - 8, mid, nullptr);
            ::LineTo(dc, r.right - 5, mid);
            ::SetPixel(dc, r.right - 7, mid + 1, arrowColor);
            // Cut off only after the background and arrow are drawn, so that icon and label are
            // placed in the part left of the arrow.
            r.right -= 14;
        }

        if (b.iBitmap >= 0 && images) {
            // With a 24 pixel button and a 16 pixel image dx is 12 - 8 - 2 = 2. The raised icon,
            // offset 2, then starts at 4, the exact centre; a flat one starts at 5 and the shadow
            // at 6.
            int dx = list ? 0 : (r.right - r.left) / 2 - imageWidth / 2 - 2;
            // The one-colour shape is the whole icon of a disabled button, but only the shadow
            // under a raised one, which is drawn over it afterwards.
            if (!enabled || (hot && !pressed)) {
                COLORREF shade = !hot           ? Hls(COLOR_BTNFACE, -27, 0)
                                 : indeterminate ? Hls(COLOR_BTNFACE, -20, 0)
                                                 : Hls(COLOR_HIGHLIGHT, 50, -66);
                int o = hot ? 4 : 3;
                HICON icon = ::ImageList_GetIcon(images, b.iBitmap, ILD_NORMAL);
                HBRUSH brush = ::CreateSolidBrush(shade);
                ::DrawStateA(dc, brush, nullptr, (LPARAM)icon, 0, r.left + dx + o, r.top + o,
                             imageWidth, imageHeight, DST_ICON | DSS_MONO);
                ::DeleteObject(brush);
                // ImageList_GetIcon creates a new icon for each call; without this every paint
                // would leak one per shaded button.
                if (icon)
                    ::DestroyIcon(icon);
            }
            if (!enabled) {
                ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
            } else {
                int o = hot && !pressed ? 2 : 3;
                ::ImageList_Draw(images, b.iBitmap, dc, r.left + dx + o, r.top + o, ILD_TRANSPARENT);
                ::SetTextColor(dc, pressed ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
            }
        } else {
            ::SetTextColor(dc, !enabled  ? ::GetSysColor(COLOR_GRAYTEXT)
                               : pressed ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                                         : RGB(0, 0, 0));
        }
        // Relies on the text colour set in the branches above and on r without its arrow part.
        DrawButtonText(dc, r, b, i);
    }
    ::SelectObject(dc, oldFont);
}

void CToolBarXP::DrawButtonText(HDC dc, const RECT& r, const TBBUTTON&, int nIndex)
{
    char text[256];
    int length = GetButtonText(nIndex, text, sizeof(text));
    if (length <= 0)
        return;
    RECT rc = r;
    if (::GetWindowLongPtrA(m_hWnd, GWL_STYLE) & TBSTYLE_LIST) {
        // Leaves a square as wide as the button is high for the icon: 22 pixels on a 22 pixel high
        // button.
        rc.left += r.bottom - r.top;
        ::DrawTextA(dc, text, length, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    } else {
        rc.bottom -= 2;
        ::DrawTextA(dc, text, length, &rc, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
    }
}

// Two raised strips across the start of the bar, in the non-client area.
void CToolBarXP::DrawGripperStrips()
{
    HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc)
        return;
    // The client rectangle goes to screen coordinates and then to those of the window DC, where it
    // is excluded so that the strips cannot paint over buttons.
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, -window.left, -window.top);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    RECT rc = {2, 2, window.right - window.left + 2, window.bottom - window.top - 1};
    ::InflateRect(&rc, -1, -1);
    // These brushes belong to the system and are not deleted, unlike those made in Fill and Frame.
    HBRUSH light = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    for (int strip = 0; strip < 2; ++strip) {
        RECT s = rc;
        if (IsHorizontal()) {
            // After the inset rc.left is 3, so the strips cover x 3 to 5 and 6 to 8, each a light
            // column, an untouched one and a shadow one.
            s.left = rc.left + 3 * strip;
            s.right = s.left + 3;
            s.bottom -= 1;
        } else {
            s.top = rc.top + 3 * strip;
            s.bottom = s.top + 3;
        }
        RECT edge = {s.left, s.top, s.right - 1, s.top + 1};
        ::FillRect(dc, &edge, light);
        edge = {s.left, s.top, s.left + 1, s.bottom - 1};
        ::FillRect(dc, &edge, light);
        // The shadow edges run the full length and so take the corners that the light edges leave
        // free.
        edge = {s.left, s.bottom - 1, s.right, s.bottom};
        ::FillRect(dc, &edge, shadow);
        edge = {s.right - 1, s.top, s.right, s.bottom};
        ::FillRect(dc, &edge, shadow);
    }
    ::ReleaseDC(m_hWnd, dc);
}
