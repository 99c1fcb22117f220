#include "SchedulerPage.h"

#include "CPropertySheet.h"
#include "DialogSettings.h"
#include "FileChoosers.h"
#include "DroppedFile.h"
#include "ModuleInstance.h"
#include "OptionsRes.h"
#include "Privileges.h"
#include "TerminalCaptions.h"
#include "TerminalDialogsRes.h"
#include "TextUtils.h"
#include "XOps.h"
#include "XSMTPPropsDlg.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const SchedulerPageLayout kUserLayout = {
    IDD_OPTIONS_USER, 0, IDS_USER_PAGE_DESCRIPTION, false,
    IDC_USER_DAT, IDC_USER_DAT_BROWSE, IDC_USER_AUTOSTART, IDC_USER_ACTIVE, IDC_USER_REFRESH,
    IDC_USER_REFRESH_SPIN, IDC_USER_WARN, IDC_USER_DELRO, IDC_USER_AMPM, IDC_USER_TOPMOST,
    IDC_USER_ACTDLG, IDC_USER_WAV, IDC_USER_WAV_BROWSE, IDC_USER_REPERR, IDC_USER_LOGF,
    IDC_USER_LOG, IDC_USER_LOG_BROWSE, IDC_USER_EMAIL_ADDR, 0,
};

const SchedulerPageLayout kSystemLayout = {
    IDD_OPTIONS_SYSTEM, 1, IDS_SYSTEM_PAGE_DESCRIPTION, true,
    IDC_SYSTEM_DAT, IDC_SYSTEM_DAT_BROWSE, IDC_SYSTEM_AUTOSTART, IDC_SYSTEM_ACTIVE,
    IDC_SYSTEM_REFRESH, IDC_SYSTEM_REFRESH_SPIN, IDC_SYSTEM_WARN, IDC_SYSTEM_DELRO,
    IDC_SYSTEM_AMPM, IDC_SYSTEM_TOPMOST, IDC_SYSTEM_ACTDLG, IDC_SYSTEM_WAV,
    IDC_SYSTEM_WAV_BROWSE, IDC_SYSTEM_REPERR, IDC_SYSTEM_LOGF, IDC_SYSTEM_LOG,
    IDC_SYSTEM_LOG_BROWSE, IDC_SYSTEM_EMAIL_ADDR, IDC_SYSTEM_EVLOG,
};

constexpr int kPathSize = static_cast<int>(kTerminalPathSize);
constexpr int kMailTextSize = static_cast<int>(MailNotifySettings::kTextSize);

std::string LoadText(UINT id)
{
    char text[512] = "";
    ::LoadStringA(GetModuleInstance(), id, text, sizeof(text));
    return text;
}

}  // namespace

XSchedulerPage::XSchedulerPage(const SchedulerPageLayout& layout) noexcept
    : XOptionsPage(layout.dialogId), m_layout(layout)
{
}

COps1::COps1() noexcept : XSchedulerPage(kUserLayout) {}

COps2::COps2() noexcept : XSchedulerPage(kSystemLayout) {}

void XSchedulerPage::Link(XOps* host, CPropertySheet* sheet, TerminalSettings* settings) noexcept
{
    m_pHost = host;
    m_pOwnerSheet = sheet;
    m_pSettings = settings;
}

// The fields of the user or the system part of the copy; the four shared
// slots are the copy's own.
XSchedulerPage::Fields XSchedulerPage::GetFields() const
{
    TerminalSettings& s = *m_pSettings;
    if (m_layout.systemSchedule)
        return {s.SystemDAT,   s.SystemLOG,      s.SystemWAV,     &s.SystemAutoStart,
                &s.Active,     &s.Warn,          &s.RepErr,       &s.AMPM,
                &s.SystemTopMost, &s.SystemActDlg, &s.SystemLogF, &s.SystemDelROTasks,
                &s.SystemRefreshTime, &s.SystemMail};
    return {s.UserDAT,   s.UserLOG,      s.UserWAV,     &s.UserAutoStart,
            &s.Active,   &s.Warn,        &s.RepErr,     &s.AMPM,
            &s.UserTopMost, &s.UserActDlg, &s.UserLogF, &s.UserDelROTasks,
            &s.UserRefreshTime, &s.UserMail};
}

int XSchedulerPage::Checked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0;
}

void XSchedulerPage::Check(int id, int state) const
{
    ::CheckDlgButton(m_hWnd, id, state ? BST_CHECKED : BST_UNCHECKED);
}

void XSchedulerPage::ReadTrimmed(int id, char* text, int size) const
{
    text[0] = '\0';
    ::GetDlgItemTextA(m_hWnd, id, text, size);
    TrimSpaces(text);
}

