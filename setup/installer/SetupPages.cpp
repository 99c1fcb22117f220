/*
 * Runs the three wizard pages around one shared InstallParams record. Page one checks the target
 * folder and stores its full form, page two stores the choices and runs the installation from its
 * Next button, and page three starts the installed programs on Finish. A Next handler returns 0 to
 * move on and -1 to stay on the page. The record and the sheet pointer have to be set before the
 * pages appear: without the record, page two never moves on.
 */
#include "SetupPages.h"

#include "CWizard97.h"
#include "FileChoosers.h"
#include "InstallRes.h"
#include "InstallSeams.h"
#include "InstallSteps.h"
#include "MessageDialog.h"
#include "ModuleInstance.h"
#include "Privileges.h"
#include "SetupRes.h"
#include "TargetFolder.h"
#include "TextUtils.h"
#include "ThemedListEdge.h"

#include <string>

namespace {

constexpr int kOldestCommonControls = 472;  // 4.72
const char kUninstallKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zub Scheduler";

// An id that cannot be loaded gives an empty string, and a text longer than 1023 characters is cut
// to fit the buffer.
std::string LoadText(UINT id)
{
    char text[1024] = "";
    int length = ::LoadStringA(GetModuleInstance(), id, text, sizeof(text));
    return std::string(text, length > 0 ? (size_t)length : 0);
}

void SimpleBeep()
{
    ::MessageBeep(0xFFFFFFFF);
}

int ShowBox(HWND owner, UINT textId, UINT captionId, UINT type)
{
    // The temporary strings live until the whole call ends, so their c_str() pointers stay valid
    // while the box is open.
    return CurrentInstallSeams().messageBox(owner, LoadText(textId).c_str(),
                                            LoadText(captionId).c_str(), type);
}

// The message dialog with Continue and Abort; TRUE for Continue.
BOOL ContinueOrAbort(HWND owner, UINT textId)
{
    SimpleBeep();
    int answer = CurrentInstallSeams().messageDialog(owner, LoadText(textId).c_str(),
                                                     LoadText(IDS_INSTALL_WARNING).c_str(),
                                                     MB_ICONEXCLAMATION | MBX_CONTINUEABORT);
    // The answer can carry other bits beside the button, hence the mask. -1 has all bits set and
    // would pass through the mask as a button value, so it is ruled out first and counts as not
    // continuing.
    return answer != -1 && (answer & MBX_BUTTON_MASK) == IDMBX_CONTINUE;
}

bool IsChecked(HWND page, int id)
{
    return ::IsDlgButtonChecked(page, id) == BST_CHECKED;
}

bool IsRowChecked(const CListCtrl& list, int row)
{
    // The list keeps the check box as a state image number in bits 12 to 15: 1 is unchecked, 2 is
    // checked. A checked row gives 0x2000, and 0x2000 >> 12 is 2.
    return ((list.GetItemState(row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void CheckRow(const CListCtrl& list, int row, bool checked)
{
    // The mask limits the change to the check box, leaving selection and focus alone. A real
    // change makes the list send LVN_ITEMCHANGED, which reaches CWiz1::OnComponentChanged.
    list.SetItemState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// The name and the description are string ids, loaded when needed; the size is shown as it stands.
struct Component {
    UINT name;
    const char* size;
    UINT description;
};
// The order must match kComponentUser, kComponentSystem and kComponentShell, since rows are read
// back by those numbers.
const Component kComponents[] = {
    {IDS_SETUP_ROW_USER, "1.6Mb", IDS_SETUP_DESC_USER},
    {IDS_SETUP_ROW_SYSTEM, "0.2Mb", IDS_SETUP_DESC_SYSTEM},
    {IDS_SETUP_ROW_SHELL, "0.1Mb", IDS_SETUP_DESC_SHELL},
};

}  // namespace

BOOL ConfirmQuitSetup(HWND owner)
{
    SimpleBeep();
    return ShowBox(owner, IDS_SETUP_QUIT, IDS_INSTALL_WARNING, MB_ICONWARNING | MB_YESNO) == IDYES;
}

BOOL ContinueWithOldCommonControls(HWND owner)
{
    return ContinueOrAbort(owner, IDS_SETUP_OLD_COMCTL);
}

// ---------------------------------------------------------------- all pages

CSetupPage::CSetupPage(UINT templateId, UINT captionId, UINT headerTitleId,
                       UINT headerSubTitleId, DWORD wizardButtons, bool askBeforeQuit) noexcept
    : CPropertyPageEx(templateId, captionId, headerTitleId, headerSubTitleId),
      m_wizardButtons(wizardButtons), m_bAskBeforeQuit(askBeforeQuit)
{
}

BOOL CSetupPage::OnSetActive()
{
    // The buttons belong to the sheet and are shared by its pages, so each page sets its own
    // whenever it becomes active.
    if (m_pSheet)
        m_pSheet->SetWizardButtons(m_wizardButtons);
    return TRUE;
}

BOOL CSetupPage::OnQueryCancel()
{
    // TRUE lets the wizard close, so answering No keeps it open.
    return m_bAskBeforeQuit ? ConfirmQuitSetup(m_hWnd) : CPropertyPageEx::OnQueryCancel();
}

// ---------------------------------------------------------------- page 1

CWiz0::CWiz0() noexcept
    : CSetupPage(IDD_SETUP_WIZ0, IDS_SETUP_CAPTION0, IDS_SETUP_HEADER0, IDS_SETUP_SUBHEADER0,
                 PSWIZB_NEXT, true)
{
}

// The links get their targets; the Uninstall key of an earlier installation
// is only looked at (opened for reading, so a cancelled installation leaves
// no empty key behind); the edit proposes the default folder.
BOOL CWiz0::OnInitDialog()
{
    ::SendDlgItemMessageA(m_hWnd, IDC_SETUP_FOLDER, EM_LIMITTEXT, MAX_PATH, 0);
    struct Link {
        CSetupLink& link;
        int id;
        const char* url;
        const char* tip;
    };
    const Link links[] = {
        {m_site, IDC_SETUP_LINK_SITE, "http://www.norvanesoft.example/zub/",
         "The Zub Scheduler's web site"},
        {m_home, IDC_SETUP_LINK_HOME, "http://www.norvanesoft.example/", "NorvaneSoft's home page"},
        {m_mail, IDC_SETUP_LINK_MAIL, "mailto:support@norvanesoft.example",
         "Write to support@norvanesoft.example"},
    };
    for (const Link& l : links) {
        // Attaching comes first: from here on the control's messages go through the CSetupLink
        // object.
        l.link.SubclassDlgItem(l.id, m_hWnd);
        l.link.SetURL(l.url);
        l.link.SetToolTipText(l.tip);
        // As a COLORREF, 0x800000 is blue 128 with no green or red: navy.
        l.link.SetVisitedColor(0x800000);
    }
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) == ERROR_SUCCESS)
        ::RegCloseKey(key);
    // The default folder comes from the record, which therefore has to hold it before this dialog
    // is initialised.
    if (m_pParams)
        ::SetDlgItemTextA(m_hWnd, IDC_SETUP_FOLDER, m_pParams->targetFolder);
    return TRUE;
}

BOOL CWiz0::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDC_SETUP_BROWSE && HIWORD(wp) == BN_CLICKED) {
        OnBrowse();
        return TRUE;
    }
    return CSetupPage::OnCommand(wp, lp);
}

void CWiz0::OnBrowse()
{
    char folder[MAX_PATH + 1] = "";
    // Only a result of 0 replaces the edit's text; otherwise what the user typed stays.
    if (ChooseFolder(LoadText(IDS_SETUP_CHOOSE_FOLDER).c_str(), folder, m_hWnd) == 0)
        ::SetDlgItemTextA(m_hWnd, IDC_SETUP_FOLDER, folder);
}

// The folder, blanks trimmed; an empty one is refused, and so is one that
// is not a full path, a root, the installer's own folder or too long for the
// installed files' paths. The record gets the folder's full form.
LRESULT CWiz0::OnWizardNext()
{
    // The edit is limited to MAX_PATH (260) characters, so with the closing zero at most 261 of
    // these 262 bytes are used.
    char folder[MAX_PATH + 2] = "";
    ::GetDlgItemTextA(m_hWnd, IDC_SETUP_FOLDER, folder, sizeof(folder));
    TrimSpaces(folder);
    // Tested after trimming, so an entry of blanks alone is refused as well.
    if (folder[0] == '\0') {
        SimpleBeep();
        ShowBox(m_hWnd, IDS_SETUP_NO_FOLDER, IDS_INSTALL_ERROR, MB_ICONERROR);
        return -1;
    }
    std::string normalized;
    UINT refusal = 0;
    // Every refusal sets a text id, so refusal still being 0 below means the folder was accepted.
    switch (CheckTargetFolder(folder, InstallSourceFolder(), &normalized)) {
    case TargetFolderCheck::Accepted:
        break;
    case TargetFolderCheck::NotFullPath:
        refusal = IDS_SETUP_FOLDER_NOT_FULL;
        break;
    case TargetFolderCheck::Root:
        refusal = IDS_SETUP_FOLDER_ROOT;
        break;
    case TargetFolderCheck::SourceFolder:
        refusal = IDS_SETUP_FOLDER_SOURCE;
        break;
    case TargetFolderCheck::TooLong:
        refusal = IDS_SETUP_FOLDER_TOO_LONG;
        break;
    }
    if (refusal != 0) {
        SimpleBeep();
        // The folder as typed and the length limit are passed for every refusal, whichever text
        // was chosen.
        std::string text = FormatText(LoadText(refusal).c_str(), folder, LongestTargetFolder());
        CurrentInstallSeams().messageBox(m_hWnd, text.c_str(),
                                         LoadText(IDS_INSTALL_ERROR).c_str(), MB_ICONERROR);
        return -1;
    }
    // Reached only for an accepted folder, so a refused entry leaves the record's earlier folder
    // in place. The copy holds at most 259 characters and the closing zero.
    if (m_pParams)
        lstrcpynA(m_pParams->targetFolder, normalized.c_str(), MAX_PATH);
    return 0;
}

// ---------------------------------------------------------------- page 2

CWiz1::CWiz1() noexcept
    : CSetupPage(IDD_SETUP_WIZ1, IDS_SETUP_CAPTION1, IDS_SETUP_HEADER1, 0,
                 PSWIZB_BACK | PSWIZB_NEXT, true)
{
}

BOOL CWiz1::OnInitDialog()
{
    m_components.SubclassDlgItem(IDC_SETUP_COMPONENTS, m_hWnd);
    // The current extended styles are read first so that adding the new ones does not drop any
    // already set.
    DWORD style = (DWORD)m_components.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE);
    m_components.SetExtendedStyle(style | LVS_EX_CHECKBOXES | LVS_EX_ONECLICKACTIVATE |
                                  LVS_EX_TRACKSELECT | LVS_EX_UNDERLINEHOT);

