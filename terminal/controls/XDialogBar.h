// XDialogBar: the schedule bar, a dialog bar whose caption static (item 1042
// of its dialog template) becomes a label stretched over the whole bar, in a
// bold 12-point caption font.
#pragma once

#include "CDialogBar.h"
#include "CLabel.h"

// The caption static of the bar's dialog template.
constexpr int IDC_DIALOGBAR_CAPTION = 1042;

class XDialogBar : public CDialogBar {
public:
    XDialogBar() noexcept;
    ~XDialogBar() override;

    // The caption label's text.
    void SetCaption(LPCSTR text);

    BOOL m_bXPLook = FALSE;        // chooses the caption colours at its set-up
    BOOL m_bCaptionReady = FALSE;  // the caption label has been set up
    CWnd* m_pCaption = nullptr;    // the caption item, nullptr when absent
    CLabel m_label;                // subclassed onto the caption static

protected:
    // Sets the caption up at the first size that finds it, then stretches it
    // over the bar.
    void OnSize(UINT type, int cx, int cy) override;

private:
    void SetUpCaption();
};
