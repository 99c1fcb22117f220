/*
 * Keeps each pane's id, style, width and text in m_panes and pushes them to the status bar
 * control, which holds only a copy. SetIndicators builds the list; UpdateParts turns the widths
 * into right edges and sends the texts again. Changes of style or width and a resize of the window
 * take that route too, while a new text alone goes through UpdatePaneText. CalcFixedLayout tells
 * the frame how high the bar wants to be.
 */
#include "CStatusBar.h"

#include "ModuleInstance.h"

#include <cstdio>

CStatusBar::CStatusBar() noexcept = default;

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(HWND parent, DWORD style, UINT id)
{
    return CreateEx(parent, 0, style, id);
}

// The control neither sizes nor places itself: the frame does.
BOOL CStatusBar::CreateEx(HWND parent, DWORD ctrlStyle, DWORD style, UINT id)
{
    DWORD windowStyle = WindowStyleOf(style) | ctrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                        CCS_NODIVIDER | CCS_NORESIZE;
    if (parent && (::GetWindowLongPtrA(parent, GWL_STYLE) & WS_THICKFRAME))
        windowStyle |= SBARS_SIZEGRIP;
    if (!CreateBar(0, STATUSCLASSNAMEA, nullptr, windowStyle, style, parent, id))
        return FALSE;
    return TRUE;
}

// Separators start empty, a quarter of the screen wide; other ids show their
// string. The first pane stretches.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!ids || count <= 0 || count > 255)
        return FALSE;
    std::vector<Pane> panes((size_t)count);
    HDC dc = ::GetDC(m_hWnd);
    // A fresh device context does not carry the window's font, so it is selected here; otherwise
    // the measured widths would not fit the drawn text.
    HGDIOBJ oldFont = dc ? ::SelectObject(dc, GetFont() ? (HGDIOBJ)GetFont()
                                                       : ::GetStockObject(DEFAULT_GUI_FONT))
                         : nullptr;
    for (int i = 0; i < count; ++i) {
        Pane& pane = panes[(size_t)i];
        pane.id = ids[i];
        pane.style = i == 0 ? (SBPS_STRETCH | SBPS_NOBORDERS) : SBPS_NORMAL;
        if (pane.id == ID_SEPARATOR) {
            // Pane 0 needs only a token width, as UpdateParts stretches it. On a screen 1920 wide,
            // any other separator gets 480.
            pane.width = i == 0 ? 1 : ::GetSystemMetrics(SM_CXSCREEN) / 4;
            continue;
        }
        // If the string cannot be loaded, the text stays empty and the pane gets a width of 0.
        char text[256] = "";
        ::LoadStringA(GetModuleInstance(), pane.id, text, sizeof(text));
        pane.text = text;
        SIZE extent = {0, 0};
        if (dc)
            ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
        pane.width = extent.cx;
    }
    if (dc) {
        ::SelectObject(dc, oldFont);
        ::ReleaseDC(m_hWnd, dc);
    }
    // The list is replaced only when every pane is measured, and UpdateParts must follow so that
    // the control shows the new set.
    m_panes = std::move(panes);
    UpdateParts();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return (int)i;
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[(size_t)index].id : 0;
}

void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    if (!SendMessage(SB_GETRECT, index, (LPARAM)rect))
        ::SetRectEmpty(rect);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount()) {
        id = style = 0;
        width = 0;
        return;
    }
    const Pane& pane = m_panes[(size_t)index];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[(size_t)index];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    UpdateParts();
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[(size_t)index].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    // An unchanged style returns here, which spares a new layout of all panes.
    if (index < 0 || index >= GetCount() || m_panes[(size_t)index].style == style)
        return;
    m_panes[(size_t)index].style = style;
    UpdateParts();
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    Pane& pane = m_panes[(size_t)index];
    std::string value = text ? text : "";
    // Setting the same text again succeeds without touching the control, so frequent updates cause
    // no repainting.
    if (pane.text == value)
        return TRUE;
    pane.text = std::move(value);
    UpdatePaneText(index);
    if (update && m_hWnd) {
        RECT rc;
        GetItemRect(index, &rc);
        ::InvalidateRect(m_hWnd, &rc, TRUE);
    }
    return TRUE;
}

