/*
 * Shows the entries of a profiles list in a list view and turns strip buttons, clicks and keys
 * into edits of it. Each row carries its profile's index as item data, and ProfileOf leads from a
 * row back to the profile for editing, deleting and drawing. A change goes into m_profiles first;
 * SaveProfiles then writes it and has LoadProfiles read the file anew, so rows and indices are
 * rebuilt together. Link has to come before the dialog is created, because OnInitDialog reads the
 * look and the one-touch setting.
 */
#include "ProfilesPage.h"

#include "MessageDialog.h"
#include "ModuleInstance.h"
#include "OptionsRes.h"
#include "TaskDialogLists.h"
#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"
#include "TerminalCaptions.h"
#include "TextUtils.h"
#include "XOps.h"
#include "XProfEdit.h"
#include "XProfilesDlg.h"

namespace {

// The columns, in pixels: name, command, type, information.
struct Column {
    UINT titleId;
    int width;
};
constexpr Column kColumns[] = {
    {IDS_PROFILE_NAME_COLUMN, 200},
    {IDS_PROFILE_COMMAND_COLUMN, 150},
    {IDS_PROFILE_TYPE_COLUMN, 40},
    {IDS_PROFILE_INFO_COLUMN, 150},
};
constexpr int kTextSize = 512;

void ReportCode(HWND owner, UINT textId, int code)
{
    char error[512] = "";
    FormatErrorText(error, sizeof(error), static_cast<DWORD>(code));
    RefuseTaskInput(owner, FormatText(LoadTaskText(textId).c_str(), error).c_str());
}

}  // namespace

COps3::COps3() noexcept : XOptionsPage(IDD_OPTIONS_PROFILES) {}

COps3::~COps3() = default;

void COps3::Link(XOps* host, BYTE* confirmDelete, int xpLook, int oneTouch) noexcept
{
    m_pHost = host;
    // The pointer is kept, not the value: OnDeleteProfiles reads and writes the caller's byte,
    // which must outlive the page's use of it.
    m_pConfirmDelete = confirmDelete;
    m_bXPLook = xpLook;
    m_bOneTouch = oneTouch;
}

BOOL COps3::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    // The tool tips have the commands' ids.
    const UINT commands[3] = {ID_PROFILE_NEW, ID_PROFILE_EDIT, ID_PROFILE_DELETE};
    SetUpStrip(m_strip, IDC_PROFILES_STRIP, m_bXPLook, IDB_PROFILE_STRIP, 3, commands, commands);

    m_lstProfiles.SubclassDlgItem(IDC_PROFILES_LIST, m_hWnd);
    const bool themed = PreparePickerList(m_hWnd, m_lstProfiles, m_bOneTouch != 0);
    CreateProfileImages(m_images);
    m_lstProfiles.SetImageList(m_images, LVSIL_SMALL);
    if (!themed)
        m_header.SubclassWindow(m_lstProfiles.GetHeaderCtrl());
    // The position in kColumns becomes the subitem number: 0 name, 1 command, 2 type, 3
    // information. OnGetDispInfo picks its text by these numbers, so a new order has to be made
    // there too.
    int index = 0;
    for (const Column& column : kColumns)
        m_lstProfiles.InsertColumn(index++, LoadTaskText(column.titleId).c_str(), LVCFMT_LEFT,
                                   column.width);

    LoadProfiles();
    return TRUE;
}

BOOL COps3::OnSetActive()
{
    // Reset is off: OnCommand has no case for it.
    ShowPageInfo(IDS_PROFILES_PAGE_DESCRIPTION, FALSE);
    return CPropertyPage::OnSetActive();
}

