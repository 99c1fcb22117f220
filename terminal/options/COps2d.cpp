/*
 * Ties a picture control to its bitmap once at initialisation, and shows the page's description at
 * each activation.
 */
#include "COps2d.h"

#include "OptionsRes.h"

COps2d::COps2d() noexcept : XOptionsPage(IDD_OPTIONS_SYSTEM_DENIED) {}

BOOL COps2d::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_picture.Attach(GetDlgItem(IDC_DENIED_PICTURE), IDB_OPTIONS_DENIED);
    return TRUE;
}

BOOL COps2d::OnSetActive()
{
    ShowPageInfo(IDS_SYSTEM_PAGE_DESCRIPTION, FALSE);
    return CPropertyPage::OnSetActive();
}
