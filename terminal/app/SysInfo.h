// XSysInfo: the System Information dialog: a two-column list of the
// operating system, computer and user names, processor, memory and a clock
// that ticks every second.
#pragma once

#include "CDialog.h"
#include "CListCtrl.h"
#include "XHeaderCtrl.h"

#include <string>

class XSysInfo : public CDialog {
public:
    explicit XSysInfo(HWND parent = nullptr) noexcept;

    // 1: single-click activation and hot tracking (the one-touch setting).
    int m_bOneTouch = 0;

    enum Row { kRowOs, kRowComputer, kRowUser, kRowCpu, kRowRam, kRowTime, kRowCount };

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    void UpdateClock();
    // The width of text in the list's font, in pixels.
    int TextWidth(const std::string& text) const;

    UINT_PTR m_nTimer = 0;
    CListCtrl m_list;
    XHeaderCtrl m_header;  // the list's header drawn flat when not themed
    char m_szText[5][512] = {};
    std::string m_strTime;
    std::string m_months[12];
    std::string m_weekdays[7];
};