BOOL XSchedulerPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const Fields f = GetFields();
    const SchedulerPageLayout& l = m_layout;
    Check(l.autoStart, *f.autoStart);
    Check(l.active, *f.active);
    Check(l.warn, *f.warn);
    Check(l.repErr, *f.repErr);
    Check(l.ampm, *f.ampm);
    Check(l.topMost, *f.topMost);
    Check(l.actDlg, *f.actDlg);
    Check(l.logF, *f.logF);
    Check(l.delRO, *f.delRO);

    ::SendDlgItemMessageA(m_hWnd, l.dat, EM_LIMITTEXT, kPathSize, 0);
    ::SendDlgItemMessageA(m_hWnd, l.log, EM_LIMITTEXT, kPathSize, 0);
    ::SetDlgItemTextA(m_hWnd, l.dat, f.dat);
    ::SetDlgItemTextA(m_hWnd, l.log, f.log);
    m_bLogWasSet = f.log[0] != '\0' ? 1 : 0;

    ::SendDlgItemMessageA(m_hWnd, l.refresh, EM_LIMITTEXT, 2, 0);
    char number[16];
    std::snprintf(number, sizeof(number), "%u", static_cast<unsigned>(*f.refreshTime));
    ::SetDlgItemTextA(m_hWnd, l.refresh, number);
    ::SendDlgItemMessageA(m_hWnd, l.refreshSpin, UDM_SETBUDDY, (WPARAM)GetDlgItem(l.refresh), 0);
    ::SendDlgItemMessageA(m_hWnd, l.refreshSpin, UDM_SETRANGE32, 1, 60);

    ::SendDlgItemMessageA(m_hWnd, l.wav, EM_LIMITTEXT, kPathSize, 0);
    ::SetDlgItemTextA(m_hWnd, l.wav, f.wav);
    OnLogBox();

    if (l.evLog) {
        // The System Scheduler runs as a service on NT: its dialogs are always
        // topmost, and whether they are active is not its choice. Without NT
        // there is no event log to report to.
        if (IsWindowsNT()) {
            Check(l.topMost, 1);
            ::EnableWindow(GetDlgItem(l.topMost), FALSE);
            ::EnableWindow(GetDlgItem(l.actDlg), FALSE);
        } else {
            ::EnableWindow(GetDlgItem(l.evLog), FALSE);
        }
        Check(l.evLog, f.mail->EvLog);
    }

    ::SendDlgItemMessageA(m_hWnd, l.emailAddr, EM_LIMITTEXT, kMailTextSize - 1, 0);
    ::SetDlgItemTextA(m_hWnd, l.emailAddr, f.mail->LogEmailAddr);
    Check(IDC_EMAIL_LOG, f.mail->EmailLog);
    OnEmailBox();
    return TRUE;
}

BOOL XSchedulerPage::OnSetActive()
{
    m_bShown = 1;
    ShowPageInfo(m_layout.descriptionId, TRUE);
    return CPropertyPage::OnSetActive();
}

BOOL XSchedulerPage::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    const int code = HIWORD(wp);
    const SchedulerPageLayout& l = m_layout;
    if (code == BN_CLICKED) {
        if (id == l.logF) {
            OnLogBox();
            return TRUE;
        }
        if (id == IDC_EMAIL_LOG) {
            OnEmailBox();
            return TRUE;
        }
        if (id == l.datBrowse) {
            Browse(l.dat, IDS_SCHEDULE_FILTER, "zsf");
            return TRUE;
        }
        if (id == l.logBrowse) {
            Browse(l.log, IDS_LOG_FILTER, "log");
            return TRUE;
        }
        if (id == l.wavBrowse) {
            Browse(l.wav, IDS_SOUND_FILTER, "wav");
            return TRUE;
        }
        if (id == IDC_OPTIONS_RESET) {
            OnReset();
            return TRUE;
        }
        if (id == IDC_MAIL_ACCOUNT) {
            OnMailAccount();
            return TRUE;
        }
    }
    return CPropertyPage::OnCommand(wp, lp);
}

void XSchedulerPage::OnLogBox()
{
    const BOOL on = Checked(m_layout.logF);
    ::EnableWindow(GetDlgItem(m_layout.log), on);
    ::EnableWindow(GetDlgItem(m_layout.logBrowse), on);
}

void XSchedulerPage::OnEmailBox()
{
    ::EnableWindow(GetDlgItem(m_layout.emailAddr), Checked(IDC_EMAIL_LOG));
}

// A chosen file replaces the field's text.
void XSchedulerPage::Browse(int edit, UINT filterId, const char* extension)
{
    char filter[256] = "";
    ::LoadStringA(GetModuleInstance(), filterId, filter, sizeof(filter));
    char title[64] = "";
    ::LoadStringA(GetModuleInstance(), IDS_OPEN_TITLE, title, sizeof(title));
    char path[kTerminalPathSize] = "";
    if (ChooseFile(title, path, m_hWnd, filter, extension, FALSE) == 0)
        ::SetDlgItemTextA(m_hWnd, edit, path);
}

