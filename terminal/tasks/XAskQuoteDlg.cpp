/*
 * Shows the quote warning and reports the answer through the dialog result and the check box
 * through m_bDontDisplay. OK, Cancel and close each read the check box before ending the dialog,
 * since its window is gone afterwards.
 */
#include "XAskQuoteDlg.h"

#include "CommandPageControls.h"
#include "CommandPageRes.h"
#include "TerminalDialogsRes.h"
#include "HelpTopic.h"

XAskQuoteDlg::XAskQuoteDlg(HWND parent) noexcept : CDialog(IDD_ASK_QUOTE, parent) {}

BOOL XAskQuoteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The dialog template's own explanation stays unless automatic quoting is off.
    if (m_bAutoQuoteOff == 1) {
        ::SetDlgItemTextA(m_hWnd, IDC_QUOTE_EXPLANATION,
                          LoadTaskText(IDS_QUOTE_EXPLANATION_MANUAL).c_str());
        ::ShowWindow(GetDlgItem(IDC_QUOTE_AUTO), SW_HIDE);
    }
    m_ReadMore.SubclassDlgItem(IDC_QUOTE_READ_MORE, m_hWnd);
    m_ReadMore.SetHoverColor(RGB(255, 0, 0));
    m_ReadMore.SetLinkColor(RGB(0, 0, 255));
    m_ReadMore.SetVisitedColor(RGB(0, 0, 128));
    m_ReadMore.SetToolTipText(LoadTaskText(IDS_READ_HELP).c_str());
    return TRUE;
}

BOOL XAskQuoteDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDC_QUOTE_READ_MORE && HIWORD(wp) == STN_CLICKED) {
        OpenHelpTopic(m_hWnd, 1, kHelpFaq);
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

// The check box only ever switches the warning off.
void XAskQuoteDlg::TakeCheckBox()
{
    // An unticked box leaves the member as it was, so the caller must start it at 0 to read it as
    // an answer.
    if (::IsDlgButtonChecked(m_hWnd, IDC_QUOTE_DONT_DISPLAY) == BST_CHECKED)
        m_bDontDisplay = 1;
}

void XAskQuoteDlg::OnOK()
{
    TakeCheckBox();
    EndDialog(IDOK);
}

void XAskQuoteDlg::OnCancel()
{
    TakeCheckBox();
    EndDialog(IDCANCEL);
}

void XAskQuoteDlg::OnClose()
{
    // This ends the dialog itself instead of calling OnCancel, so it must take the check box too.
    TakeCheckBox();
    EndDialog(IDCANCEL);
}
