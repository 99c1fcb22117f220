/*
 * Turns one entry of a menu into a button that measures, places and paints itself and opens its
 * pop-up. The constructor reads the text and the submenu or command, then derives the size and
 * access key from the text, so the shared fonts must exist by then. Layout later sets the
 * rectangle that both painting and pop-up placement work from. Painting chooses a look from the
 * state flags and draws the text flat or turned; the turned form uses underline points worked out
 * once, at construction.
 */
#include "CMenuButton.h"

#include "BrushDC.h"
#include "CClientDC.h"
#include "HlsColor.h"
#include "MenuBarFonts.h"
#include "PenDC.h"

namespace {

const DWORD kAlignLeft = 0x1000;   // CBRS_ALIGN_LEFT
const DWORD kAlignRight = 0x4000;  // CBRS_ALIGN_RIGHT
const DWORD kAlignAny = 0xF000;    // CBRS_ALIGN_ANY

// The width of text in the horizontal menu font; "&" counts as the prefix of
// an underline unless noPrefix is set.
int TextWidth(const std::string& text, bool noPrefix)
{
    // A screen DC is enough for measuring, so no window is needed yet. DT_CALCRECT draws nothing
    // and just sets rc. Without noPrefix, "&File" is as wide as "File".
    CClientDC dc(nullptr);
    HGDIOBJ old = dc.SelectObject(MenuBarFonts::HorzFont());
    RECT rc = {0, 0, 0, 0};
    dc.DrawText(text.c_str(), (int)text.size(), &rc,
                DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0));
    dc.SelectObject(old);
    return rc.right - rc.left;
}

}  // namespace

CMenuButton::CMenuButton(HMENU hMenu, int nPos)
{
    // StyleWrap lets WrapMenuBar end a row after this button.
    m_fsStyle = StyleTrack | StyleWrap;
    InitFromMenu(hMenu, nPos);
    InitSize();
    InitAccessKey();
}

void CMenuButton::InitFromMenu(HMENU hMenu, int nPos)
{
    char text[256] = "";
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_TYPE | MIIM_ID;
    mii.dwTypeData = text;
    mii.cch = sizeof(text);
    // For a bitmap or separator the type data is not a string, so the text stays empty and the
    // button is just its 10 pixels of padding wide.
    if (::GetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &mii) && !(mii.fType & (MFT_BITMAP | MFT_SEPARATOR)))
        m_strText.assign(text, strnlen(text, sizeof(text)));
    m_hSubMenu = ::GetSubMenu(hMenu, nPos);
    if (!m_hSubMenu)
        m_nID = ::GetMenuItemID(hMenu, nPos);
}

void CMenuButton::InitSize()
{
    // Five pixels on each side: a text 30 wide makes a button 40 wide. Turned text and its
    // underline start at the same 5 pixels.
    m_sizeHorz.cx = TextWidth(m_strText, false) + 10;
    m_sizeHorz.cy = MenuBarFonts::TextHeight() + 2 * MenuBarFonts::TextOffset();
}

// The access key is the letter after the first "&", or the first letter when
// there is none; the underline of the vertical drawing runs under it.
void CMenuButton::InitAccessKey()
{
    // Points left at zero tell DrawVertText that there is no underline. A real one starts at y = 5
    // or more, so the two can't be confused.
    m_ptLineFrom = m_ptLineTo = POINT{0, 0};
    m_cAccessKey = 0;
    size_t amp = m_strText.find('&');
    if (amp == std::string::npos) {
        if (!m_strText.empty())
            m_cAccessKey = m_strText[0];
        return;
    }
    if (amp + 1 >= m_strText.size())
        return;
    m_cAccessKey = m_strText[amp + 1];
    int offset = MenuBarFonts::TextOffset();
    std::string before = m_strText.substr(0, amp);
    std::string through = before + m_strText[amp + 1];
    // The text runs downwards, so widths become y positions. For "F&ile" with "F" 8 wide and "Fi"
    // 11, the line goes from 13 to 16.
    m_ptLineFrom = POINT{offset, (amp == 0 ? 0 : TextWidth(before, true)) + 5};
    m_ptLineTo = POINT{offset, TextWidth(through, true) + 5};
}

void CMenuButton::Layout(int x, int y, BOOL bHorz)
{
    // The base call sets the rectangle that is then extended. CalcItemLayout steps by that
    // rectangle, so the next row starts below the extra two pixels.
    CMenuItem::Layout(x, y, bHorz);
    if (bHorz && !(m_fsState & StateHidden))
        m_rcItem.bottom += 2;
}

