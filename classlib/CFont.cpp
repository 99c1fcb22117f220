/*
 * Creates fonts from a LOGFONTA or a few attributes, and reads them back.
 */
#include "CFont.h"

#include <cstring>

BOOL CFont::CreateFontIndirect(const LOGFONTA* logFont) noexcept
{
    return Attach(::CreateFontIndirectA(logFont));
}

BOOL CFont::CreateFont(int height, int weight, LPCSTR face, BYTE quality) noexcept
{
    LOGFONTA lf = {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = quality;
    // A longer name is cut to 31 characters plus the terminator; a null face leaves the choice to
    // GDI.
    if (face)
        lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

BOOL CFont::GetLogFont(LOGFONTA* logFont) const noexcept
{
    return GetObject(sizeof(LOGFONTA), logFont) == sizeof(LOGFONTA);
}
