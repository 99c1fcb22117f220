/*
 * Edits the process settings of one task on members that the caller sets before the dialog and
 * reads after it. OnInitDialog attaches the control objects and fills them, and OnOK checks both
 * numbers and the fallback command before it writes the first member, so a refusal changes
 * nothing. With m_bAccountDisabled set, the account and priority members are neither shown for
 * editing nor written. Otherwise the account is unscrambled into the edits, scrambled again on OK,
 * and wiped from the edits when the window is destroyed.
 */
#include "CASetDlg.h"

#include "FileChoosers.h"
#include "HelpTopic.h"
#include "InsertTextAtCaret.h"
#include "MessageDialog.h"
#include "RuntimeEntryPoints.h"
#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"
#include "TerminalDialogsRes.h"
#include "TerminalCaptions.h"
#include "TextCodecs.h"
#include "TextUtils.h"
#include "XUsersBrowseDlg.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr COLORREF kLinkHoverColor = 0x0000FF;
constexpr COLORREF kLinkColor = 0xFF0000;
constexpr COLORREF kLinkVisitedColor = 0x800000;
constexpr int kMaxSeconds = 99999;
// The arrows stop at 32767, the end of a 16-bit up-down range; longer times, up to 99999 seconds,
// have to be typed.
constexpr int kSpinMax = 32767;
// One less than m_szOnFail's 512 bytes, for the terminating null; kAccountChars stands in the same
// relation to the 128-byte account fields.
constexpr int kFallbackChars = 511;
constexpr int kAccountChars = 127;

// The priority classes of the combo's items, top to bottom.
constexpr int kPriorityClasses[] = {REALTIME_PRIORITY_CLASS, HIGH_PRIORITY_CLASS,
                                    NORMAL_PRIORITY_CLASS, IDLE_PRIORITY_CLASS};
// Same order as kPriorityClasses: a combo index is used directly as an index into that table, so a
// change to one needs the same change in the other.
constexpr const char* kPriorityNames[] = {"Realtime", "High", "Normal", "Low"};
// The index of NORMAL_PRIORITY_CLASS in the table above.
constexpr int kNormalItem = 2;

// A buffer that holds an account's plain text for a moment and wipes it when
// it goes.
struct PlainText {
    char text[kAccountChars + 1] = {};
    ~PlainText() { ::SecureZeroMemory(text, sizeof(text)); }
};

}  // namespace

CASetDlg::CASetDlg(HWND parent) noexcept : CDialog(IDD_ADVANCED_PROCESS, parent) {}

CASetDlg::~CASetDlg() = default;

// HIGH_PRIORITY_CLASS gives item 1. A class outside the table gives item 2, and OK then stores the
// normal class in its place.
int CASetDlg::PriorityItem(int priorityClass) noexcept
{
    for (int item = 0; item < 4; ++item) {
        if (kPriorityClasses[item] == priorityClass)
            return item;
    }
    return kNormalItem;
}

// A combo without a selection reports -1, which the range test turns into the normal class.
int CASetDlg::PriorityClass(int item) noexcept
{
    return item >= 0 && item < 4 ? kPriorityClasses[item] : NORMAL_PRIORITY_CLASS;
}

// A number typed with a blank between the thousands, as the refusal writes
// 99 999, reads as 99999.
bool CASetDlg::ParseSeconds(const char* text, int* seconds) noexcept
{
    char digits[16] = "";
    size_t used = 0;
    // Blanks are skipped wherever they stand, and the bound keeps one place for the terminating
    // null. "99 999" becomes "99999" and passes; "100 000" becomes 100000 and is refused.
    for (const char* c = text; *c && used + 1 < sizeof(digits); ++c) {
        if (*c != ' ')
            digits[used++] = *c;
    }
    digits[used] = '\0';
    long value = std::strtol(digits, nullptr, 10);
    // On a refusal *seconds keeps its old value.
    if (value < 0 || value > kMaxSeconds)
        return false;
    *seconds = (int)value;
    return true;
}