int CStatusBar::GetPaneText(int index, char* text, int size) const
{
    if (size <= 0)
        return 0;
    text[0] = '\0';
    if (index < 0 || index >= GetCount())
        return 0;
    // A long text is cut to fit and still terminated: "Ready" with a size of 4 yields "Rea" and a
    // result of 3.
    snprintf(text, (size_t)size, "%s", m_panes[(size_t)index].text.c_str());
    return lstrlenA(text);
}

BOOL CStatusBar::SetPaneIcon(int index, HICON icon) const
{
    return SendMessage(SB_SETICON, index, (LPARAM)icon) != 0;
}

// A disabled pane shows no text.
void CStatusBar::UpdatePaneText(int index) const
{
    if (!m_hWnd)
        return;
    const Pane& pane = m_panes[(size_t)index];
    const char* text = (pane.style & SBPS_DISABLED) ? "" : pane.text.c_str();
    // The low byte carries the pane's index and the next byte the drawing type; LOWORD drops the
    // stretch and disabled flags, which lie in the high word. Pane 2 with SBT_NOBORDERS (0x100)
    // gives 0x102. The index has to fit in one byte, which the limit of 255 in SetIndicators
    // ensures.
    SendMessage(SB_SETTEXTA, (WPARAM)index | (LOWORD(pane.style) & ~0xFF), (LPARAM)text);
}

// Panes are laid out from the left with their widths plus the edges; the
// stretching pane takes what the others leave of the client width.
void CStatusBar::UpdateParts()
{
    if (!m_hWnd || m_panes.empty())
        return;
    int borders[3] = {0, 0, 0};
    SendMessage(SB_GETBORDERS, 0, (LPARAM)borders);
    // Pane widths cover the text alone, so each part also gets room for its two edges and for the
    // gap between parts (borders[2]).
    const int edge = 2 * ::GetSystemMetrics(SM_CXEDGE) + borders[2];
    RECT client;
    GetClientRect(&client);
    int fixed = 0;
    for (const Pane& pane : m_panes)
        if (!(pane.style & SBPS_STRETCH))
            fixed += pane.width + edge;
    int available = client.right - client.left - borders[0];
    std::vector<int> rights(m_panes.size());
    int x = borders[0];
    for (size_t i = 0; i < m_panes.size(); ++i) {
        int width = m_panes[i].width + edge;
        // With a client width of 600, no left border, an edge of 6 and two fixed panes of 50,
        // fixed is 112 and the stretching pane gets 488. The right edges are then 488, 544 and
        // 600. In a narrow window the pane falls back to its own width plus the edge.
        if (m_panes[i].style & SBPS_STRETCH)
            width = std::max(m_panes[i].width + edge, available - fixed);
        x += width;
        rights[i] = x;
    }
    // For the control, -1 means that the last part runs to the window's right end, whatever the
    // sum came to.
    rights.back() = -1;
    SendMessage(SB_SETPARTS, (WPARAM)rights.size(), (LPARAM)rights.data());
    // The drawing type and the blank text of a disabled pane travel with SB_SETTEXT, so a style
    // change shows only once the texts are sent again.
    for (size_t i = 0; i < m_panes.size(); ++i)
        UpdatePaneText((int)i);
}

// The font's height plus the control's borders, at least the minimum height
// asked for with SB_SETMINHEIGHT.
SIZE CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    SIZE margins = CControlBar::CalcFixedLayout(FALSE, bHorz);
    int borders[3] = {0, 0, 0};
    if (m_hWnd)
        SendMessage(SB_GETBORDERS, 0, (LPARAM)borders);
    int text = 0;
    HDC dc = ::GetDC(m_hWnd);
    if (dc) {
        HGDIOBJ old = ::SelectObject(dc, GetFont() ? (HGDIOBJ)GetFont()
                                                  : ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(dc, &tm);
        text = tm.tmHeight;
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    // A font 13 high with edges of 2 gives 17; a vertical border of 2 then makes 21 before the
    // margins. A larger m_nMinHeight replaces the 17, not the 21.
    int inner = std::max(text + 2 * ::GetSystemMetrics(SM_CYEDGE), m_nMinHeight);
    SIZE size = {margins.cx, margins.cy + inner + 2 * borders[1]};
    if (bStretch)
        size.cx = 32767;
    return size;
}

void CStatusBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    UpdateParts();
}

LRESULT CStatusBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The value is noted in passing because CalcFixedLayout needs it later; the message still goes
    // on to the base class.
    if (msg == SB_SETMINHEIGHT)
        m_nMinHeight = (int)wp;
    return CControlBar::WindowProc(msg, wp, lp);
}
