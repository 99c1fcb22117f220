/*
 * Keeps the label's look in members that the setters change and the paint reads. Font setters edit
 * the LOGFONT in m_lf and rebuild m_font from it, so m_lf must hold the complete description.
 * Flashing is a timer that flips m_bState and repaints; the paint works out the colours from that
 * state and the flash mode. Setters that change window styles or the text do nothing before the
 * window exists, while fonts and colours can be set earlier. Each setter returns the label, so
 * calls can be chained.
 */
#include "CLabel.h"

#include "ControlsShellCalls.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr UINT_PTR kFlashTimer = 1;
constexpr UINT kFlashMs = 500;
}  // namespace

CLabel::CLabel() noexcept : m_crText(::GetSysColor(COLOR_WINDOWTEXT))
{
    // The default background. m_hBackBrush takes over once SetBkColor has made a brush.
    m_hwndBrush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(m_lf), &m_lf);
    m_font.CreateFontIndirect(&m_lf);
}

CLabel::~CLabel() = default;

void CLabel::Redraw() const
{
    // RDW_UPDATENOW paints before the call returns instead of waiting for the message loop.
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLabel::RedrawFrame() const
{
    // Moves and sizes nothing; the frame flag makes Windows recalculate the non-client area,
    // without which a changed border style would not show.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_DRAWFRAME);
}

void CLabel::ReconstructFont()
{
    // The new font is made first, so if that fails the label keeps a usable old one. Detach passes
    // the handle on, so that the local object does not delete it.
    CFont font;
    if (font.CreateFontIndirect(&m_lf)) {
        m_font.DeleteObject();
        m_font.Attach(font.Detach());
    }
}

CLabel& CLabel::SetBkColor(COLORREF color)
{
    m_hBackBrush.DeleteObject();
    m_hBackBrush.CreateSolidBrush(color);
    if (m_hWnd)
        Invalidate(FALSE);
    return *this;
}

CLabel& CLabel::SetTextColor(COLORREF color)
{
    m_crText = color;
    Redraw();
    return *this;
}

CLabel& CLabel::SetText(const char* text)
{
    if (m_hWnd) {
        SetWindowText(text ? text : "");
        Invalidate(FALSE);
    }
    return *this;
}

CLabel& CLabel::SetFontBold(BOOL bold)
{
    m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    ReconstructFont();
    Redraw();
    return *this;
}

CLabel& CLabel::SetFontName(const char* face)
{
    // The face name is cut to what the field holds, 31 characters and the terminator.
    snprintf(m_lf.lfFaceName, sizeof(m_lf.lfFaceName), "%s", face ? face : "");
    ReconstructFont();
    Redraw();
    return *this;
}

CLabel& CLabel::SetFontUnderline(BOOL underline)
{
    m_lf.lfUnderline = underline ? 1 : 0;
    ReconstructFont();
    Redraw();
    return *this;
}

CLabel& CLabel::SetFontItalic(BOOL italic)
{
    m_lf.lfItalic = italic ? 1 : 0;
    ReconstructFont();
    Redraw();
    return *this;
}

// The height and width of a point font of the size in the current face, on
// the screen.
CLabel& CLabel::SetFontSize(int points)
{
    HDC screen = ::GetDC(nullptr);
    LOGFONTA lf = m_lf;
    // A negative height asks for character height rather than cell height. At 96 dpi, 10 points
    // give 10 * 96 / 72, rounded to -13.
    lf.lfHeight = -::MulDiv(points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    lf.lfWidth = 0;
    ::ReleaseDC(nullptr, screen);
    CFont pointFont;
    if (pointFont.CreateFontIndirect(&lf)) {
        LOGFONTA made = {};
        // Only the height and width are copied back, so weight, slant, underline and angle in m_lf
        // survive. If the trial font fails, the old size stays.
        if (pointFont.GetLogFont(&made)) {
            m_lf.lfHeight = made.lfHeight;
            m_lf.lfWidth = made.lfWidth;
        }
    }
    ReconstructFont();
    Redraw();
    return *this;
}

CLabel& CLabel::SetSunken(BOOL sunken)
{
    if (m_hWnd) {
        ModifyStyleEx(sunken ? 0 : WS_EX_STATICEDGE, sunken ? WS_EX_STATICEDGE : 0);
        RedrawFrame();
    }
    return *this;
}

CLabel& CLabel::SetBorder(BOOL border)
{
    if (m_hWnd) {
        ModifyStyle(border ? 0 : WS_BORDER, border ? WS_BORDER : 0);
        RedrawFrame();
    }
    return *this;
}

CLabel& CLabel::SetTransparent(BOOL transparent)
{
    m_bTransparent = transparent;
    if (m_hWnd) {
        Invalidate(TRUE);
        ::UpdateWindow(m_hWnd);
    }
    return *this;
}

// Flashing runs on timer 1 every 500 ms, starting in the hidden state.
bool CLabel::RestartFlashTimer(BOOL on)
{
    // The old timer is stopped first in either case, so text and background flashing share one
    // timer and cannot run together.
    if (m_bTimer && m_hWnd)
        ::KillTimer(m_hWnd, kFlashTimer);
    m_bTimer = FALSE;
    if (!on)
        return false;
    m_bState = FALSE;
    m_bTimer = m_hWnd && ::SetTimer(m_hWnd, kFlashTimer, kFlashMs, nullptr) != 0;
    return true;
}

CLabel& CLabel::FlashText(BOOL on)
{
    m_nFlashType = RestartFlashTimer(on) ? 1 : 0;
    return *this;
}

// Switching background flashing off leaves the mode as it was.
CLabel& CLabel::FlashBackground(BOOL on)
{
    if (RestartFlashTimer(on))
        m_nFlashType = 2;
    return *this;
}

CLabel& CLabel::SetLink(BOOL link, BOOL shellOpen)
{
    m_bLink = link;
    m_bShellOpen = shellOpen;
    // Without SS_NOTIFY a static control lets the mouse through to its parent and OnLButtonDown
    // would not be reached.
    if (m_hWnd)
        ModifyStyle(link ? 0 : SS_NOTIFY, link ? SS_NOTIFY : 0);
    return *this;
}

CLabel& CLabel::SetLinkCursor(HCURSOR cursor)
{
    m_hCursor = cursor;
    return *this;
}

CLabel& CLabel::SetFont3D(BOOL on, BOOL direction)
{
    m_bFont3D = on;
    m_b3dDirection = direction;
    Redraw();
    return *this;
}

CLabel& CLabel::SetRotationAngle(int degrees, BOOL rotate)
{
    // Both fields are in tenths of a degree, so 90 becomes 900. The rotate flag only selects the
    // centred drawing in Paint; the angle itself is part of the font.
    m_lf.lfEscapement = m_lf.lfOrientation = degrees * 10;
    m_bRotation = rotate;
    ReconstructFont();
    Redraw();
    return *this;
}

LRESULT CLabel::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // Only the default brush follows the system colours; one set through SetBkColor is kept.
    if (msg == WM_SYSCOLORCHANGE) {
        CBrush brush;
        if (brush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE))) {
            m_hwndBrush.DeleteObject();
            m_hwndBrush.Attach(brush.Detach());
        }
        Redraw();
        return Default();
    }
    if (msg == WM_ERASEBKGND && !m_bTransparent)
        return TRUE;  // the paint covers the whole client area
    return CStatic::WindowProc(msg, wp, lp);
}

