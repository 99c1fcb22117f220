// CIntDlg: the activity interval of a task ("Activity Interval"): the window
// of the day in which the task may run, in minutes after midnight, and
// whether it is inverted. Hours are entered in 24-hour form, or in 12-hour
// form with AM/PM buttons.
//
// The caller sets the members below from the record and its AMPM setting,
// runs the dialog and, on IDOK, copies the three values back.
#pragma once

#include "CButton.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CSpinButtonCtrl.h"
#include "XPseudoEditCtrl.h"

class CIntDlg : public CDialog {
public:
    explicit CIntDlg(HWND parent = nullptr) noexcept;
    ~CIntDlg() override;

    // In and out: ActIntervalBeg and ActIntervalEnd.
    int m_nFrom = 0;
    int m_nTo = 1439;
    // In: 1 for 12-hour entry.
    int m_AMPM = 0;
    // In and out: InvActInterval.
    signed char m_bInvert = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override;

private:
    void OnAmPmFrom();
    void OnAmPmTo();
    void OnFullDay();
    void OnSetFocusFromHour();
    void OnSetFocusFromMinute();
    void OnSetFocusToHour();
    void OnSetFocusToMinute();
    void AttachSpin(CSpinButtonCtrl& spin, CEdit& edit, bool hour);
    void ShowAmPmCaptions();
    int ReadTime(CEdit& hour, CEdit& minute, int pm) const;
    void Refuse(unsigned textId);

    CButton m_chkInvert;
    CButton m_btnAmPmTo;
    CButton m_btnAmPmFrom;
    CSpinButtonCtrl m_spTo;
    CSpinButtonCtrl m_spFrom;
    CEdit m_edToMinute;
    CEdit m_edToHour;
    CEdit m_edFromMinute;
    CEdit m_edFromHour;
    int m_bFromPM = 0;
    int m_bToPM = 0;
    XPseudoEditCtrl m_frmFrom;
    XPseudoEditCtrl m_frmTo;
};
