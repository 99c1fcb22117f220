/*
 * Edits a daily time window held as two minute counts, showing each as an hour edit, a minute edit
 * and, in 12-hour form, a PM flag. OnInitDialog splits the counts into the controls, and OnOK
 * joins them again through ReadTime and checks them before storing. The AM/PM state lives in
 * m_bFromPM and m_bToPM, not in the button captions, so ShowAmPmCaptions must follow each change
 * of a flag. One spin button serves both edits of a time and moves to the edit that gets the
 * focus.
 */
#include "CIntDlg.h"

#include "DateMacros.h"
#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"
#include "TextUtils.h"

#include <cstdio>
#include <cstdlib>

namespace {

// 24 * 60 - 1 = 1439, which is 23:59, the last minute a window may name.
constexpr int kLastMinute = 24 * 60 - 1;

void SetTwoDigits(CEdit& edit, int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%02d", value);
    edit.SetWindowText(text);
}

int ReadNumber(const CEdit& edit)
{
    // The limit of 3 counts the terminating null, so at most two characters are read. An empty
    // edit gives 0, because atoi returns 0 when it finds no digits.
    char text[8] = "";
    edit.GetWindowText(text, 3);
    return std::atoi(TrimSpaces(text));
}

}  // namespace

CIntDlg::CIntDlg(HWND parent) noexcept : CDialog(IDD_ACTIVITY_INTERVAL, parent) {}

CIntDlg::~CIntDlg() = default;

BOOL CIntDlg::OnInitDialog()
{
    // The members must be attached to the dialog's controls before the calls below can use them.
    m_chkInvert.SubclassDlgItem(IDC_INT_INVERT, m_hWnd);
    m_btnAmPmTo.SubclassDlgItem(IDC_INT_AMPM_TO, m_hWnd);
    m_btnAmPmFrom.SubclassDlgItem(IDC_INT_AMPM_FROM, m_hWnd);
    m_spTo.SubclassDlgItem(IDC_INT_TO_SPIN, m_hWnd);
    m_spFrom.SubclassDlgItem(IDC_INT_FROM_SPIN, m_hWnd);
    m_edToMinute.SubclassDlgItem(IDC_INT_TO_MINUTE, m_hWnd);
    m_edToHour.SubclassDlgItem(IDC_INT_TO_HOUR, m_hWnd);
    m_edFromMinute.SubclassDlgItem(IDC_INT_FROM_MINUTE, m_hWnd);
    m_edFromHour.SubclassDlgItem(IDC_INT_FROM_HOUR, m_hWnd);
    m_frmFrom.SubclassDlgItem(IDC_INT_FROM_FRAME, m_hWnd);
    m_frmTo.SubclassDlgItem(IDC_INT_TO_FRAME, m_hWnd);

    for (CEdit* edit : {&m_edFromHour, &m_edFromMinute, &m_edToHour, &m_edToMinute})
        edit->LimitText(2);
    if (m_AMPM) {
        m_spFrom.SetRange(1, 12);
        m_spTo.SetRange(1, 12);
    } else {
        m_btnAmPmFrom.ShowWindow(SW_HIDE);
        m_btnAmPmTo.ShowWindow(SW_HIDE);
        m_spFrom.SetRange(0, 23);
        m_spTo.SetRange(0, 23);
    }

    // The minute count splits by division and remainder: 1439 gives hour 23 and minute 59.
    // Hour24To12 also receives the PM flag's address, so these calls come before ShowAmPmCaptions,
    // which reads the flags.
    SetTwoDigits(m_edFromHour, Hour24To12(m_nFrom / 60, &m_bFromPM, m_AMPM != 0));
    SetTwoDigits(m_edFromMinute, m_nFrom % 60);
    SetTwoDigits(m_edToHour, Hour24To12(m_nTo / 60, &m_bToPM, m_AMPM != 0));
    SetTwoDigits(m_edToMinute, m_nTo % 60);
    m_chkInvert.SetCheck(m_bInvert != 0 ? BST_CHECKED : BST_UNCHECKED);

    m_frmFrom.PlaceSpin(&m_spFrom);
    m_frmTo.PlaceSpin(&m_spTo);
    ShowAmPmCaptions();
    // Both spins start on the hour edits; the focus handlers move them later.
    AttachSpin(m_spFrom, m_edFromHour, true);
    AttachSpin(m_spTo, m_edToHour, true);
    return TRUE;
}

// The minutes are not checked on their own: 10:75 is 11:15. Nothing is
// stored unless every check passes.
void CIntDlg::OnOK()
{
    int from = ReadTime(m_edFromHour, m_edFromMinute, m_bFromPM);
    int to = ReadTime(m_edToHour, m_edToMinute, m_bToPM);
    // The range is checked on the joined value, so an overflow of the minutes counts too: 23:75 is
    // 1380 + 75 = 1455 and is refused, though 10:75 passes.
    if (from < 0 || from > kLastMinute || to < 0 || to > kLastMinute) {
        Refuse(IDS_INVALID_TIME);
        return;
    }
    bool invert = m_chkInvert.GetCheck() == BST_CHECKED;
    // The inverse of the full day would leave no minute in which the task may run.
    if (from == 0 && to == kLastMinute && invert) {
        Refuse(IDS_INVERT_FULL_DAY);
        return;
    }
    // Equal times pass, giving a window of one named minute. A window across midnight does not:
    // 22:00 to 06:00 is 1320 and 360, so it is refused.
    if (to < from) {
        Refuse(IDS_SECOND_TIME_LESS);
        return;
    }
    m_nFrom = from;
    m_nTo = to;
    m_bInvert = invert ? 1 : 0;
    EndDialog(IDOK);
}

