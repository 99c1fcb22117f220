/*
 * Shows the records of a schedule as rows of a list control and keeps view, colours, sort order
 * and header arrows in line with m_settings. A row stores a pointer to its record instead of
 * texts: FillTaskList inserts the rows, and the control then asks through OnChildNotify for cell
 * texts, colours and tips, which are worked out from the record at that moment. The rows therefore
 * have to be filled again when the schedule's records move or their number changes. One number,
 * the sort code, drives both the comparison of the rows and the arrow in the header. The window
 * and its columns must exist before a fill can show anything.
 */
#include "CTaskListView.h"

#include "TextUtils.h"

#include <commctrl.h>

#include <cstring>

namespace {

// Indexed by column number, like the widths below; both stand in when InsertTaskColumns gets a
// null array.
const char* const kDefaultHeadings[TaskColumnCount] = {
    "Task", "Date", "Month", "Time", "Interval", "Command", "Startup folder", "Last run"};
const int kDefaultWidths[TaskColumnCount] = {140, 90, 70, 70, 110, 220, 120, 120};

// Nine by eight pixels hold a triangle of five rows whose widest row is 9 pixels.
constexpr int kArrowWidth = 9;
constexpr int kArrowHeight = 8;
// Slots of m_sortBitmaps. MakeSortBitmaps loops from ascending to descending, so these two must
// stay neighbours.
constexpr int kBitmapNone = 0;
constexpr int kBitmapAscending = 1;
constexpr int kBitmapDescending = 2;

}  // namespace

CTaskListView::CTaskListView()
    : m_schedule(nullptr), m_sortBitmaps{nullptr, nullptr, nullptr}, m_ownBitmaps(false)
{
}

CTaskListView::~CTaskListView()
{
    // The window goes first, while the members its messages use still exist and before the
    // header's bitmaps are deleted.
    if (IsWindow())
        DestroyWindow();
    ReleaseSortBitmaps();
}

