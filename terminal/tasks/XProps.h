// XProps: the task properties dialog. It hosts the task's property sheet and
// adds the check box "Reset scheduling", whose state goes back to the caller
// when OK is accepted.
#pragma once

#include "CSheetHostDlg.h"

class XProps : public CSheetHostDlg {
public:
    explicit XProps(HWND parent) noexcept;

    // The caller's reset flag: 1 checks the box; set from the box on OK.
    int* m_pResetFlag = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
