// CDiagDlg: the Diagnostics dialog. Builds the diagnostics report when it
// opens (from the registry, the service manager, the system and the tasks
// selected in the task list) and shows it read-only; "Copy to clipboard"
// puts the report on the clipboard as text.
#pragma once

#include "CDialog.h"
#include "CFont.h"
#include "ScheduleList.h"
#include "SettingsStore.h"
#include "TerminalTools.h"

#include <windows.h>

#include <string>

class CDiagDlg : public CDialog {
public:
    explicit CDiagDlg(HWND parent = nullptr) noexcept;

    // Set by the caller before DoModal.
    int m_nSystem = 0;                 // the System Schedule is shown
    HWND m_hTaskList = nullptr;        // the main window's task list (borrowed)
    ScheduleList* m_pSchedule = nullptr;  // the shown schedule (borrowed)
    SettingsPlaces m_places = SettingsPlaces::Product();

    const std::string& GetReport() const { return m_report; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override;

private:
    void CopyToClipboard();

    CFont m_titleFont;
    std::string m_report;
};
