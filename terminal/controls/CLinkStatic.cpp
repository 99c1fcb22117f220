/*
 * Paints a link according to m_nState and moves that state as the mouse comes, clicks and leaves.
 * CtlColor reads the state each time the static asks for its colours, so TrackHover, LeaveHover
 * and MarkVisited change it and then invalidate the control. Hover goes together with the mouse
 * capture, which lets moves outside the control still reach TrackHover. The state before hover
 * waits in m_nOldState.
 */
#include "CLinkStatic.h"

#include "ControlsKitRes.h"
#include "ModuleInstance.h"

CLinkStatic::CLinkStatic() noexcept
{
    m_hLinkCursor = ::LoadCursorA(nullptr, IDC_HAND);
    if (!m_hLinkCursor)
        m_hLinkCursor = ::LoadCursorA(GetModuleInstance(), MAKEINTRESOURCEA(IDC_HLINK_CURSOR));
    m_hNoLinkCursor = ::LoadCursorA(GetModuleInstance(), MAKEINTRESOURCEA(IDC_HLINK_NOLINK));
}

CLinkStatic::~CLinkStatic() = default;

void CLinkStatic::SetLinkColor(COLORREF color)
{
    m_crLinkColor = color;
    if (m_hWnd)
        ::UpdateWindow(m_hWnd);
}

void CLinkStatic::SetVisitedColor(COLORREF color)
{
    m_crVisitedColor = color;
    if (m_hWnd)
        ::UpdateWindow(m_hWnd);
}

void CLinkStatic::SetHoverColor(COLORREF color)
{
    m_crHoverColor = color;
    if (m_hWnd)
        ::UpdateWindow(m_hWnd);
}

void CLinkStatic::SetToolTipText(const char* text)
{
    // A second call keeps the first text, and a call before the window exists does nothing, so
    // call this once after the control has been attached.
    if (m_ToolTip.IsWindow() || !m_hWnd)
        return;
    if (!m_ToolTip.Create(m_hWnd, TTS_ALWAYSTIP))
        return;
    m_ToolTip.AddTool(m_hWnd, text ? text : "");
    m_ToolTip.Activate(TRUE);
}

BOOL CLinkStatic::PreTranslateMessage(MSG* msg)
{
    if (m_ToolTip.IsWindow())
        m_ToolTip.RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

// The underlined form of the control's font (the system font when it has
// none).
static BOOL CreateUnderlinedFont(CFont& font, HWND control)
{
    HFONT current = (HFONT)::SendMessageA(control, WM_GETFONT, 0, 0);
    LOGFONTA lf = {};
    if (!::GetObjectA(current ? (HGDIOBJ)current : ::GetStockObject(SYSTEM_FONT), sizeof(lf), &lf))
        return FALSE;
    lf.lfUnderline = TRUE;
    return font.CreateFontIndirect(&lf);
}

// The static's colour message, reflected: a plain-text static becomes
// clickable and draws underlined in the colour of its state; other statics
// keep their own painting.
HBRUSH CLinkStatic::CtlColor(HDC dc, UINT)
{
    LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    // A static without SS_NOTIFY is transparent to the mouse; its clicks and cursor messages would
    // go to the window behind it.
    if (!(style & SS_NOTIFY))
        ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, style | SS_NOTIFY);
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2; SS_ICON, for instance, is 3 and leaves here.
    if ((style & 0xFF) > SS_RIGHT)
        return nullptr;
    if (!m_UnderlineFont.GetSafeHandle() && CreateUnderlinedFont(m_UnderlineFont, m_hWnd)) {
        // Some static controls select their own font after asking for the
        // colour: the underlined font becomes the control's font, and the
        // control is drawn again with it.
        ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)(HFONT)m_UnderlineFont, FALSE);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    if (m_UnderlineFont.GetSafeHandle())
        ::SelectObject(dc, (HFONT)m_UnderlineFont);
    COLORREF color = m_nState == kVisited ? m_crVisitedColor
                   : m_nState == kHover   ? m_crHoverColor
                                          : m_crLinkColor;
    ::SetTextColor(dc, color);
    ::SetBkMode(dc, TRANSPARENT);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

BOOL CLinkStatic::OnSetCursor(HWND, UINT, UINT)
{
    HCURSOR cursor = m_bLinkEnabled ? m_hLinkCursor : m_hNoLinkCursor;
    if (cursor)
        ::SetCursor(cursor);
    return TRUE;
}

void CLinkStatic::TrackHover(POINT pt)
{
    if (!m_bHoverTracking)
        return;
    RECT client;
    GetClientRect(&client);
    if (::PtInRect(&client, pt)) {
        // The old state is saved on entry alone. Saving it again on a later move inside would
        // store kHover, and LeaveHover could not return to the normal or visited colour.
        if (m_nState != kHover) {
            ::SetCapture(m_hWnd);
            m_nOldState = m_nState;
            m_nState = kHover;
            Invalidate(TRUE);
        }
    } else if (m_nState == kHover) {
        LeaveHover();
    }
}

void CLinkStatic::LeaveHover()
{
    if (m_nState == kHover) {
        m_nState = m_nOldState;
        Invalidate(TRUE);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CLinkStatic::MarkVisited()
{
    m_nState = kVisited;
    // A later LeaveHover must not bring back the normal colour.
    m_nOldState = kVisited;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Invalidate(TRUE);
}