BOOL CTaskListView::Create(HWND parent, UINT id, const RECT& rect)
{
    // LVS_SHAREIMAGELISTS leaves the image lists to their owner: the control does not destroy them
    // with itself.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT |
                        LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
    if (!CreateEx(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", style, rect, parent, id))
        return FALSE;
    SetListStyles(GetOneTouch(), GetGrid(), GetThemed());
    // A "none" bitmap set before creation keeps the built-in arrows from being made.
    if (m_sortBitmaps[0] == nullptr)
        MakeSortBitmaps();
    return TRUE;
}

// Either array may be null for the defaults; one that is given needs TaskColumnCount entries.
void CTaskListView::InsertTaskColumns(const int* widths, const char* const* headings)
{
    for (int column = 0; column < TaskColumnCount; ++column)
        InsertColumn(column, headings ? headings[column] : kDefaultHeadings[column], LVCFMT_LEFT,
                     widths ? widths[column] : kDefaultWidths[column]);
    // The new columns carry no arrow yet, so -1 says there is none to remove.
    ShowSortArrows(-1);
}

// Takes over all settings and applies view, colours and arrow. The rows keep their order here;
// SortTaskItems or FillTaskList sorts them by the new code.
void CTaskListView::SetSettings(const TaskListSettings& settings)
{
    // Kept because the next line overwrites it, and ShowSortArrows needs the old code to find the
    // column that loses its arrow.
    const int oldSort = m_settings.Sort;
    m_settings = settings;
    // A sort code is the column number, plus kSortDescending when descending; values outside both
    // ranges fall back to column 0 ascending.
    if (m_settings.Sort < 0 || m_settings.Sort >= 2 * kSortDescending)
        m_settings.Sort = 0;
    if (!IsWindow())
        return;
    // An unknown View value becomes details, and SetViewType writes that back into m_settings.
    switch (m_settings.View) {
    case kViewList: SetViewType(LVS_LIST, kViewList); break;
    case kViewLargeIcons: SetViewType(LVS_ICON, kViewLargeIcons); break;
    default: SetViewType(LVS_REPORT, kViewDetails); break;
    }
    ApplyColors();
    ShowSortArrows(oldSort);
    Invalidate();
}

TaskTextOptions CTaskListView::GetTextOptions() const
{
    TaskTextOptions options;
    options.amPm = m_settings.AMPM != 0;
    options.systemSchedule = m_settings.ActiveSched != 0;
    options.dateOrder = m_settings.DateOrder;
    return options;
}

// Items are appended from the last record to the first, which gives the same
// order as inserting each record at the top, without moving every item at
// each insertion; then they are sorted. The list asks for the name as for
// every other cell (from the item's record), so a fill copies no texts. The
// insertions go straight to the list control's own procedure: nothing of
// ours handles them, and under Wine each message through the library's
// procedure costs a look-up of the window's object in the server, which for
// 10,000 rows is a third of the fill.
void CTaskListView::FillTaskList()
{
    if (!IsWindow())
        return;
    SendMessage(WM_SETREDRAW, FALSE);
    DeleteAllItems();
    const int count = m_schedule ? m_schedule->GetCount() : 0;
    // Lets the control reserve room for all rows at once instead of growing during the insertions.
    SendMessage(LVM_SETITEMCOUNT, (WPARAM)count);
    for (int i = count - 1; i >= 0; --i) {
        TaskRecord* task = m_schedule->GetTask(i);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        // With 3 records, record 2 becomes item 0, record 1 item 1 and record 0 item 2.
        item.iItem = count - 1 - i;
        item.pszText = LPSTR_TEXTCALLBACKA;
        item.iImage = task->Active ? 0 : 1;
        // The row refers to the schedule's own record, which the control neither copies nor frees.
        item.lParam = reinterpret_cast<LPARAM>(task);
        DefWindowProc(LVM_INSERTITEMA, 0, (LPARAM)&item);
    }
    // Sorted while redrawing is still off, so the unsorted rows are never painted.
    SortTaskItems();
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
    // Runs after each fill, also for an empty schedule, but not when there is no window.
    if (m_fillHook)
        m_fillHook();
}

// The control hands CompareItems the item data of two rows, that is their record pointers, and the
// sort code as third argument.
void CTaskListView::SortTaskItems()
{
    if (IsWindow())
        SendMessage(LVM_SORTITEMS, (WPARAM)m_settings.Sort, (LPARAM)&CTaskListView::CompareItems);
}

int CALLBACK CTaskListView::CompareItems(LPARAM a, LPARAM b, LPARAM sortCode)
{
    const auto* first = reinterpret_cast<const TaskRecord*>(a);
    const auto* second = reinterpret_cast<const TaskRecord*>(b);
    // A row without a record counts as equal to every other.
    if (first == nullptr || second == nullptr)
        return 0;
    return CompareTasks(*first, *second, static_cast<int>(sortCode));
}

// Same column: ascending becomes descending and back; another column sorts
// ascending by it.
void CTaskListView::OnColumnClick(int column)
{
    if (column < 0 || column >= TaskColumnCount)
        return;
    // With code 3, a click on column 3 gives 3 + kSortDescending; the next click there finds a
    // descending code and gives 3 again.
    const int oldCode = m_settings.Sort;
    int newCode = column;
    if (oldCode < kSortDescending && column == oldCode)
        newCode = column + kSortDescending;
    m_settings.Sort = newCode;
    ShowSortArrows(oldCode);
    SortTaskItems();
}

// Reads the new code from m_settings, so that must be set before the call. A negative oldCode
// means no column has to lose its arrow.
void CTaskListView::ShowSortArrows(int oldCode)
{
    if (!IsWindow())
        return;
    if (oldCode >= 0) {
        // Strips the direction to get the column: both 3 and 3 + kSortDescending give 3.
        const int oldColumn = oldCode >= kSortDescending ? oldCode - kSortDescending : oldCode;
        SetHeaderBitmap(oldColumn, m_sortBitmaps[kBitmapNone]);
    }
    // The new arrow is set after the old one is removed; when only the direction changes both are
    // the same column, and the reverse order would erase the arrow.
    const int code = m_settings.Sort;
    if (code >= kSortDescending)
        SetHeaderBitmap(code - kSortDescending, m_sortBitmaps[kBitmapDescending]);
    else
        SetHeaderBitmap(code, m_sortBitmaps[kBitmapAscending]);
}

void CTaskListView::SetHeaderBitmap(int column, HBITMAP bitmap)
{
    // A column the header does not have is ignored, so arrows may be requested before the columns
    // are inserted.
    HWND header = GetHeaderCtrl();
    if (header == nullptr || column < 0 || column >= (int)::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0))
        return;
    // Without a bitmap (the list's own "no arrow") the header shows its text
    // alone, on whatever background its look paints.
    HDITEMA item = {};
    item.mask = HDI_FORMAT | HDI_BITMAP;
    // This replaces the whole format; without an alignment flag the heading stays left-aligned, as
    // it was inserted.
    item.fmt = bitmap != nullptr ? HDF_STRING | HDF_BITMAP | HDF_BITMAP_ON_RIGHT : HDF_STRING;
    item.hbm = bitmap;
    ::SendMessageA(header, HDM_SETITEMA, (WPARAM)column, (LPARAM)&item);
}

// The caller keeps ownership of these bitmaps and must keep them alive while the header shows
// them.
void CTaskListView::SetSortBitmaps(HBITMAP none, HBITMAP ascending, HBITMAP descending)
{
    // Must come before the new handles are stored, since it deletes the list's own bitmaps and
    // empties the slots.
    ReleaseSortBitmaps();
    m_sortBitmaps[kBitmapNone] = none;
    m_sortBitmaps[kBitmapAscending] = ascending;
    m_sortBitmaps[kBitmapDescending] = descending;
    m_ownBitmaps = false;
    ShowSortArrows(-1);
}

// Deletes the bitmaps only when the list made them, but empties the slots in both cases, so a
// second call finds nothing to delete.
void CTaskListView::ReleaseSortBitmaps()
{
    if (m_ownBitmaps)
        for (HBITMAP& bitmap : m_sortBitmaps)
            if (bitmap != nullptr)
                ::DeleteObject(bitmap);
    for (HBITMAP& bitmap : m_sortBitmaps)
        bitmap = nullptr;
    m_ownBitmaps = false;
}

// Small triangles in the shadow colour on the face colour; a column without
// the arrow gets no bitmap.
void CTaskListView::MakeSortBitmaps()
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // System colour brushes belong to the system and are not deleted here.
    HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
    HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    for (int which = kBitmapAscending; which <= kBitmapDescending; ++which) {
        // Made compatible with the screen, because a new memory DC holds a monochrome bitmap and
        // would give one without colours.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kArrowWidth, kArrowHeight);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, kArrowWidth, kArrowHeight};
        ::FillRect(dc, &all, face);
        for (int row = 0; row < 5; ++row) {
            // Ascending: the point at the top; descending: at the bottom.
            const int y = which == kBitmapAscending ? 1 + row : 6 - row;
            // Row 0 covers x 4 to 5, one pixel; row 4 covers 0 to 9, nine pixels. Ascending rows
            // run from y 1 down to 5, descending ones from 6 up to 2.
            RECT line = {4 - row, y, 5 + row, y + 1};
            ::FillRect(dc, &line, shadow);
        }
        ::SelectObject(dc, old);
        m_sortBitmaps[which] = bitmap;
    }
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    m_ownBitmaps = true;
}

