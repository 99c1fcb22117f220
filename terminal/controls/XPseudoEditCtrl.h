// XPseudoEditCtrl: a static painted as an edit field's frame around a group
// of controls (the hour and minute edits of a time), with room for a spin
// control inside its right edge. It follows the "EDIT" visual style when the
// application is themed, else draws the classic sunken edge; the choice is
// made at the first paint and kept. In the dialog template the frame comes
// after the controls it surrounds, so that they lie above it; it leaves the
// windows above it alone when it paints.
#pragma once

#include "CSpinButtonCtrl.h"
#include "CStatic.h"
#include "XXPTheme.h"

class XPseudoEditCtrl : public CStatic {
public:
    XPseudoEditCtrl() noexcept;
    ~XPseudoEditCtrl() override;

    // Moves the spin inside the frame's right edge: its width kept, its right,
    // top and bottom edges 2 pixels inside the frame's. Nothing for null.
    void PlaceSpin(CSpinButtonCtrl* spin) const;

    // The frame's colour under a visual style when the style names none.
    static constexpr COLORREF kDefaultBorder = RGB(75, 111, 155);

protected:
    void OnPaint() override;

    XXPTheme m_theme;
    bool m_bThemeDecided = false;
    bool m_bThemed = false;
};
