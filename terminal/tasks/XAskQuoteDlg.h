// XAskQuoteDlg: the quote warning of the command pages. It explains that an
// Application command with blanks needs its file names in double quotes, says
// whether the Terminal quotes the command itself, and asks whether to save the
// task anyway. Yes answers IDOK; No and the close box IDCANCEL.
#pragma once

#include "CDialog.h"
#include "XCommLinkCtrl.h"

class XAskQuoteDlg : public CDialog {
public:
    explicit XAskQuoteDlg(HWND parent = nullptr) noexcept;

    int m_bAutoQuoteOff = 0;  // in: the Terminal does not quote commands itself
    int m_bDontDisplay = 0;   // out: the check box was ticked when the dialog closed

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void TakeCheckBox();
    XCommLinkCtrl m_ReadMore;
};
