/*
 * Fills, reads and keeps in step the weekday, month and time controls of a schedule page. Init
 * comes first, since it stores the page window that the control lookups use; Show or ShowNew then
 * sets the values. While the page is open, OnCommand, OnNotify and OnCtlColor answer its messages,
 * and OnSchedulingMode fits the time controls to the combo's mode. ReadEntry hands back the raw
 * contents, which ApplyScheduleRules checks.
 */
#include "SchedulePageControls.h"

#include "ModuleInstance.h"
#include "SchedulePageRes.h"
#include "TextUtils.h"
#include "ThemedListEdge.h"

#include <commctrl.h>

#include <cstdio>

// Filled by position: the order must match the fields of SchedulePageIds. All are UINT, so the
// compiler accepts two swapped entries.
const SchedulePageIds kSchedulePageIds = {
    IDC_SCHED_DAYS, IDC_SCHED_MONTHS, IDC_SCHED_DAY_STRIP, IDC_SCHED_MONTH_STRIP,
    IDC_SCHED_DAYS_OF_MONTH, IDC_SCHED_LAST_DAY, IDC_SCHED_POST, IDC_SCHED_AMPM,
    IDC_SCHED_INTERVAL, IDC_SCHED_SPIN, IDC_SCHED_HOUR, IDC_SCHED_MINUTE,
    ID_SCHED_ALL_DAYS, ID_SCHED_WEEKDAYS, ID_SCHED_NO_DAYS, ID_SCHED_ALL_MONTHS, ID_SCHED_NO_MONTHS,
};

// The mode combo, frame, colon and time label have no entry, because both pages use the same
// identifiers for them.
const SchedulePageIds kScheduleWizardIds = {
    IDC_WSCHED_DAYS, IDC_WSCHED_MONTHS, IDC_WSCHED_DAY_STRIP, IDC_WSCHED_MONTH_STRIP,
    IDC_WSCHED_DAYS_OF_MONTH, IDC_WSCHED_LAST_DAY, IDC_WSCHED_POST, IDC_WSCHED_AMPM,
    IDC_WSCHED_INTERVAL, IDC_WSCHED_SPIN, IDC_WSCHED_HOUR, IDC_WSCHED_MINUTE,
    ID_WSCHED_ALL_DAYS, ID_WSCHED_WEEKDAYS, ID_WSCHED_NO_DAYS, ID_WSCHED_ALL_MONTHS, ID_WSCHED_NO_MONTHS,
};

namespace {

// Bit n stands for row n of the list, with Monday as bit 0. 0x1F sets bits 0 to 4; Saturday adds
// 0x20 and Sunday 0x40, which makes 0x7F.
constexpr DWORD kAllDays = 0x7F;
constexpr DWORD kMondayToFriday = 0x1F;
constexpr DWORD kAllMonths = 0xFFF;

// size counts the terminating null, so 3 reads at most two characters.
std::string ItemText(HWND dialog, UINT id, int size)
{
    char text[256] = "";
    ::GetDlgItemTextA(dialog, (int)id, text, size < (int)sizeof(text) ? size : (int)sizeof(text));
    return text;
}

void LoadText(UINT id, char* text, int size)
{
    // A string that cannot be loaded leaves an empty text, not the buffer's old contents.
    text[0] = 0;
    ::LoadStringA(GetModuleInstance(), id, text, size);
}

}  // namespace

