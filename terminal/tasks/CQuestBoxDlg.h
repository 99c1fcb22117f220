// CQuestBoxDlg: a one-line input box with a caption, a prompt, an optional
// system icon and an answer that must not be empty. OK with an empty or
// all-blank answer does nothing; an accepted answer comes back trimmed.
#pragma once

#include "CDialog.h"

#include <string>

class CQuestBoxDlg : public CDialog {
public:
    explicit CQuestBoxDlg(HWND parent = nullptr) noexcept;

    std::string m_strCaption = "Request";
    std::string m_strPrompt;
    std::string m_strAnswer;  // in: the initial text; out: the answer on IDOK
    UINT m_nIconId = 0;       // a system icon (IDI_...), 0 keeps the dialog's own

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