void CMenuButton::TrackPopup(HWND hBar, DWORD barStyle, HWND hWndSentCmd)
{
    // The command is sent, not posted, so it has been handled by the time this returns. With a
    // pop-up, the call below returns once the menu has closed.
    if (!m_hSubMenu) {
        ::SendMessageA(hWndSentCmd, WM_COMMAND, m_nID, (LPARAM)hBar);
        return;
    }
    RECT rc = m_rcItem;
    ::MapWindowPoints(hBar, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    TPMPARAMS params = {};
    POINT pt = PopupPosition(rc, barStyle, &params);
    ::TrackPopupMenuEx(m_hSubMenu, 0, pt.x, pt.y, hWndSentCmd, &params);
}

// A bar at the left or right opens pop-ups beside the item; any other bar
// below it, keeping the pop-up off the bar's row.
POINT CMenuButton::PopupPosition(const RECT& rcScreen, DWORD barStyle, TPMPARAMS* params)
{
    params->cbSize = sizeof(*params);
    ::GetWindowRect(::GetDesktopWindow(), &params->rcExclude);
    DWORD align = barStyle & kAlignAny;
    if (align == kAlignLeft || align == kAlignRight)
        return POINT{rcScreen.right + 1, rcScreen.top - 1};
    // The excluded area runs from the top of the desktop to just below the item. An item at {200,
    // 100, 250, 122} opens its pop-up at (199, 122) and excludes everything down to 123.
    params->rcExclude.bottom = rcScreen.bottom + 1;
    return POINT{rcScreen.left - 1, rcScreen.bottom};
}

void CMenuButton::Draw(CDC* pDC)
{
    if (m_fsState & StateHidden)
        return;
    RECT rc = m_rcItem;
    pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
    bool horz = (m_fsState & StateHorz) != 0;
    bool hot = (m_fsState & StateHot) != 0;
    // Hot wins when both flags are set, so the raised look is drawn and the text isn't shifted.
    bool pressed = !hot && (m_fsState & StatePressed);
    COLORREF text = ::GetSysColor((m_fsState & StateInactive) ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
    int shift = pressed ? 1 : 0;

    // Vertical buttons use the plain edges whatever the XP and themed flags say.
    if (!horz) {
        if (hot)
            pDC->DrawEdge(&rc, BDR_RAISEDINNER, BF_RECT);
        else if (pressed)
            pDC->DrawEdge(&rc, BDR_SUNKENOUTER, BF_RECT);
        DrawVertText(pDC, text, shift);
        return;
    }
    if (hot || pressed) {
        if (m_bXPLook) {
            PenDC pen(*pDC, ::GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
            BrushDC brush(*pDC, hot ? HlsTransform(::GetSysColor(COLOR_HIGHLIGHT), 70, -57)
                                    : HlsTransform(::GetSysColor(COLOR_BTNFACE), 80, -50));
            pDC->Rectangle(rc);
        } else if (m_bThemed) {
            pDC->FillSolidRect(rc, ::GetSysColor(COLOR_HIGHLIGHT));
            // The highlight text colour also replaces the grey of an inactive bar, as it has to
            // show on the highlight fill.
            text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else {
            pDC->DrawEdge(&rc, hot ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        }
    }
    DrawHorzText(pDC, text, shift);
}

void CMenuButton::DrawHorzText(CDC* pDC, COLORREF color, int shift)
{
    RECT rc = m_rcItem;
    ::OffsetRect(&rc, shift, shift);
    HGDIOBJ oldFont = pDC->SelectObject(MenuBarFonts::HorzFont());
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldColor = pDC->SetTextColor(color);
    // With no DT_NOPREFIX, DrawText itself drops the "&" and underlines the access key.
    pDC->DrawText(m_strText.c_str(), (int)m_strText.size(), &rc,
                  DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

// Turned text reads downwards from the right edge; the underline of the
// access key is drawn by hand because the turned font does not place it.
void CMenuButton::DrawVertText(CDC* pDC, COLORREF color, int shift)
{
    const RECT& r = m_rcItem;
    std::string plain;
    size_t amp = m_strText.find('&');
    // Just the first "&" is taken out, matching InitAccessKey; DT_NOPREFIX then draws any other as
    // it stands.
    plain = amp == std::string::npos ? m_strText : m_strText.substr(0, amp) + m_strText.substr(amp + 1);
    int left = r.right - MenuBarFonts::TextOffset() + shift;
    int top = r.top + 5 + shift;
    RECT rc = {left, top, left + m_sizeHorz.cx, top + m_sizeHorz.cy};
    HGDIOBJ oldFont = pDC->SelectObject(MenuBarFonts::VertFont());
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldColor = pDC->SetTextColor(color);
    int oldGraphics = ::SetGraphicsMode(*pDC, GM_ADVANCED);
    // The rectangle has the size of the unturned text, so the turned text runs out of it and would
    // be cut off without DT_NOCLIP.
    pDC->DrawText(plain.c_str(), (int)plain.size(), &rc, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    ::SetGraphicsMode(*pDC, oldGraphics);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
    if (m_ptLineFrom.x || m_ptLineFrom.y || m_ptLineTo.x || m_ptLineTo.y) {
        PenDC pen(*pDC, color);
        // The points are relative to the item's corner, so they stay valid when Layout moves the
        // button.
        pDC->MoveTo(r.left + m_ptLineFrom.x + shift, r.top + m_ptLineFrom.y + shift);
        pDC->LineTo(r.left + m_ptLineTo.x + shift, r.top + m_ptLineTo.y + shift);
    }
}
