// The two Options pages of the executives: COps1 "User Scheduler" edits the
// user copy of the settings, COps2 "System Scheduler" the system copy. Both
// load their controls when first shown, keep them until OK and, only when
// they were shown, validate and store them into their copy in OnApply.
#pragma once

#include "OptionsPage.h"
#include "TerminalSettings.h"

class XOps;
class CPropertySheet;

// The controls of one page and the fields of the copy they edit.
struct SchedulerPageLayout {
    UINT dialogId;
    int pageIndex;          // where the sheet shows the page
    UINT descriptionId;     // the host's line while the page is active
    bool systemSchedule;
    int dat, datBrowse, autoStart, active, refresh, refreshSpin, warn, delRO, ampm, topMost,
        actDlg, wav, wavBrowse, repErr, logF, log, logBrowse, emailAddr;
    int evLog;              // 0: the page has no event-log box
};

class XSchedulerPage : public XOptionsPage {
public:
    // The host, the sheet that returns to this page when it refuses OK, and
    // the copy the page edits. The host may be null (a sheet of its own).
    void Link(XOps* host, CPropertySheet* sheet, TerminalSettings* settings) noexcept;

    // The host's "Reset": the activity and interface defaults into the
    // controls; nothing is stored before OnApply.
    void OnReset() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;

    BOOL IsShown() const noexcept { return m_bShown; }

protected:
    explicit XSchedulerPage(const SchedulerPageLayout& layout) noexcept;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnDropFiles(HDROP drop) override;

private:
    struct Fields {
        char* dat;
        char* log;
        char* wav;
        int32_t* autoStart;
        int32_t* active;
        int32_t* warn;
        int32_t* repErr;
        int32_t* ampm;
        int32_t* topMost;
        int32_t* actDlg;
        int32_t* logF;
        int32_t* delRO;
        int32_t* refreshTime;
        MailNotifySettings* mail;
    };
    Fields GetFields() const;

    void OnLogBox();
    void OnEmailBox();
    void Browse(int edit, UINT filterId, const char* extension);
    void OnMailAccount();
    BOOL Refuse(UINT messageId);
    BOOL RefuseLongPath(int id, const char* path, size_t longest);
    int Checked(int id) const;
    void Check(int id, int state) const;
    void ReadTrimmed(int id, char* text, int size) const;

    const SchedulerPageLayout& m_layout;
    int m_bShown = 0;
    int m_bLogWasSet = 0;  // the log file's edit started with a path
    CPropertySheet* m_pOwnerSheet = nullptr;
    TerminalSettings* m_pSettings = nullptr;
};

// "User Scheduler" (dialog 212), the sheet's first page.
class COps1 : public XSchedulerPage {
public:
    COps1() noexcept;
};

// "System Scheduler" (dialog 213), the sheet's second page.
class COps2 : public XSchedulerPage {
public:
    COps2() noexcept;
};