BOOL CASetDlg::OnInitDialog()
{
    // The controls are attached first, because the calls below go through these member objects.
    m_cbPriority.SubclassDlgItem(IDC_ASET_PRIORITY, m_hWnd);
    m_lnkHelpProcess.SubclassDlgItem(IDC_ASET_HELP_PROCESS, m_hWnd);
    m_lnkHelpAccount.SubclassDlgItem(IDC_ASET_HELP_ACCOUNT, m_hWnd);
    m_edDomain.SubclassDlgItem(IDC_ASET_DOMAIN, m_hWnd);
    m_edPassword.SubclassDlgItem(IDC_ASET_PASSWORD, m_hWnd);
    m_edUser.SubclassDlgItem(IDC_ASET_USER, m_hWnd);
    m_spQuit.SubclassDlgItem(IDC_ASET_QUIT_SPIN, m_hWnd);
    m_spKill.SubclassDlgItem(IDC_ASET_KILL_SPIN, m_hWnd);
    m_edOnFail.SubclassDlgItem(IDC_ASET_ONFAIL, m_hWnd);
    m_edQuit.SubclassDlgItem(IDC_ASET_QUIT, m_hWnd);
    m_edKill.SubclassDlgItem(IDC_ASET_KILL, m_hWnd);

    std::string tip = LoadTaskText(IDS_READ_HELP);
    for (XCommLinkCtrl* link : {&m_lnkHelpProcess, &m_lnkHelpAccount}) {
        link->SetHoverColor(kLinkHoverColor);
        link->SetLinkColor(kLinkColor);
        link->SetVisitedColor(kLinkVisitedColor);
        link->SetToolTipText(tip.c_str());
    }

    // The FORCE_ON flags switch suggesting and appending on whatever the user's system-wide
    // setting says.
    BoundSHAutoComplete(m_edOnFail, SHACF_AUTOSUGGEST_FORCE_ON | SHACF_AUTOAPPEND_FORCE_ON);

    // Six characters hold the largest value with its blank, "99 999".
    m_edKill.LimitText(6);
    m_edQuit.LimitText(6);
    m_edOnFail.LimitText(kFallbackChars);
    m_spKill.SetRange(0, kSpinMax);
    m_spQuit.SetRange(0, kSpinMax);

    char number[16];
    wsprintfA(number, "%u", (unsigned)m_nKill);
    m_edKill.SetWindowText(number);
    wsprintfA(number, "%u", (unsigned)m_nShutDown);
    m_edQuit.SetWindowText(number);
    m_edOnFail.SetWindowText(m_szOnFail);

    for (CEdit* edit : {&m_edUser, &m_edDomain, &m_edPassword})
        edit->LimitText(kAccountChars);
    if (m_bAccountDisabled) {
        for (CWnd* control : {static_cast<CWnd*>(&m_edQuit), static_cast<CWnd*>(&m_spQuit),
                              static_cast<CWnd*>(&m_edUser), static_cast<CWnd*>(&m_edDomain),
                              static_cast<CWnd*>(&m_edPassword),
                              static_cast<CWnd*>(&m_cbPriority)})
            control->EnableWindow(FALSE);
        ::EnableWindow(GetDlgItem(IDC_ASET_BROWSE_USER), FALSE);
    } else {
        // One buffer serves all three fields in turn and is wiped when this block ends.
        PlainText plain;
        UnscrambleString(m_szUser, plain.text, sizeof(plain.text));
        m_edUser.SetWindowText(plain.text);
        UnscrambleString(m_szDomain, plain.text, sizeof(plain.text));
        m_edDomain.SetWindowText(plain.text);
        UnscrambleString(m_szPassword, plain.text, sizeof(plain.text));
        m_edPassword.SetWindowText(plain.text);
    }
    m_edPassword.SendMessage(EM_SETPASSWORDCHAR, '*');

    for (const char* name : kPriorityNames)
        m_cbPriority.AddString(name);
    // The names must be in the combo by now, as an empty list accepts no selection.
    m_cbPriority.SetCurSel(PriorityItem(m_nPriority));

    ::DragAcceptFiles(m_hWnd, TRUE);
    return TRUE;
}

// Nothing is stored unless every check passes; the missing user is only a
// warning, and the dialog closes after it.
void CASetDlg::OnOK()
{
    char text[16] = "";
    int kill = 0;
    // Seven is the edit's limit of six characters plus the terminating null.
    m_edKill.GetWindowText(text, 7);
    if (!ParseSeconds(TrimSpaces(text), &kill)) {
        RefuseTaskInput(m_hWnd, IDS_INVALID_SECONDS);
        return;
    }
    int quit = 0;
    m_edQuit.GetWindowText(text, 7);
    if (!ParseSeconds(TrimSpaces(text), &quit)) {
        RefuseTaskInput(m_hWnd, IDS_INVALID_SECONDS);
        return;
    }

    char onFail[kFallbackChars + 1] = "";
    m_edOnFail.GetWindowText(onFail, sizeof(onFail));
    TrimSpaces(onFail);
    size_t length = std::strlen(onFail);
    // A command that already has a double quote anywhere is left as typed, so pressing OK again on
    // a wrapped command adds no second pair.
    bool quote = m_AutoQuote == 1 && length > 0 && std::strchr(onFail, '"') == nullptr;
    // The record's field holds 511 characters: a command that its quotes
    // would push past that is refused, never cut.
    if (quote && length + 2 > (size_t)kFallbackChars) {
        // A command of 509 characters becomes 511 with its quotes and fits; one of 510 would need
        // 512.
        RefuseTaskInput(m_hWnd, IDS_ONFAIL_TOO_LONG);
        return;
    }

    // All checks that can refuse are done, so the members may be written from here on.
    m_nKill = kill;
    m_nShutDown = quit;
    if (quote)
        CopyText(m_szOnFail, sizeof(m_szOnFail), (std::string("\"") + onFail + "\"").c_str());
    else
        CopyText(m_szOnFail, sizeof(m_szOnFail), onFail);

    bool missingUser = false;
    if (!m_bAccountDisabled) {
        // These buffers are wiped at the end of the block, before the warning below opens and
        // waits for the user.
        PlainText user, domain, password;
        m_edUser.GetWindowText(user.text, sizeof(user.text));
        m_edDomain.GetWindowText(domain.text, sizeof(domain.text));
        m_edPassword.GetWindowText(password.text, sizeof(password.text));
        // A password is kept exactly as typed; the names lose outer blanks.
        TrimSpaces(user.text);
        TrimSpaces(domain.text);
        for (auto [plain, field] : {std::pair{&user, m_szUser}, std::pair{&domain, m_szDomain},
                                    std::pair{&password, m_szPassword}}) {
            // Clearing the whole field first leaves no tail of a longer earlier value. In this
            // loop field is a plain pointer, so its own sizeof would be the pointer's;
            // sizeof(m_szUser) is right for all three only while they have the same size.
            std::memset(field, 0, sizeof(m_szUser));
            ScrambleString(plain->text, field, sizeof(m_szUser));
        }
        // Worked out here because the plain text is gone after the block. A domain or password
        // without a user sets it; three empty fields mean that no account was given and pass
        // without a warning. A password of blanks counts as given, since it is not trimmed.
        missingUser = user.text[0] == '\0' && (domain.text[0] != '\0' || password.text[0] != '\0');
        m_nPriority = PriorityClass(m_cbPriority.GetCurSel());
    }
    if (missingUser) {
        ::MessageBeep(0xFFFFFFFF);
        ShowMessageDialog(m_hWnd, LoadTaskText(IDS_NO_USER_ACCOUNT).c_str(),
                          GetTerminalCaptions().warning, MB_OK | MB_ICONWARNING | MBX_NOSOUND);
    }
    EndDialog(IDOK);
}

