// CTipOfDayDlg: the Tip of the Day. Shows the tips of "tips.txt" beside the
// program one at a time, in order, and remembers per user which tip comes
// next ("nTip") and whether the dialog shows at start-up ("TipsAtStart").
#pragma once

#include "CDialog.h"
#include "CLabel.h"

// Reads tip number index of the tips file into text (4096 characters) and
// returns text. An index that is not below the file's "TIPS" count becomes 0
// first (in the caller's variable too). A missing file, section or key gives
// string 7731. Each backslash-n pair becomes a line feed and a carriage
// return, so the text keeps its length.
char* ReadTip(const char* tipsFile, char* text, unsigned& index);

class CTipOfDayDlg : public CDialog {
public:
    static constexpr int kTextSize = 4096;
    static constexpr int kPathSize = 4096;

    explicit CTipOfDayDlg(HWND parent = nullptr) noexcept;

    // 1: shown at start-up; the dialog then ends at once, storing nothing,
    // when the user turned tips at start-up off.
    int m_bStartup = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowNextTip();
    void StoreSettings();

    CLabel m_banner;
    unsigned m_nTip = 0;
    int m_bStartUpShow = 1;
    char m_szTipsFile[kPathSize] = {};
    char m_szTip[kTextSize] = {};
};