void CLabel::OnPaint()
{
    PAINTSTRUCT ps;
    HDC paintDc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    // A transparent label does not fill its background, so it must draw straight over what the
    // window already shows.
    if (m_bTransparent) {
        Paint(paintDc, client);
    } else {
        // Off screen, then one copy: no flicker while flashing.
        HDC memDc = ::CreateCompatibleDC(paintDc);
        // Made from the paint DC, because a new memory DC holds a monochrome bitmap and would
        // yield another one.
        HBITMAP bitmap = ::CreateCompatibleBitmap(paintDc, client.right, client.bottom);
        if (memDc && bitmap) {
            HGDIOBJ oldBitmap = ::SelectObject(memDc, bitmap);
            Paint(memDc, client);
            ::BitBlt(paintDc, 0, 0, client.right, client.bottom, memDc, 0, 0, SRCCOPY);
            ::SelectObject(memDc, oldBitmap);
        } else {
            Paint(paintDc, client);
        }
        if (bitmap)
            ::DeleteObject(bitmap);
        if (memDc)
            ::DeleteDC(memDc);
    }
    ::EndPaint(m_hWnd, &ps);
}

namespace {
COLORREF BrushColor(HBRUSH brush)
{
    LOGBRUSH lb = {};
    ::GetObjectA(brush, sizeof(lb), &lb);
    return lb.lbColor;
}
}  // namespace