// The list shows the profiles in file order: the trimmed title and the type's
// image; the other columns are asked for when drawn.
void COps3::LoadProfiles()
{
    // Drawing is off while the rows are replaced. Both outcomes of the load must reach the
    // WM_SETREDRAW with TRUE below, or the list would stay frozen.
    m_lstProfiles.SendMessage(WM_SETREDRAW, FALSE);
    m_lstProfiles.DeleteAllItems();
    m_profiles.Clear();
    const int rc = m_profiles.Load();
    if (rc != 0) {
        ReportCode(m_hWnd, IDS_PROFILES_LOAD_ERROR, rc);
    } else {
        for (int index = 0; index < m_profiles.GetCount(); ++index) {
            char title[kTextSize] = "";
            char command[kTextSize] = "";
            char comment[kTextSize] = "";
            int type = 0;
            m_profiles.GetTitle(index, title);
            m_profiles.GetProfile(index, command, &type, comment);
            LVITEMA item = {};
            item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
            item.iItem = index;
            item.pszText = TrimSpaces(title);
            item.iImage = type;
            item.lParam = index;
            const int row = (int)m_lstProfiles.SendMessage(LVM_INSERTITEMA, 0, (LPARAM)&item);
            // A failed insert gives -1, and the loop is skipped. For a good row, columns 1 to 3
            // get the callback value, which makes the list send LVN_GETDISPINFOA for their text.
            for (int column = 1; row >= 0 && column < (int)std::size(kColumns); ++column)
                m_lstProfiles.SetItemText(row, column, LPSTR_TEXTCALLBACKA);
        }
    }
    m_lstProfiles.SendMessage(WM_SETREDRAW, TRUE);
    m_lstProfiles.Invalidate();
    ::SetDlgItemTextA(m_hWnd, IDC_PROFILES_COUNT,
                      FormatText(LoadTaskText(IDS_PROFILES_COUNT).c_str(),
                                 static_cast<unsigned>(m_profiles.GetCount()))
                          .c_str());
}

void COps3::SaveProfiles()
{
    const int rc = m_profiles.Save();
    if (rc != 0)
        ReportCode(m_hWnd, IDS_PROFILES_SAVE_ERROR, rc);
    // Reloading also follows a failed save, so a change the file did not take disappears from the
    // list as well. After a deletion it gives the rows their new indices.
    LoadProfiles();
}

int COps3::ChosenItem() const
{
    const int count = m_lstProfiles.GetItemCount();
    // The lowest row wins, and focus alone is enough: with the focus on row 1 and rows 2 and 5
    // selected, the answer is 1.
    for (int item = 0; item < count; ++item)
        if (m_lstProfiles.GetItemState(item, LVIS_SELECTED | LVIS_FOCUSED) != 0)
            return item;
    return -1;
}

int COps3::ProfileOf(int item) const
{
    const auto index = static_cast<int>(m_lstProfiles.GetItemData(item));
    return index >= 0 && index < m_profiles.GetCount() ? index : -1;
}

// The profiles file keeps at most ProfilesList::kMaxProfiles profiles: a
// further one is refused before the editor opens.
void COps3::OnNewProfile()
{
    const int count = m_profiles.GetCount();
    if (count >= ProfilesList::kMaxProfiles) {
        RefuseTaskInput(m_hWnd, FormatText(LoadTaskText(IDS_PROFILES_FULL).c_str(),
                                           static_cast<unsigned>(ProfilesList::kMaxProfiles))
                                    .c_str());
        return;
    }
    XProfEdit dialog(m_hWnd);
    dialog.m_bEditMode = 0;
    // With 4 profiles the suggested title carries the number 5, while SetProfile below gets index
    // 4, one past the last.
    CopyText(dialog.m_szTitle, sizeof(dialog.m_szTitle),
             FormatText(LoadTaskText(IDS_NEW_PROFILE_TITLE).c_str(),
                        static_cast<unsigned>(count + 1))
                 .c_str());
    if (dialog.DoModal() == IDOK) {
        if (m_profiles.SetProfile(count, dialog.m_szTitle, dialog.m_szCommand, dialog.m_nType,
                                  dialog.m_szComment, 1) == 0)
            SaveProfiles();
        Invalidate();
    }
}

void COps3::OnEditProfile()
{
    const int item = ChosenItem();
    if (item < 0)
        return;
    const int index = ProfileOf(item);
    if (index < 0)
        return;
    XProfEdit dialog(m_hWnd);
    dialog.m_bEditMode = 1;
    m_profiles.GetTitle(index, dialog.m_szTitle);
    m_profiles.GetProfile(index, dialog.m_szCommand, &dialog.m_nType, dialog.m_szComment);
    TrimSpaces(dialog.m_szTitle);
    TrimSpaces(dialog.m_szCommand);
    TrimSpaces(dialog.m_szComment);
    if (dialog.DoModal() == IDOK &&
        m_profiles.SetProfile(index, dialog.m_szTitle, dialog.m_szCommand, dialog.m_nType,
                              dialog.m_szComment, 1) == 0)
        SaveProfiles();
    Invalidate();
}

