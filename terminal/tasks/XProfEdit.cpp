/*
 * Copies a profile from the public members into the controls when the dialog opens, and back again
 * on an accepted OK. OnOK works on local copies until its check has passed, so a refused OK or a
 * cancel leaves the members as the caller set them. A file can also reach the command edit through
 * the browse button or by being dropped on the dialog.
 */
#include "XProfEdit.h"

#include "FileChoosers.h"
#include "InsertTextAtCaret.h"
#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"
#include "TerminalDialogsRes.h"
#include "TextUtils.h"

#include <shellapi.h>

namespace {

// The order must match the type codes of m_nType, as the combo box index is used directly as the
// code; a sorted combo box would break this.
constexpr const char* kTypeNames[] = {"Application", "Document", "Message", "System Shut down"};
// With the terminating null this fills the 512-byte members exactly.
constexpr int kTextChars = 511;

}  // namespace

XProfEdit::XProfEdit(HWND parent) noexcept : CDialog(IDD_PROFILE_EDIT, parent) {}

XProfEdit::~XProfEdit() = default;

BOOL XProfEdit::OnInitDialog()
{
    m_edComment.SubclassDlgItem(IDC_PROFILE_COMMENT, m_hWnd);
    m_edCommand.SubclassDlgItem(IDC_PROFILE_COMMAND, m_hWnd);
    m_edTitle.SubclassDlgItem(IDC_PROFILE_TITLE, m_hWnd);
    m_cbType.SubclassDlgItem(IDC_PROFILE_TYPE, m_hWnd);

    SetWindowText(LoadTaskText(m_bEditMode ? IDS_EDIT_PROFILE : IDS_NEW_PROFILE).c_str());
    for (const char* name : kTypeNames)
        m_cbType.AddString(name);
    m_cbType.SetCurSel(m_nType);
    for (CEdit* edit : {&m_edTitle, &m_edCommand, &m_edComment})
        edit->LimitText(kTextChars);
    m_edTitle.SetWindowText(m_szTitle);
    m_edCommand.SetWindowText(m_szCommand);
    // Dropped files arrive at OnDropFiles only after the window is registered for them on the next
    // line.
    m_edComment.SetWindowText(m_szComment);
    ::DragAcceptFiles(m_hWnd, TRUE);
    return TRUE;
}

// Nothing is handed back unless the title and the command are both given.
void XProfEdit::OnOK()
{
    char command[kTextChars + 1] = "";
    char title[kTextChars + 1] = "";
    char comment[kTextChars + 1] = "";
    m_edCommand.GetWindowText(command, sizeof(command));
    m_edTitle.GetWindowText(title, sizeof(title));
    m_edComment.GetWindowText(comment, sizeof(comment));
    // Trimming comes before the check, so a title or command made only of spaces counts as empty.
    TrimSpaces(command);
    TrimSpaces(title);
    TrimSpaces(comment);
    if (command[0] == '\0' || title[0] == '\0') {
        // The dialog stays open with the user's text still in the controls.
        RefuseTaskInput(m_hWnd, IDS_PROFILE_INCOMPLETE);
        return;
    }
    CopyText(m_szCommand, sizeof(m_szCommand), command);
    CopyText(m_szTitle, sizeof(m_szTitle), title);
    CopyText(m_szComment, sizeof(m_szComment), comment);
    int type = m_cbType.GetCurSel();
    // With no selection GetCurSel gives -1, which is stored as 0, Application.
    m_nType = type >= 0 && type <= 3 ? type : 0;
    EndDialog(IDOK);
}

BOOL XProfEdit::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDC_PROFILE_BROWSE && HIWORD(wp) == BN_CLICKED) {
        OnBrowse();
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

// Programs come first in the filter while the type is Application.
void XProfEdit::OnBrowse()
{
    // Shift is read before the file dialog opens, because the key may be released by the time it
    // closes.
    bool insert = IsShiftHeld();
    std::string title = LoadTaskText(IDS_OPEN_TITLE);
    std::string filter =
        LoadTaskText(m_cbType.GetCurSel() == 0 ? IDS_PROGRAMS_FILTER : IDS_ALL_FILES_FILTER);
    char path[1300] = "";
    // A return of 0 means a file was chosen; otherwise the command edit is left alone.
    if (ChooseFile(title.c_str(), path, m_hWnd, filter.data(), nullptr, FALSE) == 0)
        PutPathIntoEdit(m_edCommand, path, insert);
}

void XProfEdit::OnDropFiles(HDROP drop)
{
    PutDroppedFileIntoEdit(m_hWnd, m_edCommand, drop);
}