    RECT client;
    // The two columns together stay 3 pixels narrower than the list: a client width of 300 gives
    // 255 + 42 = 297, so no horizontal scroll bar is needed.
    m_components.GetClientRect(&client);
    m_components.InsertColumn(0, LoadText(IDS_SETUP_COLUMN_COMPONENTS).c_str(), LVCFMT_LEFT,
                              client.right - client.left - 45);
    m_components.InsertColumn(1, LoadText(IDS_SETUP_COLUMN_SIZE).c_str(), LVCFMT_LEFT, 42);

    // A header drawn by a visual style keeps it, and the list gets the
    // themed sunken edge; otherwise the header is repainted flat.
    if (ListsAreThemed(m_hWnd)) {
        UseThemedListEdge(m_components);
    } else if (HWND header = m_components.GetHeaderCtrl()) {
        m_header.SubclassWindow(header);
        m_header.ModifyStyle(0, HDS_HOTTRACK);
    }

    // The system component starts checked only for an administrator; the other two start checked
    // for everyone.
    const bool admin = IsUserAdmin() != 0;
    for (int row = 0; row < (int)(sizeof(kComponents) / sizeof(kComponents[0])); ++row) {
        m_components.InsertItem(row, LoadText(kComponents[row].name).c_str());
        m_components.SetItemText(row, 1, kComponents[row].size);
        // Set before the check box, because checking the row sends a notification whose handler
        // looks up this description id. The prompt written at the end of this method replaces
        // whatever description that leaves.
        m_components.SetItemData(row, kComponents[row].description);
        CheckRow(m_components, row, row != kComponentSystem || admin);
    }
    ::CheckDlgButton(m_hWnd, IDC_SETUP_DESKTOP_ICON, BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SETUP_START_MENU, BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SETUP_CONTEXT_MENU, BST_CHECKED);