// Takes client coordinates; -1, -1 stands for the current mouse position.
BOOL CTaskListView::HitTestTask(int x, int y) const
{
    POINT point = {x, y};
    if (x == -1 && y == -1) {
        ::GetCursorPos(&point);
        ::ScreenToClient(m_hWnd, &point);
    }
    LVHITTESTINFO hit = {};
    hit.pt = point;
    if ((int)SendMessage(LVM_HITTEST, 0, (LPARAM)&hit) >= 0)
        return TRUE;
    // The first test can miss a point over the other columns of a row; this one covers the
    // subitems too.
    LVHITTESTINFO sub = {};
    sub.pt = point;
    return (int)SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)&sub) >= 0;
}

// The type bits and View change; the background follows when the list does
// not use the normal colours.
void CTaskListView::SetViewType(DWORD type, int view)
{
    m_settings.View = view;
    if (!IsWindow())
        return;
    // LVS_ICON is zero, so clearing the type bits is what selects the large icons.
    ModifyStyle(LVS_TYPEMASK, type);
    ApplyColors();
}

void CTaskListView::ApplyColors()
{
    if (!IsWindow())
        return;
    if (m_settings.DefColors != 0) {
        SetBkColor(::GetSysColor(COLOR_WINDOW));
        SetTextBkColor(::GetSysColor(COLOR_WINDOW));
        SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        return;
    }
    COLORREF back = m_settings.BkColor;
    // In details view the area around the rows has its own colour; the cells' text background
    // keeps BkColor.
    if (m_settings.View == kViewDetails && m_settings.UseColors != 0)
        back = m_settings.ColorHL[kColorUnusedArea];
    SetBkColor(back);
    SetTextBkColor(m_settings.BkColor);
    SetTextColor(m_settings.TextColor);
}