// The first dropped file becomes the schedule file, wherever on the page
// (or on the Options dialog, which hands drops on) it was dropped.
void XSchedulerPage::OnDropFiles(HDROP drop)
{
    TakeDroppedFile(drop, GetDlgItem(m_layout.dat), m_hWnd);
}

// The mail account is edited in the copy at once; the registry sees it only
// when the Options dialog is accepted.
void XSchedulerPage::OnMailAccount()
{
    MailNotifySettings& mail = *GetFields().mail;
    XSMTPPropsDlg dialog(m_hWnd);
    dialog.SetAccount(mail);
    if (dialog.DoModal() == IDOK)
        dialog.GetAccount(mail);
}

void XSchedulerPage::OnReset()
{
    if (!m_hWnd)
        return;
    const SchedulerPageLayout& l = m_layout;
    Check(l.active, 1);
    Check(l.autoStart, 1);
    Check(l.warn, 0);
    Check(l.repErr, 1);
    ::SetDlgItemTextA(m_hWnd, l.refresh, "10");
    if (l.systemSchedule)
        Check(l.delRO, 1);
}

BOOL XSchedulerPage::Refuse(UINT messageId)
{
    ::MessageBeep(0xFFFFFFFF);
    const std::string text = LoadText(messageId);
    if (m_pOwnerSheet)
        m_pOwnerSheet->SetActivePage(m_layout.pageIndex);
    ::MessageBoxA(m_hWnd, text.c_str(), GetTerminalCaptions().error, MB_OK | MB_ICONERROR);
    return FALSE;
}

// TRUE when the path fits; otherwise the refusal with its lengths, and the
// edit gets the focus.
BOOL XSchedulerPage::RefuseLongPath(int id, const char* path, size_t longest)
{
    const std::string refusal = StoredPathRefusal(std::strlen(path), longest);
    if (refusal.empty())
        return TRUE;
    ::MessageBeep(0xFFFFFFFF);
    if (m_pOwnerSheet)
        m_pOwnerSheet->SetActivePage(m_layout.pageIndex);
    ::MessageBoxA(m_hWnd, refusal.c_str(), GetTerminalCaptions().error, MB_OK | MB_ICONERROR);
    ::SetFocus(::GetDlgItem(m_hWnd, id));
    return FALSE;
}

BOOL XSchedulerPage::OnApply()
{
    if (!m_bShown || !m_hWnd)
        return CPropertyPage::OnApply();
    const Fields f = GetFields();
    const SchedulerPageLayout& l = m_layout;
    *f.autoStart = Checked(l.autoStart);
    *f.active = Checked(l.active);
    *f.warn = Checked(l.warn);
    *f.repErr = Checked(l.repErr);
    *f.logF = Checked(l.logF);
    *f.ampm = Checked(l.ampm);
    *f.topMost = Checked(l.topMost);
    *f.actDlg = Checked(l.actDlg);
    *f.delRO = Checked(l.delRO);

    // The paths are read whole (the edits take one character more than a
    // field holds), so a path too long for the executives is refused, never
    // cut; a refused path is not stored.
    char dat[kPathSize + 2];
    char log[kPathSize + 2];
    ReadTrimmed(l.dat, dat, sizeof(dat));
    ReadTrimmed(l.log, log, sizeof(log));
    if (dat[0] == '\0')
        return Refuse(IDS_NO_SCHEDULE_FILE);
    if (!RefuseLongPath(l.dat, dat, kLongestScheduleFile) ||
        !RefuseLongPath(l.log, log, kLongestLogFile))
        return FALSE;
    CopyText(f.dat, kPathSize, dat);
    CopyText(f.log, kPathSize, log);
    // A log file the user emptied turns logging off; one that was never set
    // leaves the stored switch as it is.
    if (f.log[0] == '\0' && m_bLogWasSet)
        *f.logF = 0;

    // The first two characters, as the edit takes no more; a value out of
    // range is stored and then refused.
    char refresh[3] = "";
    ::GetDlgItemTextA(m_hWnd, l.refresh, refresh, sizeof(refresh));
    TrimSpaces(refresh);
    *f.refreshTime = std::atoi(refresh);
    if (*f.refreshTime < 1 || *f.refreshTime > 60)
        return Refuse(IDS_BAD_REFRESH_TIME);

    ReadTrimmed(l.wav, f.wav, kPathSize);
    f.mail->EmailLog = Checked(IDC_EMAIL_LOG);
    ReadTrimmed(l.emailAddr, f.mail->LogEmailAddr, kMailTextSize);
    if (l.evLog)
        f.mail->EvLog = Checked(l.evLog);
    if (f.mail->EmailLog && (f.mail->LogEmailAddr[0] == '\0' || f.mail->SMTPSvr[0] == '\0'))
        return Refuse(IDS_NO_MAIL_ACCOUNT);
    return CPropertyPage::OnApply();
}