BOOL CASetDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    // Only a click is handled here; other notifications from these controls go on to the base
    // class.
    UINT code = HIWORD(wp);
    switch (LOWORD(wp)) {
    case IDC_ASET_BROWSE_ONFAIL:
        if (code == BN_CLICKED) {
            OnBrowseOnError();
            return TRUE;
        }
        break;
    case IDC_ASET_BROWSE_USER:
        if (code == BN_CLICKED) {
            OnBrowseUser();
            return TRUE;
        }
        break;
    case IDC_ASET_HELP_PROCESS:
        if (code == STN_CLICKED) {
            OnHelpProcess();
            return TRUE;
        }
        break;
    case IDC_ASET_HELP_ACCOUNT:
        if (code == STN_CLICKED) {
            OnHelpAccount();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDialog::OnCommand(wp, lp);
}

void CASetDlg::OnBrowseOnError()
{
    // Shift is read before the file dialog opens, since the user may have let go of it by the time
    // a file is chosen.
    bool insert = IsShiftHeld();
    std::string title = LoadTaskText(IDS_OPEN_TITLE);
    std::string filter = LoadTaskText(IDS_PROGRAMS_FILTER);
    char path[1300] = "";
    // A result of 0 means that a path was chosen; otherwise the edit keeps its text.
    if (ChooseFile(title.c_str(), path, m_hWnd, filter.data(), nullptr, FALSE) == 0)
        PutPathIntoEdit(m_edOnFail, path, insert);
}

// The dialog window itself accepts the drop, as set at the end of OnInitDialog, and the fallback
// command's edit is the target passed on.
void CASetDlg::OnDropFiles(HDROP drop)
{
    PutDroppedFileIntoEdit(m_hWnd, m_edOnFail, drop);
}

// The user browser has no owner window, as the account's Browse button
// opens it.
void CASetDlg::OnBrowseUser()
{
    XUsersBrowseDlg browser(nullptr);
    browser.m_bOneTouch = m_bOneTouch;
    // The chosen name goes into the edit only; m_szUser changes when OK is pressed.
    if (browser.DoModal() == IDOK)
        m_edUser.SetWindowText(browser.m_strResult.c_str());
}

void CASetDlg::OnHelpProcess()
{
    // The two help formats number their topics differently, so the flag selects the topic together
    // with the viewer.
    OpenHelpTopic(m_hWnd, m_bHtmlHelp, m_bHtmlHelp ? kHelpApplication : 9);
}

void CASetDlg::OnHelpAccount()
{
    OpenHelpTopic(m_hWnd, m_bHtmlHelp, m_bHtmlHelp ? kHelpSecurity : 14);
}

// The account's plain text leaves no copy in the edit controls.
void CASetDlg::OnDestroy()
{
    // OnOK has already read the edits by the time the window goes, so emptying them loses no
    // input. It has to happen before the base class call, while the controls still exist.
    for (CEdit* edit : {&m_edUser, &m_edDomain, &m_edPassword}) {
        if (edit->IsWindow())
            edit->SetWindowText("");
    }
    CDialog::OnDestroy();
}

void CASetDlg::Refuse(unsigned textId)
{
    RefuseTaskInput(m_hWnd, textId);
}
