// XScdPropsPage: the Properties page of a schedule: its file, size, number of
// tasks and the state of its executive. The caller fills the members before
// the sheet opens.
#pragma once

#include "CPropertyPage.h"

#include <string>

class XScdPropsPage : public CPropertyPage {
public:
    XScdPropsPage() noexcept;

    int m_nTasks = 0;
    int m_nFileSize = 0;
    int m_bActive = 0;
    int m_bRunning = 0;
    std::string m_strFile;

protected:
    BOOL OnInitDialog() override;
};
