// XSMTPPropsDlg: the "Mail account" dialog of the scheduler pages: the SMTP
// server, whether it needs authentication, the account and password, and the
// reply address. The caller presets it from its mail record and takes the
// values back on OK; the dialog itself stores nothing.
#pragma once

#include "CDialog.h"
#include "MailNotifySettings.h"
#include "MappedPicture.h"
#include "XCommLinkCtrl.h"

class XSMTPPropsDlg : public CDialog {
public:
    explicit XSMTPPropsDlg(HWND parent) noexcept;
    ~XSMTPPropsDlg() override;

    // The five account values of a mail record, in and out.
    void SetAccount(const MailNotifySettings& mail) noexcept;
    void GetAccount(MailNotifySettings& mail) const noexcept;

    char m_szRetAddr[MailNotifySettings::kTextSize] = "";
    char m_szPassword[MailNotifySettings::kTextSize] = "";  // plain text, as typed
    char m_szAccount[MailNotifySettings::kTextSize] = "";
    char m_szServer[MailNotifySettings::kTextSize] = "";
    int m_bLogon = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    void OnLogonChanged();

    XCommLinkCtrl m_link;
    MappedPicture m_mailPicture;
    MappedPicture m_warningPicture;
};
