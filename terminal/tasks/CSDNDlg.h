// CSDNDlg: the shut-down choice of a Shut down task ("Shut Down Windows"):
// one of the four shut-down keywords, picked by its plain description.
//
// The caller puts the command edit's text into m_szCommand, runs the dialog
// and, on IDOK, takes the chosen keyword from m_szCommand.
#pragma once

#include "CComboBox.h"
#include "CDialog.h"
#include "CStatic.h"

class CSDNDlg : public CDialog {
public:
    explicit CSDNDlg(HWND parent = nullptr) noexcept;
    ~CSDNDlg() override;

    // In: the current command. Out: "TURNOFF", "SHUTDOWN", "REBOOT" or
    // "LOGOFF".
    char m_szCommand[512] = {};

    // The keyword of a choice (0-3), and the choice of a command (the
    // keyword in any letter case; anything else gives 0, "Power off").
    static const char* Keyword(int choice) noexcept;
    static int ChoiceOf(const char* command) noexcept;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    void OnSelChange();

    CStatic m_stDescription;
    CComboBox m_cbChoice;
};