// Joins an hour and a minute edit into minutes after midnight: 09:30 with the PM flag set is 21 *
// 60 + 30 = 1290. The result is not limited here; OnOK checks the range.
int CIntDlg::ReadTime(CEdit& hour, CEdit& minute, int pm) const
{
    return Hour12To24(ReadNumber(hour), pm, m_AMPM != 0) * 60 + ReadNumber(minute);
}

BOOL CIntDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    // The cases return TRUE for other notification codes as well, so the base class sees no
    // command from these controls.
    UINT code = HIWORD(wp);
    switch (LOWORD(wp)) {
    case IDC_INT_AMPM_FROM:
        if (code == BN_CLICKED)
            OnAmPmFrom();
        return TRUE;
    case IDC_INT_AMPM_TO:
        if (code == BN_CLICKED)
            OnAmPmTo();
        return TRUE;
    case IDC_INT_FULL_DAY:
        if (code == BN_CLICKED)
            OnFullDay();
        return TRUE;
    case IDC_INT_FROM_HOUR:
        if (code == EN_SETFOCUS)
            OnSetFocusFromHour();
        return TRUE;
    case IDC_INT_FROM_MINUTE:
        if (code == EN_SETFOCUS)
            OnSetFocusFromMinute();
        return TRUE;
    case IDC_INT_TO_HOUR:
        if (code == EN_SETFOCUS)
            OnSetFocusToHour();
        return TRUE;
    case IDC_INT_TO_MINUTE:
        if (code == EN_SETFOCUS)
            OnSetFocusToMinute();
        return TRUE;
    default:
        return CDialog::OnCommand(wp, lp);
    }
}

void CIntDlg::OnAmPmFrom()
{
    // Only the flag changes; the hour edit keeps its text, and ReadTime combines the two on OK.
    m_bFromPM = m_bFromPM ? 0 : 1;
    ShowAmPmCaptions();
}

void CIntDlg::OnAmPmTo()
{
    m_bToPM = m_bToPM ? 0 : 1;
    ShowAmPmCaptions();
}

// The whole day: 00:00-23:59, in 12-hour entry 12:00 AM-11:59 PM. The
// invert box stays as it is.
void CIntDlg::OnFullDay()
{
    m_edFromMinute.SetWindowText("00");
    m_edToMinute.SetWindowText("59");
    if (m_AMPM) {
        m_edFromHour.SetWindowText("12");
        m_edToHour.SetWindowText("11");
        m_bFromPM = 0;
        m_bToPM = 1;
        ShowAmPmCaptions();
    } else {
        m_edFromHour.SetWindowText("00");
        m_edToHour.SetWindowText("23");
    }
}

void CIntDlg::OnSetFocusFromHour()
{
    AttachSpin(m_spFrom, m_edFromHour, true);
}

void CIntDlg::OnSetFocusFromMinute()
{
    AttachSpin(m_spFrom, m_edFromMinute, false);
}

void CIntDlg::OnSetFocusToHour()
{
    AttachSpin(m_spTo, m_edToHour, true);
}

void CIntDlg::OnSetFocusToMinute()
{
    AttachSpin(m_spTo, m_edToMinute, false);
}

// Moves a spin to an edit and sets the range to match. The two must change together: with the hour
// range left in place, the minutes would stop at 23 or 12.
void CIntDlg::AttachSpin(CSpinButtonCtrl& spin, CEdit& edit, bool hour)
{
    spin.SetBuddy(edit);
    if (!hour)
        spin.SetRange(0, 59);
    else if (m_AMPM)
        spin.SetRange(1, 12);
    else
        spin.SetRange(0, 23);
}

void CIntDlg::ShowAmPmCaptions()
{
    // The ampersand marks the access key. The first button answers to P or A, the second to M in
    // both states, so the two never share a key.
    m_btnAmPmFrom.SetWindowText(m_bFromPM ? "&PM" : "&AM");
    m_btnAmPmTo.SetWindowText(m_bToPM ? "P&M" : "A&M");
}

// The ':' between hour and minute lies inside the field's frame and takes
// the field's colour.
HBRUSH CIntDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg)
{
    int id = ::GetDlgCtrlID(control);
    if (id == IDC_INT_FROM_COLON || id == IDC_INT_TO_COLON) {
        ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
        ::SetBkMode(dc, OPAQUE);
        // A system colour brush belongs to the system and must not be deleted.
        return ::GetSysColorBrush(COLOR_WINDOW);
    }
    return CDialog::OnCtlColor(dc, control, ctlColorMsg);
}

void CIntDlg::Refuse(unsigned textId)
{
    RefuseTaskInput(m_hWnd, textId);
}
