/*
 * Fills the fields once, when the page is created, so later changes to the link do not show.
 */
#include "CHLinkPage.h"

#include "CHLinkCtrl.h"
#include "ControlsKitRes.h"

#include <string>

CHLinkPage::CHLinkPage() noexcept : CPropertyPage(IDD_HLINK_PAGE) {}

BOOL CHLinkPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_pHLinkCtrl) {
        HWND link = m_pHLinkCtrl->m_hWnd;
        // A link without a window is shown with empty text but still with its URL.
        int length = link ? ::GetWindowTextLengthA(link) : 0;
        std::string text((size_t)length + 1, '\0');
        if (link)
            ::GetWindowTextA(link, text.data(), length + 1);
        ::SetDlgItemTextA(m_hWnd, IDC_HLINK_TEXT, text.c_str());
        ::SetDlgItemTextA(m_hWnd, IDC_HLINK_URL, m_pHLinkCtrl->GetURL().c_str());
    }
    return TRUE;
}