void CLabel::Paint(HDC dc, const RECT& client)
{
    int length = ::GetWindowTextLengthA(m_hWnd);
    std::string text((size_t)length + 1, '\0');
    ::GetWindowTextA(m_hWnd, text.data(), length + 1);
    // Drops the terminator and any unused tail, since TextOut below is given the string's size.
    text.resize(std::strlen(text.c_str()));

    HBRUSH background = m_hBackBrush.GetSafeHandle() ? (HBRUSH)m_hBackBrush : (HBRUSH)m_hwndBrush;
    COLORREF textColor = m_crText;
    COLORREF backColor = BrushColor(background);
    // Background flashing: every other half second the text and background
    // colours change places.
    bool swapped = m_nFlashType == 2 && m_bState;
    // The hidden half of text flashing: the text is still drawn, but in the background colour.
    if (m_nFlashType == 1 && !m_bState)
        textColor = backColor;

    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = ::SetTextColor(dc, swapped ? backColor : textColor);
    HGDIOBJ oldFont = ::SelectObject(dc, m_font.GetSafeHandle() ? (HGDIOBJ)(HFONT)m_font
                                                                : ::GetStockObject(DEFAULT_GUI_FONT));
    if (!m_bTransparent) {
        if (swapped) {
            HBRUSH flash = ::CreateSolidBrush(textColor);
            ::FillRect(dc, &client, flash);
            ::DeleteObject(flash);
        } else {
            ::FillRect(dc, &client, background);
        }
    }

    LONG style = (LONG)::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format = DT_CENTER; break;
    case SS_RIGHT: format = DT_RIGHT; break;
    // Only left-aligned text wraps at words; centred and right-aligned text breaks just at its own
    // line ends.
    case SS_LEFT: format = DT_WORDBREAK; break;
    default: break;
    }
    // DrawText centres vertically only in single-line mode, so text with a line break keeps its
    // place at the top.
    if ((style & SS_CENTERIMAGE) && text.find("\r\n") == std::string::npos)
        format |= DT_SINGLELINE | DT_VCENTER;

    if (m_bRotation) {
        UINT oldAlign = ::SetTextAlign(dc, TA_BASELINE | TA_CENTER);
        POINT oldOrigin;
        ::SetViewportOrgEx(dc, client.right / 2, client.bottom / 2, &oldOrigin);
        ::TextOutA(dc, 0, 0, text.c_str(), (int)text.size());
        ::SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        ::SetTextAlign(dc, oldAlign);
    } else {
        RECT rc = client;
        ::DrawTextA(dc, text.c_str(), -1, &rc, format);
        // A white copy goes over the first text, one pixel down and right when the direction is
        // set, otherwise up and left.
        if (m_bFont3D) {
            ::SetTextColor(dc, RGB(255, 255, 255));
            RECT shifted = client;
            int d = m_b3dDirection ? 1 : -1;
            ::OffsetRect(&shifted, d, d);
            ::DrawTextA(dc, text.c_str(), -1, &shifted, format);
        }
    }
    ::SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}

void CLabel::OnTimer(UINT_PTR)
{
    // One full flash takes two ticks, that is one second.
    m_bState = !m_bState;
    Invalidate(TRUE);
    ::UpdateWindow(m_hWnd);
    Default();
}

void CLabel::OnLButtonDown(UINT, POINT)
{
    // In this mode the window text itself is what the shell opens. Otherwise the parent gets a
    // notification; SendMessage waits for its answer, so the header can live on the stack.
    if (m_bShellOpen) {
        int length = ::GetWindowTextLengthA(m_hWnd);
        std::string text((size_t)length + 1, '\0');
        ::GetWindowTextA(m_hWnd, text.data(), length + 1);
        CurrentControlsShellCalls().ShellExecute(nullptr, "open", text.c_str(), nullptr, nullptr,
                                                 SW_SHOWNORMAL);
    } else {
        NMHDR hdr = {};
        hdr.hwndFrom = m_hWnd;
        hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
        hdr.code = NM_LABELCLICK;
        ::SendMessageA(GetParent(), WM_NOTIFY, hdr.idFrom, (LPARAM)&hdr);
    }
    Default();
}

BOOL CLabel::OnSetCursor(HWND, UINT, UINT)
{
    // Returning TRUE ends the cursor handling, so the default does not replace the cursor just
    // set.
    if (m_hCursor) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return (BOOL)Default();
}
