// XSelSchedDlg: asks whether a task passed on the command line goes to the
// User or the System Schedule. The System item can be offered greyed (no
// System Schedule is registered); choosing it then does nothing.
#pragma once

#include "CDialog.h"
#include "CImageList.h"
#include "CListCtrl.h"

class XSelSchedDlg : public CDialog {
public:
    explicit XSelSchedDlg(HWND parent = nullptr) noexcept;

    // After IDOK: 0 User Schedule, 1 System Schedule.
    int m_nResult = 0;
    // 1: the System Schedule cannot be chosen.
    int m_bSystemDisabled = 0;
    // 1: a single click chooses (the Terminal's one-touch setting).
    int m_bOneTouch = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnOK() override;

private:
    CImageList m_images;
    CListCtrl m_list;
};
