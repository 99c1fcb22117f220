// CCommandPageBase: what the command page of the task property sheet (CProp0)
// and the first page of the new-task wizard (CWizard0) share: the settings
// the caller sets, the command page's controls under the page's identifiers,
// the handling of their buttons and dropped files, and the task command rules
// run on the entries. The record and the shown schedule come from the sheet
// (TaskSheetLinks) when the page's dialog is created.
#pragma once

#include "CPropertyPage.h"
#include "CommandPageControls.h"
#include "ScheduleList.h"
#include "TaskRecord.h"

class CCommandPageBase : public CPropertyPage {
public:
    unsigned char* m_pConfirm = nullptr; // the frame's eight confirmation bytes
    int m_bOneTouch = 0;
    int m_bQuoteWarningShown = 0;
    int m_bAutoQuote = 1;
    int m_bHtmlHelp = 1;
    int m_bWindowsNT = 1;                // the system family, read at construction

protected:
    CCommandPageBase(UINT templateId, const CommandControlIds& ids) noexcept;

    // Takes the record and the schedule from the sheet and prepares the
    // controls; the page's OnInitDialog calls it first.
    void InitControls();
    // The name edit's text changed.
    virtual void OnChangeName() = 0;
    // Runs the task command rules on the entries with the page's settings
    // added to context; true when the record took them.
    bool ApplyEntries(CommandRuleContext& context, void (*showPage)(void*), void* showArgument);

    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnDropFiles(HDROP drop) override;

    CommandPageControls m_controls;
    // The sheet's record and schedule, taken by InitControls.
    TaskRecord* m_pTask = nullptr;
    ScheduleList* m_pScheduleList = nullptr;
};
