#include "NUSRDlg.h"

#include "DialogSettings.h"
#include "DroppedFile.h"
#include "FileChoosers.h"
#include "MessageDialog.h"
#include "TerminalCaptions.h"
#include "TerminalDialogsRes.h"
#include "TerminalText.h"
#include "TextUtils.h"

#include <cstring>
#include <string>

CNUSRDlg::CNUSRDlg(HWND parent) noexcept : CDialog(IDD_NEWUSER, parent) {}

BOOL CNUSRDlg::OnInitDialog()
{
    ::SetDlgItemTextA(m_hWnd, IDC_NEWUSER_FILE, m_szPath);
    char user[300] = "";
    DWORD size = sizeof(user);
    if (::GetUserNameA(user, &size))
        ::SetDlgItemTextA(m_hWnd, IDC_NEWUSER_USER, TrimSpaces(user));
    ::DragAcceptFiles(m_hWnd, TRUE);
    ::MessageBeep(0xFFFFFFFF);
    // The caret starts in the schedule file, the field to confirm or change.
    ::SetFocus(GetDlgItem(IDC_NEWUSER_FILE));
    return FALSE;
}

BOOL CNUSRDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDC_NEWUSER_BROWSE && HIWORD(wp) == BN_CLICKED) {
        OnBrowse();
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

void CNUSRDlg::OnBrowse()
{
    std::string title = LoadTerminalText(IDS_OPEN_TITLE);
    std::string filter = LoadTerminalText(IDS_SCHEDULE_FILTER);
    char path[kPathSize] = "";
    if (ChooseFile(title.c_str(), path, m_hWnd, filter.data(), "zsf", FALSE) == 0)
        ::SetDlgItemTextA(m_hWnd, IDC_NEWUSER_FILE, path);
}

void CNUSRDlg::OnDropFiles(HDROP drop)
{
    TakeDroppedFile(drop, GetDlgItem(IDC_NEWUSER_FILE), m_hWnd);
}

// An empty path is refused and the dialog stays; so is a path longer than
// the executives read back (nothing is stored, the proposed path stays the
// dialog's result). A path that cannot be stored is still used for this run,
// and the user is told that the next start will ask again.
void CNUSRDlg::OnOK()
{
    char path[kPathSize] = "";
    ::GetDlgItemTextA(m_hWnd, IDC_NEWUSER_FILE, path, sizeof(path));
    TrimSpaces(path);
    const TerminalCaptions& captions = GetTerminalCaptions();
    const std::string refusal = StoredPathRefusal(std::strlen(path), kLongestScheduleFile);
    if (!refusal.empty()) {
        ShowMessageDialog(m_hWnd, refusal.c_str(), captions.error, MB_OK | MB_ICONERROR);
        ::SetFocus(GetDlgItem(IDC_NEWUSER_FILE));
        return;
    }
    CopyText(m_szPath, sizeof(m_szPath), path);
    if (m_szPath[0] == '\0') {
        ShowMessageDialog(m_hWnd, LoadTerminalText(IDS_NO_SCHEDULE_FILE).c_str(), captions.error,
                          MB_OK | MB_ICONERROR);
        return;
    }
    LONG rc = WriteUserScheduleFile(m_szPath);
    if (rc != ERROR_SUCCESS) {
        char error[512] = "";
        FormatErrorText(error, sizeof(error), (DWORD)rc);
        std::string text = LoadTerminalText(IDS_DAT_NOT_STORED) + error;
        ShowMessageDialog(m_hWnd, text.c_str(), captions.error, MB_OK | MB_ICONERROR);
    }
    EndDialog(IDOK);
}
