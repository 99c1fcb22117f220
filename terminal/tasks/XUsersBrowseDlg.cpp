/*
 * Lists the local accounts in two columns while the dialog opens and hands back the name column of
 * the selected row. If the network library or its account query is missing, the list becomes a
 * disabled one-line notice instead.
 */
#include "XUsersBrowseDlg.h"

#include "NetBrowse.h"
#include "TaskDialogLists.h"
#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"

#include <vector>

namespace {

constexpr int kImageSize = 16;
constexpr COLORREF kImageMask = RGB(255, 0, 255);
constexpr int kColumnWidth = 150;

}  // namespace

XUsersBrowseDlg::XUsersBrowseDlg(HWND parent) noexcept : CDialog(IDD_USERS_BROWSER, parent) {}

BOOL XUsersBrowseDlg::OnInitDialog()
{
    m_btnOK.SubclassDlgItem(IDOK, m_hWnd);
    m_lstUsers.SubclassDlgItem(IDC_USERS_LIST, m_hWnd);
    const bool themed = PreparePickerList(m_hWnd, m_lstUsers, m_bOneTouch != 0);
    LoadPickerImages(m_images, IDB_USERS, kImageSize, kImageMask, 1);
    m_lstUsers.SetImageList(m_images, LVSIL_SMALL);
    // The header is subclassed only where lists are not themed.
    if (!themed)
        m_header.SubclassWindow(m_lstUsers.GetHeaderCtrl());
    m_lstUsers.InsertColumn(0, LoadTaskText(IDS_USER_COLUMN).c_str(), LVCFMT_LEFT, kColumnWidth);
    m_lstUsers.InsertColumn(1, LoadTaskText(IDS_FULL_NAME_COLUMN).c_str(), LVCFMT_LEFT,
                            kColumnWidth);

    // The library is bound for the enumeration only and freed before the
    // dialog shows.
    CNetApiLibrary library;
    if (!library.IsLoaded() || library.EntryPoints().QueryDisplayInformation == nullptr) {
        // List view has no columns, so the notice is not confined to the width of the name column.
        m_lstUsers.ModifyStyle(LVS_TYPEMASK, LVS_LIST);
        // Image index -1 leaves the notice without a user icon.
        m_lstUsers.InsertItem(0, LoadTaskText(IDS_USERS_NOT_SUPPORTED).c_str(), -1);
        m_lstUsers.EnableWindow(FALSE);
        m_btnOK.EnableWindow(FALSE);
        return TRUE;
    }
    // The enumeration's result is ignored: whatever rows it delivered are shown, possibly none.
    std::vector<UserAccountRow> rows;
    (void)EnumerateUserAccounts(library.EntryPoints(), rows);
    int index = 0;
    for (const UserAccountRow& row : rows) {
        int item = m_lstUsers.InsertItem(index++, row.name.c_str(), 0);
        // The full name goes to the row the list reported, and is skipped if the insertion failed.
        if (item >= 0)
            m_lstUsers.SetItemText(item, 1, row.fullName.c_str());
    }
    return TRUE;
}

void XUsersBrowseDlg::OnOK()
{
    int item = m_lstUsers.GetNextItem(-1, LVNI_SELECTED);
    // Only a selected row counts here; focus alone does not, and the dialog stays open.
    if (item < 0)
        return;
    char name[512] = "";
    m_lstUsers.GetItemText(item, 0, name, sizeof(name));
    m_strResult = name;
    EndDialog(IDOK);
}
