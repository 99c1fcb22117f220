// CASetDlg: the advanced process settings of a task ("Advanced process
// settings"): the seconds after which the started process is killed or asked
// to quit, the command started when the task cannot start, the priority
// class and, for an Application task, the account it runs under.
//
// The caller sets the members below from the record, runs the dialog and, on
// IDOK, copies them back. The account fields come in and go out in the
// record's scrambled form; their plain text exists only in the edit controls
// and, for a moment, in wiped local buffers.
#pragma once

#include "CComboBox.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CSpinButtonCtrl.h"
#include "XCommLinkCtrl.h"

class CASetDlg : public CDialog {
public:
    explicit CASetDlg(HWND parent = nullptr) noexcept;
    ~CASetDlg() override;

    // In: wrap a fallback command without double quotes in double quotes.
    int m_AutoQuote = 0;
    // In: 1 opens the HTML help, 0 WinHelp.
    int m_bHtmlHelp = 1;
    // In: handed on to the user browser.
    int m_bOneTouch = 0;
    // In and out: the record's OnFail.
    char m_szOnFail[512] = {};
    // In and out: the record's User, Domain and Password, scrambled.
    char m_szUser[128] = {};
    char m_szDomain[128] = {};
    char m_szPassword[128] = {};
    // In and out: the record's Kill and ShutDown.
    int m_nKill = 0;
    int m_nShutDown = 0;
    // In: 1 when the task is not an Application (no account, quit seconds or
    // priority to edit; the account fields are then left alone).
    int m_bAccountDisabled = 1;
    // In and out: the record's ProcPriority.
    int m_nPriority = NORMAL_PRIORITY_CLASS;

    // The combo item of a priority class (any other class shows "Normal"),
    // and the class of an item (no selection: the normal class).
    static int PriorityItem(int priorityClass) noexcept;
    static int PriorityClass(int item) noexcept;
    // Reads a seconds field as OK does: blanks at both ends and inside are
    // dropped and the rest read as a decimal number; false when it is not
    // within 0-99999 (an empty field reads 0).
    static bool ParseSeconds(const char* text, int* seconds) noexcept;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnDropFiles(HDROP drop) override;
    void OnDestroy() override;

private:
    void OnBrowseOnError();
    void OnBrowseUser();
    void OnHelpProcess();
    void OnHelpAccount();
    void Refuse(unsigned textId);

    CComboBox m_cbPriority;
    XCommLinkCtrl m_lnkHelpProcess;
    XCommLinkCtrl m_lnkHelpAccount;
    CEdit m_edDomain;
    CEdit m_edPassword;
    CEdit m_edUser;
    CSpinButtonCtrl m_spQuit;
    CSpinButtonCtrl m_spKill;
    CEdit m_edOnFail;
    CEdit m_edQuit;
    CEdit m_edKill;
};
