#include "COps2d.h"

#include "OptionsRes.h"
#include "XOps.h"

COps2d::COps2d() noexcept : CPropertyPage(IDD_OPTIONS_SYSTEM_DENIED) {}

BOOL COps2d::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_picture.Attach(GetDlgItem(IDC_DENIED_PICTURE), IDB_OPTIONS_DENIED);
    return TRUE;
}

BOOL COps2d::OnSetActive()
{
    if (m_pHost)
        m_pHost->ShowPageInfo(IDS_SYSTEM_PAGE_DESCRIPTION, FALSE);
    return CPropertyPage::OnSetActive();
}

BOOL COps2d::OnHelpInfo(HELPINFO* info)
{
    if (m_pHost)
        m_pHost->RelayHelp(info);
    return CPropertyPage::OnHelpInfo(info);
}
