#include "XUsersBrowseDlg.h"

#include "ModuleInstance.h"
#include "NetBrowse.h"
#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"

#include <vector>

namespace {

constexpr int kImageSize = 16;
constexpr COLORREF kImageMask = RGB(255, 0, 255);
constexpr int kColumnWidth = 150;

}  // namespace

XUsersBrowseDlg::XUsersBrowseDlg(HWND parent) noexcept : CDialog(IDD_USERS_BROWSER, parent) {}

XUsersBrowseDlg::~XUsersBrowseDlg()
{
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
}

BOOL XUsersBrowseDlg::OnInitDialog()
{
    m_btnOK.SubclassDlgItem(IDOK, m_hWnd);
    m_lstUsers.SubclassDlgItem(IDC_USERS_LIST, m_hWnd);
    bool themed = ListsAreThemed(m_hWnd);
    if (themed) {
        m_lstUsers.ModifyStyleEx(WS_EX_STATICEDGE, WS_EX_CLIENTEDGE);
        m_lstUsers.SetWindowPos(nullptr, 0, 0, 0, 0,
                                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }

    m_hBitmap = (HBITMAP)::LoadImageA(GetModuleInstance(), MAKEINTRESOURCEA(IDB_USERS),
                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (m_images.Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 1, 1) && m_hBitmap)
        m_images.Add(m_hBitmap, kImageMask);
    m_lstUsers.SetImageList(m_images, LVSIL_SMALL);

    DWORD style = LVS_EX_FULLROWSELECT;
    if (m_bOneTouch)
        style |= LVS_EX_ONECLICKACTIVATE | LVS_EX_TRACKSELECT | LVS_EX_UNDERLINEHOT;
    m_lstUsers.SetExtendedStyle(style);
    if (!themed)
        m_header.SubclassWindow(m_lstUsers.GetHeaderCtrl());
    m_lstUsers.InsertColumn(0, LoadTaskText(IDS_USER_COLUMN).c_str(), LVCFMT_LEFT, kColumnWidth);
    m_lstUsers.InsertColumn(1, LoadTaskText(IDS_FULL_NAME_COLUMN).c_str(), LVCFMT_LEFT,
                            kColumnWidth);

    // The library is bound for the enumeration only and freed before the
    // dialog shows.
    CNetBrowseLibrary library;
    if (!library.IsLoaded() || library.EntryPoints().QueryDisplayInformation == nullptr) {
        m_lstUsers.ModifyStyle(LVS_TYPEMASK, LVS_LIST);
        m_lstUsers.InsertItem(0, LoadTaskText(IDS_USERS_NOT_SUPPORTED).c_str(), -1);
        m_lstUsers.EnableWindow(FALSE);
        m_btnOK.EnableWindow(FALSE);
        return TRUE;
    }
    std::vector<UserAccountRow> rows;
    (void)EnumerateUserAccounts(library.EntryPoints(), rows);
    int index = 0;
    for (const UserAccountRow& row : rows) {
        int item = m_lstUsers.InsertItem(index++, row.name.c_str(), 0);
        if (item >= 0)
            m_lstUsers.SetItemText(item, 1, row.fullName.c_str());
    }
    return TRUE;
}

void XUsersBrowseDlg::OnOK()
{
    int item = m_lstUsers.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0)
        return;
    char name[512] = "";
    m_lstUsers.GetItemText(item, 0, name, sizeof(name));
    m_strResult = name;
    EndDialog(IDOK);
}
