/*
 * Loads the profiles into a list when the dialog opens and copies the chosen one into the public
 * members on OK. Row numbers and profile indexes are the same, so OnOK can pass a list row
 * straight to the profile store. Mouse clicks and the Enter key on the list are routed to OnOK,
 * which therefore does its own checks and returns with the dialog still open when there is nothing
 * to choose.
 */
#include "XProfilesDlg.h"

#include "MessageDialog.h"
#include "TaskDialogLists.h"
#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"
#include "TerminalCaptions.h"
#include "TextUtils.h"

#include <cstdio>

namespace {

constexpr int kImageSize = 17;
constexpr COLORREF kImageMask = RGB(0, 255, 0);
constexpr int kNameColumnWidth = 190;

// Falls back to 24 bits when no device context can be had, which selects the full-colour bitmap.
int DesktopBitsPerPixel()
{
    int bits = 24;
    HWND desktop = ::GetDesktopWindow();
    if (HDC dc = ::GetDC(desktop)) {
        bits = ::GetDeviceCaps(dc, BITSPIXEL);
        ::ReleaseDC(desktop, dc);
    }
    return bits;
}

}  // namespace

// The images: one per task type, in the type codes' order.
void CreateProfileImages(CImageList& images)
{
    UINT bitmapId = DesktopBitsPerPixel() < 16 ? IDB_PROFILES_LOW : IDB_PROFILES;
    LoadPickerImages(images, bitmapId, kImageSize, kImageMask, 4);
}

XProfilesDlg::XProfilesDlg(HWND parent) noexcept : CDialog(IDD_PROFILES, parent) {}

BOOL XProfilesDlg::OnInitDialog()
{
    m_lstProfiles.SubclassDlgItem(IDC_PROFILE_LIST, m_hWnd);
    (void)PreparePickerList(m_hWnd, m_lstProfiles, m_bOneTouch != 0);

    CreateProfileImages(m_images);
    m_lstProfiles.SetImageList(m_images, LVSIL_SMALL);
    m_lstProfiles.InsertColumn(0, LoadTaskText(IDS_PROFILE_NAME_COLUMN).c_str(), LVCFMT_LEFT,
                               kNameColumnWidth);

    // A failed load is reported over the dialog, which then stays open with OK disabled.
    int rc = m_profiles.Load();
    if (rc != 0) {
        ::EnableWindow(GetDlgItem(IDOK), FALSE);
        char error[512] = "";
        FormatErrorText(error, sizeof(error), (DWORD)rc);
        std::string text = FormatText(LoadTaskText(IDS_PROFILES_LOAD_ERROR).c_str(), error);
        RefuseTaskInput(m_hWnd, text.c_str());
    } else {
        for (int index = 0; index < m_profiles.GetCount(); ++index) {
            char title[512] = "";
            char command[512] = "";
            char comment[512] = "";
            int type = 0;
            m_profiles.GetTitle(index, title);
            m_profiles.GetProfile(index, command, &type, comment);
            // The type code serves as the image index, and the row must equal the profile index
            // for OnOK to find the right profile.
            m_lstProfiles.InsertItem(index, TrimSpaces(title), type);
        }
    }
    // This also covers a load that succeeds but yields no profiles.
    if (m_profiles.GetCount() == 0)
        ::EnableWindow(GetDlgItem(IDOK), FALSE);
    return TRUE;
}

void XProfilesDlg::OnOK()
{
    // A double-click or Enter in the list gets here even while the OK button is disabled.
    if (m_profiles.GetCount() == 0)
        return;
    m_szCommand[0] = '\0';
    int item = m_lstProfiles.GetNextItem(-1, LVNI_SELECTED);
    // Without a selected row the focused one is taken, for example after a click on empty space
    // has cleared the selection.
    if (item < 0)
        item = m_lstProfiles.GetNextItem(-1, LVNI_FOCUSED);
    if (item < 0)
        return;
    // A profile that cannot be read keeps the dialog open.
    if (m_profiles.GetProfile(item, m_szCommand, &m_nType, m_szComment) != 0)
        return;
    TrimSpaces(m_szCommand);
    TrimSpaces(m_szComment);
    // The comment "a|b" comes back as "a\rb", with a carriage return alone and no line feed.
    for (char* c = m_szComment; *c; ++c) {
        if (*c == '|')
            *c = '\r';
    }
    // The results are already copied into the members, so the rows and the profiles can go.
    m_lstProfiles.DeleteAllItems();
    m_profiles.Clear();
    EndDialog(IDOK);
}

void XProfilesDlg::OnCancel()
{
    // Clears the command so that a cancelled dialog hands back none.
    m_szCommand[0] = '\0';
    m_lstProfiles.DeleteAllItems();
    m_profiles.Clear();
    EndDialog(IDCANCEL);
}

BOOL XProfilesDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (header != nullptr && header->idFrom == IDC_PROFILE_LIST) {
        switch (header->code) {
        case NM_CLICK:
            // Without one-touch a single click only selects, but it is still reported as handled.
            if (m_bOneTouch)
                OnOK();
            *result = 0;
            return TRUE;
        case NM_DBLCLK:
        case NM_RETURN:
            OnOK();
            *result = 0;
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnNotify(wp, lp, result);
}
