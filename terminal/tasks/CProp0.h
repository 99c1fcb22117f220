// CProp0: the command page of the task property sheet. It edits what a task
// does (name, type, command, folder or recipients, state, window and limits)
// and, when the host's OK calls OnApply, runs the task command rules and
// writes an accepted entry into the record. The record and the shown schedule
// come from the sheet (TaskSheetLinks).
#pragma once

#include "CCommandPageBase.h"

class CProp0 : public CCommandPageBase {
public:
    CProp0() noexcept;

    int m_nRefTotalLimit = 0;            // ExecLimit when the page was filled
    CWnd* m_pHost = nullptr;             // the dialog around the sheet, or null
    char m_szNameAtLoad[65] = "";

    BOOL OnApply() override;
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnHelpInfo(HELPINFO* info) override;
    void OnChangeName() override;

private:
    static void ShowThisPage(void* page);
};
