// COps0: the Options page "Terminal appearance". It edits the look of the
// task list and of the bars in the Terminal copy of the settings, each
// control writing its field the moment it changes; the copy reaches the
// registry only when the Options dialog is accepted. A sample list shows the
// ten row kinds of the task list in the chosen colours and font.
#pragma once

#include "CFont.h"
#include "CListCtrlEx.h"
#include "OptionsPage.h"
#include "TerminalSettings.h"
#include "XHeaderCtrl.h"

#include <commctrl.h>

class XOps;

class COps0 : public XOptionsPage {
public:
    COps0() noexcept;
    ~COps0() override;

    // The host, the Terminal copy the page edits, and the main window's
    // probes: whether its list header and its list are drawn by a visual
    // style (the sample list follows them).
    void Link(XOps* host, TerminalSettings* settings, int headerThemed, int listThemed) noexcept;

    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    void OnDefaultColors();
    void OnGrid();
    void OnOneTouch();
    void OnLabels(int id);
    void OnTextColor();
    void OnBackground();
    void OnFont();
    LRESULT OnSampleCustomDraw(NMLVCUSTOMDRAW* draw) const;

    // The sample list's rows among first..last that are selected.
    int SelectedRows(int first, int last, int* rows) const;
    // The colour dialog, started from color; false when it was cancelled.
    bool ChooseColour(COLORREF& color) const;
    void ApplySampleStyles();
    int Checked(int id) const;

    TerminalSettings* m_pSettings = nullptr;
    int m_headerThemed = 0;
    int m_listThemed = 0;
    CListCtrlEx m_sample;
    CFont m_sampleFont;
    XHeaderCtrl m_sampleHeader;
};
