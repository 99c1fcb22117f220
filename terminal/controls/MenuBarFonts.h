// MenuBarFonts: the fonts and metrics that every menu bar of the program
// shares: the menu font horizontal and turned by 90 degrees, the height of an
// item and of its text, and the doubled border widths the bar layout uses.
// Built from the system's non-client metrics; rebuilt after a setting change.
#pragma once

#include "CFont.h"

class MenuBarFonts {
public:
    // Builds the fonts and metrics. Without force, does nothing when the
    // horizontal font exists already. FALSE when a font cannot be made.
    static BOOL Init(BOOL force);

    static HFONT HorzFont() noexcept { return s_horzFont; }
    static HFONT VertFont() noexcept { return s_vertFont; }
    // The larger of the menu height and the small icon height.
    static int ItemHeight() noexcept { return s_itemHeight; }
    // The menu font's character height.
    static int TextHeight() noexcept { return s_textHeight; }
    // The space above the text inside an item.
    static int TextOffset() noexcept { return s_textOffset; }
    // Twice SM_CXBORDER and twice SM_CYBORDER.
    static int CxBorder2() noexcept { return s_cxBorder2; }
    static int CyBorder2() noexcept { return s_cyBorder2; }

private:
    static CFont s_horzFont;
    static CFont s_vertFont;
    static int s_itemHeight;
    static int s_textHeight;
    static int s_textOffset;
    static int s_cxBorder2;
    static int s_cyBorder2;
};
