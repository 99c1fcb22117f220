// CNUSRDlg: asks a user who has no schedule file yet to confirm the proposed
// one or choose another, and stores the choice as "DAT" of the user's
// Scheduler key. OK stores the path; Escape or the close box store nothing and
// leave the proposed path in m_szPath.
#pragma once

#include "CDialog.h"

class CNUSRDlg : public CDialog {
public:
    static constexpr int kPathSize = 1300;

    explicit CNUSRDlg(HWND parent = nullptr) noexcept;

    // In: the proposed schedule file. Out: the file the user confirmed.
    char m_szPath[kPathSize] = {};

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnDropFiles(HDROP drop) override;
    void OnOK() override;

private:
    void OnBrowse();
};