void CTaskListView::OnViewDetails()
{
    SetViewType(LVS_REPORT, kViewDetails);
    Invalidate();
}

void CTaskListView::OnViewList()
{
    SetViewType(LVS_LIST, kViewList);
    Invalidate();
}

void CTaskListView::OnViewLargeIcons()
{
    SetViewType(LVS_ICON, kViewLargeIcons);
    Invalidate();
}

void CTaskListView::OnSelectAll()
{
    if (!IsWindow())
        return;
    for (int i = GetItemCount() - 1; i >= 0; --i)
        SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CTaskListView::OnUnselectAll()
{
    if (!IsWindow())
        return;
    // The mask limits the change to the selection, so the focused item keeps its focus.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        SetItemState(i, 0, LVIS_SELECTED);
}

void CTaskListView::OnInvertSelection()
{
    if (!IsWindow())
        return;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        const UINT selected = GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED;
        SetItemState(i, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    }
}

// The name was inserted as a callback text, so the control fetches it through OnGetDispInfo. The
// buffer holds 64 characters and the terminator.
std::string CTaskListView::GetTaskName(int item) const
{
    char name[65];
    GetItemText(item, 0, name, sizeof(name));
    TrimSpaces(name);
    return name;
}

// Compares addresses without reading through the pointer, so an outdated one can be tested too. It
// relies on the records lying in one continuous array; an empty schedule has none.
bool CTaskListView::IsScheduleRecord(const TaskRecord* task) const
{
    if (task == nullptr || m_schedule == nullptr || m_schedule->GetCount() == 0)
        return false;
    const TaskRecord* first = m_schedule->GetTask(0);
    const TaskRecord* last = m_schedule->GetTask(m_schedule->GetCount() - 1);
    return task >= first && task <= last;
}

const TaskRecord* CTaskListView::GetItemTask(int item) const
{
    const auto* task = reinterpret_cast<const TaskRecord*>(GetItemData(item));
    return IsScheduleRecord(task) ? task : nullptr;
}

// Gives the records in the rows' order, not the schedule's. One matching bit of states is enough
// for a row to be chosen.
std::vector<TaskRecord*> CTaskListView::GetChosenTasks(UINT states) const
{
    std::vector<TaskRecord*> chosen;
    const int count = IsWindow() ? GetItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (GetItemState(i, states) == 0)
            continue;
        const TaskRecord* task = GetItemTask(i);
        // The distance from the first record is the index: the third record gives 2, and
        // GetTask(2) returns it as a changeable record.
        if (task != nullptr)
            chosen.push_back(m_schedule->GetTask(static_cast<int>(task - m_schedule->GetTask(0))));
    }
    return chosen;
}

