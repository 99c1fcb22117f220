/*
 * Turns a command text into a combo box row and back into a keyword. The row number links
 * everything: it indexes kKeywords and is added to the first string id of both the names and the
 * descriptions.
 */
#include "CSDNDlg.h"

#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"
#include "TextUtils.h"

#include <cstring>

namespace {

// The order must match the consecutive name and description strings, since one index serves all
// three.
constexpr const char* kKeywords[] = {"TURNOFF", "SHUTDOWN", "REBOOT", "LOGOFF"};
constexpr int kChoices = 4;

}  // namespace

CSDNDlg::CSDNDlg(HWND parent) noexcept : CDialog(IDD_SHUTDOWN_CHOICE, parent) {}

CSDNDlg::~CSDNDlg() = default;

const char* CSDNDlg::Keyword(int choice) noexcept
{
    // A number outside 0 to 3 gives the first keyword, so the result is never null.
    return choice >= 0 && choice < kChoices ? kKeywords[choice] : kKeywords[0];
}

int CSDNDlg::ChoiceOf(const char* command) noexcept
{
    char upper[512] = "";
    // CharUpperA changes text in place, so the comparison works on a copy and the caller's command
    // keeps its case. "reboot" becomes "REBOOT" and gives 2.
    CopyText(upper, sizeof(upper), command ? command : "");
    ::CharUpperA(upper);
    for (int choice = 0; choice < kChoices; ++choice) {
        if (std::strcmp(upper, kKeywords[choice]) == 0)
            return choice;
    }
    return 0;
}

BOOL CSDNDlg::OnInitDialog()
{
    m_stDescription.SubclassDlgItem(IDC_SDN_DESCRIPTION, m_hWnd);
    m_cbChoice.SubclassDlgItem(IDC_SDN_CHOICE, m_hWnd);
    for (int choice = 0; choice < kChoices; ++choice)
        m_cbChoice.AddString(LoadTaskText(IDS_SDN_POWER_OFF + choice).c_str());
    m_cbChoice.SetCurSel(ChoiceOf(m_szCommand));
    // Selecting a row from code sends no CBN_SELCHANGE, so the first description has to be set by
    // this call.
    OnSelChange();
    return TRUE;
}

void CSDNDlg::OnOK()
{
    int choice = m_cbChoice.GetCurSel();
    // GetCurSel gives -1 when nothing is selected, which is stored as the first keyword.
    CopyText(m_szCommand, sizeof(m_szCommand), Keyword(choice < 0 ? 0 : choice));
    EndDialog(IDOK);
}

BOOL CSDNDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDC_SDN_CHOICE && HIWORD(wp) == CBN_SELCHANGE) {
        OnSelChange();
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

void CSDNDlg::OnSelChange()
{
    int choice = m_cbChoice.GetCurSel();
    std::string text = choice >= 0 && choice < kChoices
                           ? LoadTaskText(IDS_SDN_POWER_OFF_TEXT + choice)
                           : std::string();
    m_stDescription.SetWindowText(text.c_str());
}
