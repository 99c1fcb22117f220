#include "COps2d.h"

#include "ModuleInstance.h"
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
    if (m_pHost) {
        char text[512] = "";
        ::LoadStringA(GetModuleInstance(), IDS_SYSTEM_PAGE_DESCRIPTION, text, sizeof(text));
        m_pHost->SetDescription(text);
        m_pHost->EnableReset(FALSE);
    }
    return CPropertyPage::OnSetActive();
}

BOOL COps2d::OnHelpInfo(HELPINFO* info)
{
    if (m_pHost && m_pHost->m_hWnd)
        ::SendMessageA(m_pHost->m_hWnd, WM_HELP, 0, (LPARAM)info);
    return CPropertyPage::OnHelpInfo(info);
}
