/*
 * Asks for one line of text. The caller sets the strings and icon before running the dialog, and
 * m_strAnswer changes only when OnOK accepts the text.
 */
#include "CQuestBoxDlg.h"

#include "CommandPageRes.h"
#include "TextUtils.h"

#include <vector>

CQuestBoxDlg::CQuestBoxDlg(HWND parent) noexcept : CDialog(IDD_QUEST_BOX, parent) {}

BOOL CQuestBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_QUEST_ANSWER, m_strAnswer.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_QUEST_PROMPT, m_strPrompt.c_str());
    if (m_nIconId != 0) {
        // A null instance loads a shared system icon, which must not be destroyed.
        HICON icon = ::LoadIconA(nullptr, MAKEINTRESOURCEA(m_nIconId));
        if (icon)
            ::SendDlgItemMessageA(m_hWnd, IDC_QUEST_ICON, STM_SETICON, (WPARAM)icon, 0);
    }
    return TRUE;
}

void CQuestBoxDlg::OnOK()
{
    HWND edit = GetDlgItem(IDC_QUEST_ANSWER);
    // One extra character holds the terminating null, so text[0] is valid even for an empty edit.
    std::vector<char> text((size_t)::GetWindowTextLengthA(edit) + 1, '\0');
    ::GetWindowTextA(edit, text.data(), (int)text.size());
    TrimSpaces(text.data());
    if (text[0] == '\0')
        return;
    m_strAnswer = text.data();
    EndDialog(IDOK);
}
