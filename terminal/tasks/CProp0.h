// CProp0: the command page of the task property sheet. It edits what a task
// does (name, type, command, folder or recipients, state, window and limits)
// and, when the host's OK calls OnApply, runs the task command rules and
// writes an accepted entry into the record. The record and the shown schedule
// come from the sheet (TaskSheetLinks) unless the caller set them.
#pragma once

#include "CPropertyPage.h"
#include "CommandPageControls.h"
#include "ScheduleList.h"
#include "TaskRecord.h"

class CProp0 : public CPropertyPage {
public:
    CProp0() noexcept;

    int m_bOneTouch = 0;
    int m_bQuoteWarningShown = 0;
    int m_bAutoQuote = 1;
    int m_bHtmlHelp = 1;
    int m_nRefTotalLimit = 0;            // ExecLimit when the page was filled
    unsigned char* m_pConfirm = nullptr; // the frame's eight confirmation bytes
    TaskRecord* m_pTask = nullptr;
    ScheduleList* m_pScheduleList = nullptr;
    CWnd* m_pHost = nullptr;             // the dialog around the sheet, or null
    int m_bWindowsNT = 1;                // the system family, read at construction
    char m_szNameAtLoad[65] = "";

    BOOL OnApply() override;
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnDropFiles(HDROP drop) override;
    BOOL OnHelpInfo(HELPINFO* info) override;

private:
    void OnChangeName();
    static void ShowThisPage(void* page);
    CommandPageControls m_controls{kCommandPageIds};
};
