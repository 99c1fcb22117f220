/*
 * Builds a two-row list and turns a click, double click or OK into a schedule number. OnInitDialog
 * fills the image list before the rows, since a row names its picture by index. OnNotify greys the
 * System row while it is disabled and passes clicks on to OnOK, which alone decides whether the
 * dialog may end. The caller therefore sets the two flags before the dialog runs and reads
 * m_nResult after IDOK.
 */
#include "SelSchedDlg.h"

#include "ModuleInstance.h"
#include "TerminalDialogsRes.h"

namespace {

// One index serves as row, image number and item data, so rows and icons must be added in the same
// order: 0 User, 1 System.
void InsertChoice(const CListCtrl& list, int index, UINT textId)
{
    char text[256] = "";
    ::LoadStringA(GetModuleInstance(), textId, text, sizeof(text));
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = index;
    item.pszText = text;
    item.iImage = index;
    item.lParam = index;
    list.SendMessage(LVM_INSERTITEMA, 0, (LPARAM)&item);
}

HICON LoadBigIcon(UINT id)
{
    return (HICON)::LoadImageA(GetModuleInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON, 32, 32,
                               LR_DEFAULTCOLOR);
}

}  // namespace

XSelSchedDlg::XSelSchedDlg(HWND parent) noexcept : CDialog(IDD_SELECT_SCHEDULE, parent) {}

BOOL XSelSchedDlg::OnInitDialog()
{
    m_list.SubclassDlgItem(IDC_SCHEDULE_LIST, m_hWnd);
    m_images.Create(32, 32, ILC_COLOR32 | ILC_MASK, 2, 0);
    const UINT icons[] = {IDI_USER_SCHEDULE,
                          m_bSystemDisabled ? (UINT)IDI_SYSTEM_SCHEDULE_GREY
                                            : (UINT)IDI_SYSTEM_SCHEDULE};
    for (UINT id : icons) {
        HICON icon = LoadBigIcon(id);
        // The image list keeps its own copy, so the loaded icon is destroyed right after.
        m_images.Add(icon);
        if (icon)
            ::DestroyIcon(icon);
    }
    m_list.SetImageList(m_images, LVSIL_SMALL);

    RECT window;
    m_list.GetWindowRect(&window);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, (window.right - window.left) - 4);
    DWORD styles = LVS_EX_FULLROWSELECT;
    if (m_bOneTouch)
        styles |= LVS_EX_ONECLICKACTIVATE | LVS_EX_TRACKSELECT | LVS_EX_UNDERLINEHOT;
    m_list.SetExtendedStyle(styles);
    InsertChoice(m_list, 0, IDS_ADD_TO_USER);
    InsertChoice(m_list, 1, IDS_ADD_TO_SYSTEM);
    return TRUE;
}

BOOL XSelSchedDlg::OnNotify(WPARAM, LPARAM lp, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->idFrom != IDC_SCHEDULE_LIST)
        return FALSE;
    switch (hdr->code) {
    case NM_CUSTOMDRAW: {
        // A greyed System item keeps the system's grey text.
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lp);
        // Per-item drawing is requested only while the System row is disabled; without that
        // request the grey colour below would never be set.
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
            *result = m_bSystemDisabled ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
            return TRUE;
        }
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            if (m_bSystemDisabled && draw->nmcd.dwItemSpec == 1)
                draw->clrText = ::GetSysColor(COLOR_GRAYTEXT);
            *result = CDRF_DODEFAULT;
            return TRUE;
        }
        *result = CDRF_DODEFAULT;
        return TRUE;
    }
    case NM_CLICK:
        if (m_bOneTouch)
            OnOK();
        *result = 0;
        return TRUE;
    case NM_DBLCLK:
        OnOK();
        *result = 0;
        return TRUE;
    default:
        return FALSE;
    }
}

// Only a usable selection ends the dialog.
void XSelSchedDlg::OnOK()
{
    // With nothing selected the result is -1, which fails both tests, so a click on empty space
    // leaves the dialog open.
    int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected == 0 || (selected == 1 && !m_bSystemDisabled)) {
        m_nResult = selected;
        EndDialog(IDOK);
    }
}
