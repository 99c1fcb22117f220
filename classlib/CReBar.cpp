/*
 * Hosts other windows as bands of a rebar control and keeps the frame's layout in step with their
 * height. Create has to come first, since AddBar refuses to work without a window. AddBar and
 * UpdateBandSize both measure through BandSizeOf and end in RequestLayout; CalcFixedLayout then
 * reads the height from the control itself.
 */
#include "CReBar.h"

#include "CFrameWnd.h"

CReBar::CReBar() noexcept = default;

CReBar::~CReBar() = default;

BOOL CReBar::Create(HWND parent, DWORD ctrlStyle, DWORD style, UINT id)
{
    // The frame sizes the rebar (its margins included), not the control.
    DWORD windowStyle = WindowStyleOf(style) | ctrlStyle | CCS_NODIVIDER | CCS_NOPARENTALIGN |
                        CCS_NORESIZE;
    if (!CreateBar(0, REBARCLASSNAMEA, nullptr, windowStyle, style, parent, id))
        return FALSE;
    REBARINFO info = {};
    info.cbSize = sizeof(info);
    SendMessage(RB_SETBARINFO, 0, (LPARAM)&info);
    return TRUE;
}

SIZE CReBar::BandSizeOf(CWnd* bar)
{
    // A control bar is asked for its unstretched size: a stretched status bar, for example,
    // answers 32767 for its width, which would be useless as a band's minimum.
    if (auto* controlBar = dynamic_cast<CControlBar*>(bar))
        return controlBar->CalcFixedLayout(FALSE, TRUE);
    RECT rc = {};
    bar->GetWindowRect(&rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

BOOL CReBar::AddBar(CWnd* bar, LPCSTR text, HBITMAP background, DWORD bandStyle)
{
    if (!bar || !bar->m_hWnd || !m_hWnd)
        return FALSE;
    ::SetParent(bar->m_hWnd, m_hWnd);
    SIZE size = BandSizeOf(bar);
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE |
                 RBBIM_ID;
    band.fStyle = bandStyle;
    band.hwndChild = bar->m_hWnd;
    band.cxMinChild = (UINT)size.cx;
    band.cyMinChild = (UINT)size.cy;
    band.cx = (UINT)size.cx;
    band.cxIdeal = (UINT)size.cx;
    band.wID = (UINT)::GetDlgCtrlID(bar->m_hWnd);
    char copy[256] = "";
    if (text) {
        // lpText is not const, so the text goes through a local buffer, cut to 255 characters and
        // the terminator.
        lstrcpynA(copy, text, sizeof(copy));
        band.fMask |= RBBIM_TEXT;
        band.lpText = copy;
    }
    if (background) {
        band.fMask |= RBBIM_BACKGROUND;
        band.hbmBack = background;
    }
    if (!SendMessage(RB_INSERTBANDA, (WPARAM)-1, (LPARAM)&band))
        return FALSE;
    RequestLayout();
    return TRUE;
}

int CReBar::FindBand(HWND child) const
{
    int count = GetBandCount();
    for (int i = 0; i < count; ++i) {
        REBARBANDINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_CHILD;
        if (SendMessage(RB_GETBANDINFOA, i, (LPARAM)&info) && info.hwndChild == child)
            return i;
    }
    return -1;
}

void CReBar::UpdateBandSize(CWnd* bar)
{
    // A null bar and a window that is in no band both end up as -1 and are ignored.
    int index = bar ? FindBand(bar->m_hWnd) : -1;
    if (index < 0)
        return;
    SIZE size = BandSizeOf(bar);
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_SIZE;
    band.cxMinChild = (UINT)size.cx;
    band.cyMinChild = (UINT)size.cy;
    band.cx = (UINT)size.cx;
    band.cxIdeal = (UINT)size.cx;
    SendMessage(RB_SETBANDINFOA, index, (LPARAM)&band);
    RequestLayout();
}

// The bands' height plus the margins; a rebar always spans its side.
SIZE CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    SIZE margins = CControlBar::CalcFixedLayout(FALSE, bHorz);
    int height = m_hWnd ? (int)SendMessage(RB_GETBARHEIGHT) : 0;
    SIZE size = {margins.cx, margins.cy + height};
    if (bStretch || bHorz)
        size.cx = 32767;
    return size;
}

// A change of the bands' height lays the frame out again; the frame sees the
// notification too.
BOOL CReBar::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == RBN_HEIGHTCHANGE)
        RequestLayout();
    return CControlBar::OnChildNotify(msg, wp, lp, result);
}

void CReBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    int height = (int)SendMessage(RB_GETBARHEIGHT);
    // The comparison ends the circle of layout, resize and OnSize: only a new height asks for
    // another layout. As m_nLastHeight starts at -1, the first size counts as a change.
    if (height != m_nLastHeight) {
        m_nLastHeight = height;
        RequestLayout();
    }
}