    // The entries' order matters: index 0 is the 95/98/ME family and index 1 the NT family, so
    // m_bNTDetected serves directly as the selection. The octal \256 is the registered sign in the
    // Western Windows code page.
    HWND families = GetDlgItem(IDC_SETUP_OS_FAMILY);
    ::SendMessageA(families, CB_ADDSTRING, 0, (LPARAM) "MS Windows\256 95/98/ME");
    ::SendMessageA(families, CB_ADDSTRING, 0, (LPARAM) "MS Windows\256 NT4/2000/XP");
    m_bNTDetected = IsWindowsNT() ? 1 : 0;
    if (m_pParams)
        m_pParams->osFamily = (BYTE)m_bNTDetected;
    ::SendMessageA(families, CB_SETCURSEL, (WPARAM)m_bNTDetected, 0);

    ::SetDlgItemTextA(m_hWnd, IDC_SETUP_DESCRIPTION, LoadText(IDS_SETUP_SELECT).c_str());
    return TRUE;
}

BOOL CWiz1::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr && hdr->idFrom == IDC_SETUP_COMPONENTS && hdr->code == LVN_ITEMCHANGED) {
        OnComponentChanged(reinterpret_cast<NMLISTVIEW*>(lp));
        *result = 0;
        return TRUE;
    }
    return CSetupPage::OnNotify(wp, lp, result);
}

