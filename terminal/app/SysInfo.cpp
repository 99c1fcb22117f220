/*
 * Fills a two-column list with facts about the machine and the user, and keeps its last row
 * running as a clock. OnInitDialog loads the names and labels, gathers the system values into
 * m_szText, sizes both columns to the measured texts and starts a one-second timer. The list
 * fetches most values through OnNotify when it draws them, while UpdateClock writes the time into
 * its row directly. OnDestroy stops the timer.
 */
#include "SysInfo.h"

#include "SysInfoTexts.h"
#include "TerminalCaptions.h"
#include "TerminalDialogsRes.h"
#include "TerminalText.h"
#include "TextUtils.h"
#include "XXPTheme.h"

#include <algorithm>

namespace {

// The visual styles are on for this program.
bool VisualStylesActive()
{
    XXPTheme theme;
    return theme.IsThemeActive() && theme.IsAppThemed();
}

// The visual styles draw list headers (the same test as the main window's).
bool HeadersThemed(HWND hwnd)
{
    XXPTheme theme;
    const bool themed = theme.OpenThemeData(hwnd, L"HEADER") && theme.IsAppThemed();
    theme.CloseThemeData();
    return themed;
}

// Room a cell needs beside its text.
constexpr int kCellPadding = 14;

}  // namespace

XSysInfo::XSysInfo(HWND parent) noexcept : CDialog(IDD_SYSINFO, parent) {}

BOOL XSysInfo::OnInitDialog()
{
    // The string IDs must run on without gaps, seven from the first weekday and twelve from the
    // first month. The names must be loaded before the first UpdateClock, which formats with them.
    for (int i = 0; i < 7; ++i)
        m_weekdays[i] = LoadTerminalText(IDS_FIRST_WEEKDAY + i);
    for (int i = 0; i < 12; ++i)
        m_months[i] = LoadTerminalText(IDS_FIRST_MONTH + i);

    m_list.SubclassDlgItem(IDC_SYSINFO_LIST, m_hWnd);
    // Under the visual styles the list gets the sunken edge they draw.
    if (VisualStylesActive()) {
        m_list.ModifyStyleEx(WS_EX_STATICEDGE, WS_EX_CLIENTEDGE);
        // Windows caches the frame, so the new edge takes effect only through SWP_FRAMECHANGED;
        // position, size and order stay as they are.
        m_list.SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    DWORD styles = LVS_EX_FULLROWSELECT;
    if (m_bOneTouch)
        styles |= LVS_EX_ONECLICKACTIVATE | LVS_EX_TRACKSELECT | LVS_EX_UNDERLINEHOT;
    m_list.SetExtendedStyle(styles);
    // The flat header of the XP look, unless the visual styles draw the
    // list headers themselves.
    if (!HeadersThemed(m_hWnd)) {
        if (HWND header = m_list.GetHeaderCtrl())
            m_header.SubclassWindow(header);
    }

    // Columns of 85 and 278 pixels, each widened when its texts need more
    // room in the font of this system.
    m_list.InsertColumn(0, " ", LVCFMT_LEFT, 85);
    m_list.InsertColumn(1, " ", LVCFMT_LEFT, 278);
    const UINT labels[kRowCount] = {IDS_OS, IDS_COMPUTER_NAME, IDS_USER_NAME,
                                    IDS_CPU, IDS_RAM, IDS_TIME};
    int labelWidth = 85;
    for (int row = 0; row < kRowCount; ++row) {
        std::string label = LoadTerminalText(labels[row]);
        m_list.InsertItem(row, label.c_str());
        // With a callback text the list stores nothing and asks OnNotify when it draws, so
        // m_szText may be filled after the rows exist.
        if (row < kRowTime)
            m_list.SetItemText(row, 1, LPSTR_TEXTCALLBACKA);
        // A label 90 pixels wide makes the column 104; one of 60 needs 74 and leaves it at 85.
        labelWidth = std::max(labelWidth, TextWidth(label) + kCellPadding);
    }
    m_list.SendMessage(LVM_SETCOLUMNWIDTH, 0, labelWidth);

    OSVERSIONINFOEXA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version)))
