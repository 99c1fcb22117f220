/*
 * Edits the account values of a mail record on a copy held in the dialog's members. SetAccount
 * fills the members before the dialog runs, OnInitDialog shows them, OnOK takes the input back,
 * and GetAccount hands it to the caller's record. OnOK writes the members only after its one check
 * has passed, so a refusal leaves the earlier values in place.
 */
#include "XSMTPPropsDlg.h"

#include "HelpTopic.h"
#include "ModuleInstance.h"
#include "OptionsRes.h"
#include "TerminalDialogsRes.h"
#include "TerminalCaptions.h"
#include "TextUtils.h"

namespace {

constexpr int kTextSize = static_cast<int>(MailNotifySettings::kTextSize);

}  // namespace

XSMTPPropsDlg::XSMTPPropsDlg(HWND parent) noexcept : CDialog(IDD_MAIL_ACCOUNT, parent) {}

// The member holds the password in plain text. SecureZeroMemory is used because the compiler may
// drop an ordinary memset on memory that is about to go away.
XSMTPPropsDlg::~XSMTPPropsDlg()
{
    ::SecureZeroMemory(m_szPassword, sizeof(m_szPassword));
}

void XSMTPPropsDlg::SetAccount(const MailNotifySettings& mail) noexcept
{
    CopyText(m_szServer, sizeof(m_szServer), mail.SMTPSvr);
    CopyText(m_szAccount, sizeof(m_szAccount), mail.SMTPusr);
    CopyText(m_szPassword, sizeof(m_szPassword), mail.SMTPpwd);
    CopyText(m_szRetAddr, sizeof(m_szRetAddr), mail.RetAddr);
    m_bLogon = mail.SMTPLogon;
}

void XSMTPPropsDlg::GetAccount(MailNotifySettings& mail) const noexcept
{
    mail.SMTPLogon = m_bLogon;
    CopyText(mail.SMTPSvr, sizeof(mail.SMTPSvr), m_szServer);
    CopyText(mail.SMTPusr, sizeof(mail.SMTPusr), m_szAccount);
    CopyText(mail.SMTPpwd, sizeof(mail.SMTPpwd), m_szPassword);
    CopyText(mail.RetAddr, sizeof(mail.RetAddr), m_szRetAddr);
}

BOOL XSMTPPropsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::CheckDlgButton(m_hWnd, IDC_SMTP_LOGON, m_bLogon ? BST_CHECKED : BST_UNCHECKED);
    const struct {
        int id;
        const char* text;
    } edits[] = {{IDC_SMTP_REPLY, m_szRetAddr},
                 {IDC_SMTP_PASSWORD, m_szPassword},
                 {IDC_SMTP_ACCOUNT, m_szAccount},
                 {IDC_SMTP_SERVER, m_szServer}};
    // The limit is one below the buffer size, which leaves room for the terminating null when OnOK
    // reads the text into a member of kTextSize characters.
    for (const auto& edit : edits) {
        ::SendDlgItemMessageA(m_hWnd, edit.id, EM_LIMITTEXT, kTextSize - 1, 0);
        ::SetDlgItemTextA(m_hWnd, edit.id, edit.text);
    }
    ::SendDlgItemMessageA(m_hWnd, IDC_SMTP_PASSWORD, EM_SETPASSWORDCHAR, '*', 0);
    // Setting the check box by code sends no click, so the two account edits are matched to it
    // here.
    OnLogonChanged();

    m_mailPicture.Attach(GetDlgItem(IDC_MAIL_PICTURE), IDB_MAIL_ACCOUNT);
    m_warningPicture.Attach(GetDlgItem(IDC_MAIL_WARNING_PICTURE), IDB_MAIL_WARNING);
    if (m_link.SubclassDlgItem(IDC_SMTP_HELP_LINK, m_hWnd)) {
        // A COLORREF holds blue in the high byte and red in the low one: 0x0000FF is red, 0xFF0000
        // blue and 0x800000 dark blue.
        m_link.SetHoverColor(0x0000FF);
        m_link.SetLinkColor(0xFF0000);
        m_link.SetVisitedColor(0x800000);
        char tip[128] = "";
        ::LoadStringA(GetModuleInstance(), IDS_READ_HELP, tip, sizeof(tip));
        m_link.SetToolTipText(tip);
    }
    return TRUE;
}

// The account and password are asked for only while the server needs them.
void XSMTPPropsDlg::OnLogonChanged()
{
    const BOOL logon = ::IsDlgButtonChecked(m_hWnd, IDC_SMTP_LOGON) == BST_CHECKED;
    ::EnableWindow(GetDlgItem(IDC_SMTP_ACCOUNT), logon);
    ::EnableWindow(GetDlgItem(IDC_SMTP_PASSWORD), logon);
}

BOOL XSMTPPropsDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    if (id == IDC_SMTP_LOGON && HIWORD(wp) == BN_CLICKED) {
        OnLogonChanged();
        return TRUE;
    }
    if (id == IDC_SMTP_HELP_LINK && HIWORD(wp) == STN_CLICKED) {
        OpenHelpTopic(m_hWnd, 1, kHelpSecurity);
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

// Names and addresses are trimmed; the password is kept exactly as typed.
void XSMTPPropsDlg::OnOK()
{
    // The name is read into a local buffer first, so that a refusal does not touch m_szAccount.
    char account[kTextSize] = "";
    ::GetDlgItemTextA(m_hWnd, IDC_SMTP_ACCOUNT, account, sizeof(account));
    TrimSpaces(account);
    const int logon = ::IsDlgButtonChecked(m_hWnd, IDC_SMTP_LOGON) == BST_CHECKED ? 1 : 0;
    // A name of blanks only is empty after the trim and is refused too. An empty password is
    // accepted, and without logon the name may be empty.
    if (logon && account[0] == '\0') {
        ::MessageBeep(0xFFFFFFFF);
        char text[256] = "";
        ::LoadStringA(GetModuleInstance(), IDS_NO_ACCOUNT_NAME, text, sizeof(text));
        ::MessageBoxA(m_hWnd, text, GetTerminalCaptions().error, MB_OK | MB_ICONERROR);
        // The base OnOK is not reached, so the dialog stays open for a correction.
        return;
    }
    // With logon off, the account and password are still read from their disabled edits and kept,
    // so they are there when logon is switched on again.
    m_bLogon = logon;
    CopyText(m_szAccount, sizeof(m_szAccount), account);
    ::GetDlgItemTextA(m_hWnd, IDC_SMTP_PASSWORD, m_szPassword, sizeof(m_szPassword));
    ::GetDlgItemTextA(m_hWnd, IDC_SMTP_SERVER, m_szServer, sizeof(m_szServer));
    TrimSpaces(m_szServer);
    ::GetDlgItemTextA(m_hWnd, IDC_SMTP_REPLY, m_szRetAddr, sizeof(m_szRetAddr));
    TrimSpaces(m_szRetAddr);
    CDialog::OnOK();
}
