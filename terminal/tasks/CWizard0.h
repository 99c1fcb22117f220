// CWizard0: the first page of the new-task wizard, what the new task does.
// It carries the command page's controls under its own identifiers and runs
// the same task command rules when Next is pressed. The record and the shown
// schedule come from the sheet (TaskSheetLinks).
#pragma once

#include "CCommandPageBase.h"
#include "CFont.h"
#include "CGradientStatic.h"

class CWizard0 : public CCommandPageBase {
public:
    CWizard0() noexcept;

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;
    void OnChangeName() override;

private:
    CGradientStatic m_Banner;
    CFont m_BannerFont;
};
