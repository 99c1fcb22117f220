/*
 * Fills one set of static fonts and metrics from the system's settings, which the getters then
 * hand out. Init has to succeed before those values can be used, and a forced call replaces them
 * all.
 */
#include "MenuBarFonts.h"

#include <cstdlib>

CFont MenuBarFonts::s_horzFont;
CFont MenuBarFonts::s_vertFont;
int MenuBarFonts::s_itemHeight = 0;
int MenuBarFonts::s_textHeight = 0;
int MenuBarFonts::s_textOffset = 0;
int MenuBarFonts::s_cxBorder2 = 0;
int MenuBarFonts::s_cyBorder2 = 0;

BOOL MenuBarFonts::Init(BOOL force)
{
    if (!force && s_horzFont.GetSafeHandle())
        return TRUE;
    // Font handles handed out earlier die here, so users must fetch them again after a forced
    // call.
    s_horzFont.DeleteObject();
    s_vertFont.DeleteObject();
    s_cxBorder2 = ::GetSystemMetrics(SM_CXBORDER) * 2;
    s_cyBorder2 = ::GetSystemMetrics(SM_CYBORDER) * 2;

    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        // The structure of older systems ends before the padded border width.
        ncm.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
            return FALSE;
    }
    if (!s_horzFont.CreateFontIndirect(&ncm.lfMenuFont))
        return FALSE;
    LOGFONTA vert = ncm.lfMenuFont;
    // Angles count in tenths of a degree, so -900 turns the text 90 degrees clockwise.
    vert.lfEscapement = -900;
    vert.lfOrientation = -900;
    if (!s_vertFont.CreateFontIndirect(&vert))
        return FALSE;

    // lfHeight is negative when it gives the character height.
    s_textHeight = std::abs(ncm.lfMenuFont.lfHeight);
    s_itemHeight = ncm.iMenuHeight;
    int smallIcon = ::GetSystemMetrics(SM_CYSMICON);
    if (smallIcon >= s_itemHeight)
        s_itemHeight = smallIcon;
    // A menu height of 19, a small icon of 16 and a text height of 12 give an offset of 3.
    s_textOffset = (s_itemHeight - s_textHeight) / 2;
    return TRUE;
}
