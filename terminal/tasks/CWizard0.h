// CWizard0: the first page of the new-task wizard, what the new task does.
// It carries the command page's controls under its own identifiers and runs
// the same task command rules when Next is pressed. The record and the shown
// schedule come from the sheet (TaskSheetLinks) unless the caller set them.
#pragma once

#include "CFont.h"
#include "CGradientStatic.h"
#include "CPropertyPageEx.h"
#include "CommandPageControls.h"
#include "ScheduleList.h"
#include "TaskRecord.h"

class CWizard0 : public CPropertyPageEx {
public:
    CWizard0() noexcept;

    unsigned char* m_pConfirm = nullptr;
    int m_bOneTouch = 0;
    int m_bQuoteWarningShown = 0;
    int m_bAutoQuote = 1;
    int m_bHtmlHelp = 1;
    TaskRecord* m_pTask = nullptr;
    ScheduleList* m_pScheduleList = nullptr;
    int m_bWindowsNT = 1;

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnDropFiles(HDROP drop) override;

private:
    void SetWizardTitle();
    CommandPageControls m_controls{kWizardPageIds};
    CGradientStatic m_Banner;
    CFont m_BannerFont;
};
