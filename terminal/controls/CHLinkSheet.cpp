/*
 * Hands the link to its member page before adding that page.
 */
#include "CHLinkSheet.h"

CHLinkSheet::CHLinkSheet(UINT captionId, HWND parent, CHLinkCtrl* link) noexcept
    : CPropertySheet(captionId, parent, 0)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_page.m_pHLinkCtrl = link;
    AddPage(&m_page);
}
