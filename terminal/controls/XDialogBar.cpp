/*
 * Turns the bar's caption static into a styled label and keeps it fitted to the bar. The work
 * hangs on OnSize: the first size that finds the static subclasses and styles it, and later sizes
 * only move it.
 */
#include "XDialogBar.h"

#include "HlsColor.h"

XDialogBar::XDialogBar() noexcept = default;

XDialogBar::~XDialogBar() = default;

void XDialogBar::SetCaption(LPCSTR text)
{
    m_label.SetText(text);
}

void XDialogBar::OnSize(UINT type, int cx, int cy)
{
    CDialogBar::OnSize(type, cx, cy);
    if (!m_bCaptionReady)
        SetUpCaption();
    // Looked up at every size, so the pointer goes back to null once the static is gone.
    m_pCaption = GetDlgItem(IDC_DIALOGBAR_CAPTION) ? &m_label : nullptr;
    if (!m_pCaption)
        return;
    RECT rc;
    // Screen coordinates serve only for differences: a bar of 300 by 24 gives a label of 298 by
    // 23.
    GetWindowRect(&rc);
    ::SetWindowPos(::GetDlgItem(m_hWnd, IDC_DIALOGBAR_CAPTION), nullptr, 1, 0,
                   rc.right - rc.left - 2, rc.bottom - rc.top - 1,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Without its static the bar stays without a caption and tries again at the
// next size.
void XDialogBar::SetUpCaption()
{
    HWND item = GetDlgItem(IDC_DIALOGBAR_CAPTION);
    if (!item || !m_label.SubclassWindow(item))
        return;
    m_bCaptionReady = TRUE;
    m_pCaption = &m_label;
    // Colours are chosen once, so m_bXPLook must be set before the first size that finds the
    // static.
    if (m_bXPLook)
        m_label.SetBkColor(HlsTransform(::GetSysColor(COLOR_BTNFACE), 50, 10))
            .SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
    else
        m_label.SetBkColor(::GetSysColor(COLOR_BTNSHADOW))
            .SetTextColor(::GetSysColor(COLOR_CAPTIONTEXT));
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    // face may point into ncm, which therefore has to live until SetFontName has run.
    const char* face = "Tahoma";
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        face = ncm.lfCaptionFont.lfFaceName;
    m_label.SetFontName(face).SetFontSize(12).SetFontBold(TRUE);
}