void SchedulePageControls::Init(CWnd* page, bool amPm, bool xpLook, bool userSchedule)
{
    m_hPage = page->m_hWnd;
    m_bAmPm = amPm;
    HWND combo = Item(IDC_SCHEDULE_MODE);
    char text[256];
    // The order of adding matters: Mode() returns the selected index, which is compared with the
    // kSchedule constants. Start-up and logon share the third place and differ only in wording.
    for (UINT id : {(UINT)IDS_SCHED_MODE_TIME, (UINT)IDS_SCHED_MODE_CYCLED,
                    userSchedule ? (UINT)IDS_SCHED_MODE_LOGON : (UINT)IDS_SCHED_MODE_STARTUP}) {
        LoadText(id, text, sizeof(text));
        ::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)text);
    }
    ::SendMessageA(combo, CB_SETCURSEL, 0, 0);

    m_dayStrip.SubclassDlgItem(m_ids.dayStrip, m_hPage);
    m_monthStrip.SubclassDlgItem(m_ids.monthStrip, m_hPage);
    const UINT dayCommands[3] = {m_ids.weekdays, m_ids.allDays, m_ids.noDays};
    const UINT dayTips[3] = {IDS_SCHED_TIP_WEEKDAYS, IDS_SCHED_TIP_DAILY, IDS_SCHED_TIP_UNSELECT};
    const UINT monthCommands[2] = {m_ids.allMonths, m_ids.noMonths};
    const UINT monthTips[2] = {IDS_SCHED_TIP_ALL, IDS_SCHED_TIP_UNSELECT};
    for (XDialogToolBar* strip : {&m_dayStrip, &m_monthStrip}) {
        strip->m_pOwner = page;
        strip->m_bXPLook = xpLook ? TRUE : FALSE;
        strip->m_bBorder = TRUE;
    }
    (void)m_dayStrip.SetButtons(3, IDB_WEEKDAY_STRIP, dayCommands, dayTips, 16, 15);
    (void)m_monthStrip.SetButtons(2, IDB_MONTH_STRIP, monthCommands, monthTips, 16, 15);

    m_days.SubclassDlgItem(m_ids.days, m_hPage);
    m_months.SubclassDlgItem(m_ids.months, m_hPage);
    if (ListsAreThemed(m_hPage)) {
        UseThemedListEdge(m_days);
        UseThemedListEdge(m_months);
    }
    m_days.LoadItems(7, IDS_SCHED_DAY_FIRST);
    m_months.LoadItems(12, IDS_SCHED_MONTH_FIRST);

    m_frame.SubclassDlgItem(IDC_SCHEDULE_FRAME, m_hPage);
    m_spin.SubclassDlgItem(m_ids.spin, m_hPage);
    // Starts the spin on the hour edit. Its range depends on Mode(), so the combo must already
    // have its selection.
    OnSetFocusHour();
    if (!m_bAmPm)
        ::ShowWindow(Item(m_ids.amPm), SW_HIDE);
    ::SendMessageA(Item(m_ids.daysOfMonth), EM_LIMITTEXT, sizeof(TaskRecord::DaysOfMonth) - 1, 0);
    ::SendMessageA(Item(m_ids.hour), EM_LIMITTEXT, 2, 0);
    ::SendMessageA(Item(m_ids.minute), EM_LIMITTEXT, 2, 0);
    LoadText(IDS_SCHED_TIME_LABEL, m_szTimeLabel, sizeof(m_szTimeLabel));
    LoadText(IDS_SCHED_PERIOD_LABEL, m_szPeriodLabel, sizeof(m_szPeriodLabel));
    m_frame.PlaceSpin(&m_spin);
}

