// CProperties: the task's property sheet, hosted inside the task properties
// dialog. Its pages find the task and the shown schedule on it.
#pragma once

#include "CPropertySheet.h"
#include "TaskSheetLinks.h"

class CProperties : public CPropertySheet, public TaskSheetLinks {
public:
    CProperties(UINT captionId, HWND parent, UINT selectPage) noexcept;

    BOOL OnInitDialog() override;

private:
    char m_szTitleFormat[256] = "";
    char m_szTitle[256] = "";
};