// TRUE means the notification is answered and *result holds the reply; other codes are reported as
// not handled.
BOOL CTaskListView::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg != WM_NOTIFY)
        return CListCtrlEx::OnChildNotify(msg, wp, lp, result);
    auto* header = reinterpret_cast<NMHDR*>(lp);
    switch (header->code) {
    case LVN_GETDISPINFOA:
        OnGetDispInfo(reinterpret_cast<NMLVDISPINFOA*>(lp));
        *result = 0;
        return TRUE;
    case NM_CUSTOMDRAW:
        *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lp));
        return TRUE;
    case LVN_GETINFOTIPA:
        OnGetInfoTip(reinterpret_cast<NMLVGETINFOTIPA*>(lp));
        *result = 0;
        return TRUE;
    case LVN_DELETEALLITEMS:
        // The items own nothing: no notification for each of them.
        *result = TRUE;
        return TRUE;
    case LVN_COLUMNCLICK:
        OnColumnClick(reinterpret_cast<NMLISTVIEW*>(lp)->iSubItem);
        *result = 1;
        return TRUE;
    default:
        return FALSE;
    }
}

// Cells of columns 1-7 come from the item's record; the text stays in a
// member until the next request, so no cell is cut short.
void CTaskListView::OnGetDispInfo(NMLVDISPINFOA* info)
{
    LVITEMA& item = info->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.iSubItem < 0 || item.iSubItem >= TaskColumnCount)
        return;
    const auto* task = reinterpret_cast<const TaskRecord*>(item.lParam);
    // The item's data counts only when the mask says it is filled in and it points into the
    // schedule; otherwise the record is looked up by row number.
    if ((item.mask & LVIF_PARAM) == 0 || !IsScheduleRecord(task))
        task = GetItemTask(item.iItem);
    if (task == nullptr)
        m_cell.clear();
    else if (item.iSubItem == TaskColumnName)
        m_cell.assign(task->Name, strnlen(task->Name, sizeof(task->Name)));
    else
        m_cell = TaskCellText(*task, item.iSubItem, GetTextOptions());
    item.pszText = m_cell.data();
}

LRESULT CTaskListView::OnCustomDraw(NMLVCUSTOMDRAW* draw)
{
    if (m_settings.UseColors == 0)
        return CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Asks the control for a further call before each row, where the colours are chosen.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        if (m_settings.DefColors == 1)
            return CDRF_DODEFAULT;
        const auto* task = reinterpret_cast<const TaskRecord*>(draw->nmcd.lItemlParam);
        if (!IsScheduleRecord(task))
            return CDRF_DODEFAULT;
        // Keeps the colour index inside the four entries per group; a type outside 0 to 3 is drawn
        // like type 0. An active task of type 2 takes the entries at kColorActiveBackFirst + 2 and
        // kColorActiveTextFirst + 2.
        const int type = task->Type >= 0 && task->Type <= 3 ? task->Type : 0;
        if (task->Active) {
            draw->clrTextBk = m_settings.ColorHL[kColorActiveBackFirst + type];
            draw->clrText = m_settings.ColorHL[kColorActiveTextFirst + type];
        } else {
            draw->clrTextBk = m_settings.ColorHL[kColorInactiveBackFirst + type];
            draw->clrText = m_settings.ColorHL[kColorInactiveTextFirst + type];
        }
        // Tells the control that drawing attributes were changed, so the colours set above are
        // used.
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

void CTaskListView::OnGetInfoTip(NMLVGETINFOTIPA* tip)
{
    // A row without a valid record leaves the control's tip as it is.
    const TaskRecord* task = GetItemTask(tip->iItem);
    if (task == nullptr)
        return;
    m_tip = TaskInfoTip(*task, GetTextOptions());
    if (tip->pszText != nullptr && tip->cchTextMax > 0)
        CopyText(tip->pszText, static_cast<size_t>(tip->cchTextMax), m_tip.c_str());
}
