// CWizard: the new-task wizard's sheet. Its pages find the new task and the
// shown schedule on it; its title names the task.
#pragma once

#include "CPropertySheetEx.h"
#include "TaskSheetLinks.h"

class CWizard : public CPropertySheetEx, public TaskSheetLinks {
public:
    CWizard(UINT captionId, HWND parent, UINT selectPage) noexcept;

    BOOL OnInitDialog() override;

private:
    char m_szTitleFormat[256] = "";
    char m_szTitle[256] = "";
};
