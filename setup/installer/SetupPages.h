// The installer's three wizard pages. Each holds the record the pages fill
// (InstallParams) and the sheet (CSetupPage); every box they show has the page as owner
// and goes through the installation's seams (InstallSeams.h).
#pragma once

#include "CListCtrl.h"
#include "CPropertyPageEx.h"
#include "CSetupLink.h"
#include "InstallParams.h"
#include "XHeaderCtrl.h"

class CWizard97;

// What the three pages share: the record and the sheet, the wizard buttons
// each page shows, and the question before quitting an unfinished
// installation (asked on the pages before the installation has run).
class CSetupPage : public CPropertyPageEx {
public:
    InstallParams* m_pParams = nullptr;
    CWizard97* m_pSheet = nullptr;

    BOOL OnSetActive() override;
    BOOL OnQueryCancel() override;

protected:
    CSetupPage(UINT templateId, UINT captionId, UINT headerTitleId, UINT headerSubTitleId,
               DWORD wizardButtons, bool askBeforeQuit) noexcept;

private:
    DWORD m_wizardButtons;
    bool m_bAskBeforeQuit;
};

// Page 1: the target folder.
class CWiz0 : public CSetupPage {
public:
    CWiz0() noexcept;

    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;
    void OnBrowse();

protected:
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    CSetupLink m_site;
    CSetupLink m_home;
    CSetupLink m_mail;
};

// Page 2: the components and options; Next runs the installation.
class CWiz1 : public CSetupPage {
public:
    CWiz1() noexcept;

    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;
    void OnComponentChanged(const NMLISTVIEW* change);

protected:
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    CListCtrl m_components;
    XHeaderCtrl m_header;
    int m_bNTDetected = 0;
};

// Page 3: Finish starts the installed executives.
class CWiz2 : public CSetupPage {
public:
    CWiz2() noexcept;

    BOOL OnWizardFinish() override;
};

// The components list's rows.
constexpr int kComponentUser = 0;
constexpr int kComponentSystem = 1;
constexpr int kComponentShell = 2;

// The question before quitting the unfinished installation; TRUE for Yes.
BOOL ConfirmQuitSetup(HWND owner);
// The message dialog that warns of an old common controls library; TRUE for
// Continue.
BOOL ContinueWithOldCommonControls(HWND owner);