// A question that could not be shown is no answer: nothing is deleted and
// the question stays on.
void COps3::OnDeleteProfiles()
{
    if (m_profiles.GetCount() == 0)
        return;
    if (m_pConfirmDelete && *m_pConfirmDelete != 0) {
        ::MessageBeep(0xFFFFFFFF);
        const int answer = ShowMessageDialog(
            m_hWnd, LoadTaskText(IDS_CONFIRM_DELETE_PROFILES).c_str(),
            GetTerminalCaptions().warning, MBX_DONTDISPLAY2 | MB_ICONEXCLAMATION | MB_YESNO);
        // The answer holds the button and the tick of the box together. A negative answer or
        // another button leaves before the byte is touched.
        const int button = answer & MBX_BUTTON_MASK;
        if (answer < 0 || (button != IDYES && button != IDNO))
            return;
        *m_pConfirmDelete = (answer & MBX_DONTDISPLAY2) ? 0 : 1;
        // The tick counts for No too: No with the box ticked deletes nothing, yet sets the byte to
        // 0, and the next deletion goes ahead unasked.
        if (button != IDYES)
            return;
    }
    // Selected rows are marked first, and one save follows for the lot; saving inside the loop
    // would reload the list and change the rows under it. A row with just the focus is left alone,
    // unlike in ChosenItem.
    int marked = 0;
    const int count = m_lstProfiles.GetItemCount();
    for (int item = 0; item < count; ++item) {
        if (m_lstProfiles.GetItemState(item, LVIS_SELECTED) == 0)
            continue;
        const int index = ProfileOf(item);
        if (index >= 0 && m_profiles.SetKeep(index, 0) == 0)
            ++marked;
    }
    if (marked > 0)
        SaveProfiles();
}

BOOL COps3::OnCommand(WPARAM wp, LPARAM lp)
{
    switch (LOWORD(wp)) {
    case ID_PROFILE_NEW:
        OnNewProfile();
        return TRUE;
    case ID_PROFILE_EDIT:
        OnEditProfile();
        return TRUE;
    case ID_PROFILE_DELETE:
        OnDeleteProfiles();
        return TRUE;
    default:
        return CPropertyPage::OnCommand(wp, lp);
    }
}

void COps3::OnGetDispInfo(NMLVDISPINFOA& info)
{
    LVITEMA& item = info.item;
    // The name was set on insertion, so subitem 0 needs no answer here.
    if ((item.mask & LVIF_TEXT) == 0 || item.iSubItem == 0 || !item.pszText ||
        item.cchTextMax <= 0)
        return;
    // A failed lookup thus leaves the cell blank.
    item.pszText[0] = '\0';
    const int index = ProfileOf(item.iItem);
    char command[kTextSize] = "";
    char comment[kTextSize] = "";
    int type = 0;
    if (index < 0 || m_profiles.GetProfile(index, command, &type, comment) != 0)
        return;
    const char* text = item.iSubItem == 1   ? command
                       : item.iSubItem == 2 ? ProfilesList::TypeKeyword(type)
                                            : comment;
    CopyText(item.pszText, static_cast<size_t>(item.cchTextMax), text);
}

BOOL COps3::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lp);
    if (header == nullptr || header->idFrom != IDC_PROFILES_LIST)
        return CPropertyPage::OnNotify(wp, lp, result);
    switch (header->code) {
    case NM_CLICK:
        if (m_bOneTouch)
            OnEditProfile();
        break;
    case NM_DBLCLK:
    case NM_RETURN:
        OnEditProfile();
        break;
    case LVN_GETDISPINFOA:
        OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOA*>(lp));
        break;
    case LVN_KEYDOWN:
        switch (reinterpret_cast<NMLVKEYDOWN*>(lp)->wVKey) {
        case VK_DELETE:
            OnDeleteProfiles();
            break;
        case VK_F3:
            OnNewProfile();
            break;
        case VK_F4:
            OnEditProfile();
            break;
        default:
            break;
        }
        break;
    default:
        return CPropertyPage::OnNotify(wp, lp, result);
    }
    *result = 0;
    return TRUE;
}

// Nothing is saved here, since each change was written when it was made. A page whose dialog was
// never created has no list window, hence the test of m_hWnd. The rows go before m_profiles is
// cleared, so none is left that points to a profile no longer held.
BOOL COps3::OnApply()
{
    if (m_lstProfiles.m_hWnd)
        m_lstProfiles.DeleteAllItems();
    m_profiles.Clear();
    return CPropertyPage::OnApply();
}