void SchedulePageControls::Show(const TaskRecord& task)
{
    // ViewScheduleTime splits the stored minutes: a cycled task with Time 90 gives hour "01" and
    // minute "30", without AM/PM conversion.
    ScheduleTimeView view = ViewScheduleTime(task, m_bAmPm);
    ::SetDlgItemTextA(m_hPage, (int)m_ids.daysOfMonth, FieldText(task.DaysOfMonth).c_str());
    ::CheckDlgButton(m_hPage, (int)m_ids.lastDay, task.LastDOM ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemTextA(m_hPage, (int)m_ids.hour, view.hour.c_str());
    ::SetDlgItemTextA(m_hPage, (int)m_ids.minute, view.minute.c_str());
    m_days.SetCheckMask((BYTE)task.Days);
    m_months.SetCheckMask((DWORD)task.Months);
    ::CheckDlgButton(m_hPage, (int)m_ids.post, task.Post == 1 ? BST_CHECKED : BST_UNCHECKED);
    ::SendMessageA(Item(IDC_SCHEDULE_MODE), CB_SETCURSEL, (WPARAM)view.mode, 0);
    SetPm(view.pm);
    // Selecting a combo entry from code sends no CBN_SELCHANGE, so this call is needed, and only
    // after the selection that Mode() reads.
    OnSchedulingMode();
}

void SchedulePageControls::ShowNew()
{
    // The weekday list and the mode combo are not touched: they keep what Init left in them.
    m_months.SetCheckMask(kAllMonths);
    SetPm(false);
    ::CheckDlgButton(m_hPage, (int)m_ids.lastDay, BST_UNCHECKED);
    ::CheckDlgButton(m_hPage, (int)m_ids.post, BST_CHECKED);
    ::SetDlgItemTextA(m_hPage, (int)m_ids.hour, "00");
    ::SetDlgItemTextA(m_hPage, (int)m_ids.minute, "00");
    OnSchedulingMode();
}

ScheduleEntry SchedulePageControls::ReadEntry() const
{
    ScheduleEntry entry;
    entry.days = (int)m_days.GetCheckMask();
    entry.months = (int)m_months.GetCheckMask();
    entry.daysOfMonth = ItemText(m_hPage, m_ids.daysOfMonth, sizeof(TaskRecord::DaysOfMonth));
    entry.lastDay = ::IsDlgButtonChecked(m_hPage, (int)m_ids.lastDay) == BST_CHECKED;
    entry.post = ::IsDlgButtonChecked(m_hPage, (int)m_ids.post) == BST_CHECKED;
    entry.mode = Mode();
    entry.hour = ItemText(m_hPage, m_ids.hour, 3);
    entry.minute = ItemText(m_hPage, m_ids.minute, 3);
    entry.pm = m_bPm;
    return entry;
}

int SchedulePageControls::Mode() const
{
    int mode = (int)::SendMessageA(Item(IDC_SCHEDULE_MODE), CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected; that counts as a time of day.
    return mode < 0 ? kScheduleAtTime : mode;
}

void SchedulePageControls::SetPm(bool pm)
{
    // The flag is the state that ReadEntry returns; the button's caption only shows it.
    m_bPm = pm;
    ::SetDlgItemTextA(m_hPage, (int)m_ids.amPm, pm ? "&PM" : "&AM");
}

void SchedulePageControls::OnSetFocusHour()
{
    // One spin serves both edits and moves to the one that takes the focus. A period may run to 99
    // hours, the most that two digits hold; a time of day stops at 12 or 23.
    m_spin.SetBuddy(Item(m_ids.hour));
    if (Mode() == kScheduleCycled)
        m_spin.SetRange(0, 99);
    else if (m_bAmPm)
        m_spin.SetRange(1, 12);
    else
        m_spin.SetRange(0, 23);
}

void SchedulePageControls::OnSetFocusMinute()
{
    m_spin.SetBuddy(Item(m_ids.minute));
    m_spin.SetRange(0, 59);
}

// The time controls as the mode needs them: a time of day or a period, or
// none at all for start-up and logon.
void SchedulePageControls::OnSchedulingMode()
{
    int mode = Mode();
    // The AM/PM button is left out because its visibility also depends on m_bAmPm.
    const UINT timeControls[] = {m_ids.hour, m_ids.minute, m_ids.spin, IDC_SCHEDULE_COLON,
                                 IDC_SCHEDULE_FRAME, IDC_SCHEDULE_TIME_LABEL};
    char text[256];
    // Writing "00" replaces a "*" or an old time, so a later switch to another mode starts from
    // 00:00.
    if (mode == kScheduleAtStartup) {
        ::SetDlgItemTextA(m_hPage, (int)m_ids.hour, "00");
        ::SetDlgItemTextA(m_hPage, (int)m_ids.minute, "00");
        for (UINT id : timeControls)
            ::ShowWindow(Item(id), SW_HIDE);
        ::ShowWindow(Item(m_ids.amPm), SW_HIDE);
        LoadText(IDS_SCHED_POST_EVERY, text, sizeof(text));
        ::SetDlgItemTextA(m_hPage, (int)m_ids.post, text);
        return;
    }
    for (UINT id : timeControls)
        ::ShowWindow(Item(id), SW_SHOW);
    ::SetDlgItemTextA(m_hPage, IDC_SCHEDULE_TIME_LABEL,
                      mode == kScheduleCycled ? m_szPeriodLabel : m_szTimeLabel);
    // A period is a length, not a time of day, so in cycled mode the AM/PM button is disabled.
    LoadText(IDS_SCHED_POST_LATER, text, sizeof(text));
    ::SetDlgItemTextA(m_hPage, (int)m_ids.post, text);
    ::ShowWindow(Item(m_ids.amPm), m_bAmPm ? SW_SHOW : SW_HIDE);
    ::EnableWindow(Item(m_ids.amPm), mode == kScheduleCycled ? FALSE : TRUE);
    // The frame is drawn under the edits: they go on top again.
    ::InvalidateRect(Item(IDC_SCHEDULE_FRAME), nullptr, TRUE);
}

bool SchedulePageControls::OnCommand(WPARAM wp, LPARAM)
{
    UINT id = LOWORD(wp);
    UINT code = HIWORD(wp);
    // Strip commands are matched by identifier alone and replace the whole mask: Weekdays turns a
    // lone Saturday, 0x20, into 0x1F. The edits and the combo also need the code checked, as they
    // send other notifications too.
    if (id == m_ids.allDays)
        m_days.SetCheckMask(kAllDays);
    else if (id == m_ids.weekdays)
        m_days.SetCheckMask(kMondayToFriday);
    else if (id == m_ids.noDays)
        m_days.SetCheckMask(0);
    else if (id == m_ids.allMonths)
        m_months.SetCheckMask(kAllMonths);
    else if (id == m_ids.noMonths)
        m_months.SetCheckMask(0);
    else if (id == m_ids.amPm && code == BN_CLICKED)
        SetPm(!m_bPm);
    else if (id == m_ids.hour && code == EN_SETFOCUS)
        OnSetFocusHour();
    else if (id == m_ids.minute && code == EN_SETFOCUS)
        OnSetFocusMinute();
    else if (id == IDC_SCHEDULE_MODE && code == CBN_SELCHANGE)
        OnSchedulingMode();
    else
        return false;
    return true;
}

// Saturday and Sunday in red.
bool SchedulePageControls::OnNotify(LPARAM lp, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (!hdr || hdr->idFrom != m_ids.days || hdr->code != (UINT)NM_CUSTOMDRAW)
        return false;
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lp);
    // The list reports single rows only when the prepaint stage asks for them with
    // CDRF_NOTIFYITEMDRAW.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        if (draw->nmcd.dwItemSpec == 5 || draw->nmcd.dwItemSpec == 6)
            draw->clrText = RGB(255, 0, 0);
        *result = CDRF_DODEFAULT;
    } else {
        *result = CDRF_DODEFAULT;
    }
    return true;
}

// The ':' between the edits lies inside the frame: it takes the field's colour.
HBRUSH SchedulePageControls::OnCtlColor(HDC dc, HWND control) const
{
    if (::GetDlgCtrlID(control) != IDC_SCHEDULE_COLON)
        return nullptr;
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    ::SetBkMode(dc, OPAQUE);
    // This brush belongs to the system and must not be deleted.
    return ::GetSysColorBrush(COLOR_WINDOW);
}