#pragma GCC diagnostic pop
        CopyText(m_szText[kRowOs], sizeof(m_szText[kRowOs]),
                 FormatOsText(*reinterpret_cast<OSVERSIONINFOA*>(&version)).c_str());

    SYSTEM_INFO system = {};
    ::GetSystemInfo(&system);
    CopyText(m_szText[kRowCpu], sizeof(m_szText[kRowCpu]), FormatCpuText(system).c_str());

    char computer[255] = "";
    DWORD size = sizeof(computer);
    if (::GetComputerNameA(computer, &size))
        CopyText(m_szText[kRowComputer], sizeof(m_szText[kRowComputer]), computer);

    MEMORYSTATUSEX memory = {};
    memory.dwLength = sizeof(memory);
    if (::GlobalMemoryStatusEx(&memory))
        CopyText(m_szText[kRowRam], sizeof(m_szText[kRowRam]),
                 FormatRamText(memory.ullTotalPhys).c_str());

    char user[511] = "";
    // GetComputerNameA has overwritten size with a length, so it must be set again for this
    // buffer.
    size = sizeof(user);
    if (::GetUserNameA(user, &size))
        CopyText(m_szText[kRowUser], sizeof(m_szText[kRowUser]), user);
    // Replaces this row's callback with a stored text, so later changes to m_szText would not show
    // here.
    m_list.SetItemText(kRowUser, 1, m_szText[kRowUser]);

    // Must precede the width measurement below, which reads m_strTime; the first timer tick comes
    // only a second later. Later ticks don't widen the column.
    UpdateClock();
    int valueWidth = 278;
    for (int row = 0; row < kRowTime; ++row)
        valueWidth = std::max(valueWidth, TextWidth(m_szText[row]) + kCellPadding);
    valueWidth = std::max(valueWidth, TextWidth(m_strTime) + kCellPadding);
    m_list.SendMessage(LVM_SETCOLUMNWIDTH, 1, valueWidth);
    m_nTimer = ::SetTimer(m_hWnd, IDT_SYSINFO_CLOCK, 1000, nullptr);
    return TRUE;
}

int XSysInfo::TextWidth(const std::string& text) const
{
    // The result is the bare text width in the list's own font, hence kCellPadding in the callers.
    return (int)m_list.SendMessage(LVM_GETSTRINGWIDTHA, 0, (LPARAM)text.c_str());
}

void XSysInfo::UpdateClock()
{
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    m_strTime = FormatClockText(now, m_months, m_weekdays);
    m_list.SetItemText(kRowTime, 1, m_strTime.c_str());
}

// The rows 0-4 show their texts on request.
BOOL XSysInfo::OnNotify(WPARAM, LPARAM lp, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->idFrom != IDC_SYSINFO_LIST || hdr->code != LVN_GETDISPINFOA)
        return FALSE;
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(lp);
    // Keeps the index within the callback rows before m_szText is read; cchTextMax limits the copy
    // to the list's buffer.
    if (info->item.iItem >= 0 && info->item.iItem < 5 && info->item.iSubItem == 1 &&
        (info->item.mask & LVIF_TEXT))
        CopyText(info->item.pszText, (size_t)info->item.cchTextMax,
                 m_szText[info->item.iItem]);
    *result = 0;
    return TRUE;
}

void XSysInfo::OnTimer(UINT_PTR id)
{
    if (id == IDT_SYSINFO_CLOCK)
        UpdateClock();
    else
        CDialog::OnTimer(id);
}

void XSysInfo::OnDestroy()
{
    if (m_nTimer)
        ::KillTimer(m_hWnd, IDT_SYSINFO_CLOCK);
    m_nTimer = 0;
    CDialog::OnDestroy();
}