// The user component cannot be left out; the description follows the row
// that changed.
void CWiz1::OnComponentChanged(const NMLISTVIEW* change)
{
    // Checking the row again sends a nested notification, but by then the row is checked, so the
    // nesting ends there. The outer call then writes its description last.
    if (m_components.GetItemCount() > kComponentUser && !IsRowChecked(m_components, kComponentUser))
        CheckRow(m_components, kComponentUser, true);
    std::string text;
    // A null change or an item index of -1 names no single row, and the description is cleared.
    if (change && change->iItem >= 0)
        text = LoadText((UINT)m_components.GetItemData(change->iItem));
    ::SetDlgItemTextA(m_hWnd, IDC_SETUP_DESCRIPTION, text.c_str());
}

// The choices go into the record; after the warnings the installation runs,
// and the wizard moves on only when it succeeded.
LRESULT CWiz1::OnWizardNext()
{
    if (!m_pParams)
        return -1;
    InstallParams& params = *m_pParams;
    int family = (int)::SendDlgItemMessageA(m_hWnd, IDC_SETUP_OS_FAMILY, CB_GETCURSEL, 0, 0);
    // Any selection other than the 9x entry, including CB_ERR when nothing is selected, is
    // recorded as NT.
    params.osFamily = (BYTE)(family == kOsFamilyWindows9x ? kOsFamilyWindows9x : kOsFamilyWindowsNT);
    // The user component has no flag here because OnComponentChanged does not let it stay
    // unchecked.
    params.systemScheduler = IsRowChecked(m_components, kComponentSystem) ? 1 : 0;
    params.sharedShellExtension = IsRowChecked(m_components, kComponentShell) ? 1 : 0;
    params.desktopIcon = IsChecked(m_hWnd, IDC_SETUP_DESKTOP_ICON) ? 1 : 0;
    params.startMenuIcons = IsChecked(m_hWnd, IDC_SETUP_START_MENU) ? 1 : 0;
    params.contextMenuItem = IsChecked(m_hWnd, IDC_SETUP_CONTEXT_MENU) ? 1 : 0;
    params.owner = m_hWnd;

    const bool admin = m_bNTDetected && IsUserAdmin() != 0;
    // The question is asked only below 472: version 471 brings it up, 472 does not. Abort returns
    // to the page before anything is installed.
    if (GetComctl32Version() < kOldestCommonControls && !ContinueWithOldCommonControls(m_hWnd))
        return -1;
    // The warning needs all four: the NT family chosen, the system scheduler checked, NT really
    // running and a user who is not an administrator. Continue goes on with the system scheduler
    // still requested.
    if (params.osFamily == kOsFamilyWindowsNT && params.systemScheduler && m_bNTDetected &&
        !admin && !ContinueOrAbort(m_hWnd, IDS_SETUP_NEEDS_ADMIN))
        return -1;
    // Any result but kInstallDone keeps the user on this page, where the choices can be changed;
    // the next click reads them all again.
    return InstallProduct(params) == kInstallDone ? 0 : -1;
}

// ---------------------------------------------------------------- page 3

// The installation has run: Cancel closes the wizard without asking.
CWiz2::CWiz2() noexcept
    : CSetupPage(IDD_SETUP_WIZ2, IDS_SETUP_CAPTION2, IDS_SETUP_HEADER2, 0,
                 PSWIZB_BACK | PSWIZB_FINISH, false)
{
}

BOOL CWiz2::OnWizardFinish()
{
    // The result is dropped on purpose: the wizard closes even when a program does not start.
    if (m_pParams)
        (void)StartInstalledPrograms(*m_pParams);
    return TRUE;
}
