/*
 * Turns a control description into the binary item of a dialog template. Init fills the fields,
 * TemplateSize tells how much room they need, and Write emits them in the same order and size, so
 * the two must change together. Neither adds padding between items, so the caller aligns each
 * start to 4 bytes.
 */
#include "DialogItemTemplate.h"

#include <cstring>

void DialogItemTemplate::Init(WORD kind, WORD id, const RECT& pixels, const char* text,
                              LONG baseUnits, bool defaultButton)
{
    switch (kind) {
    // The check-box kind is no window class, so the button class is stored in its place.
    case kCheckBox:
        m_dwClass = kButton;
        m_dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
        break;
    case kButton:
        m_dwClass = kButton;
        m_dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                    (defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
    default:
        m_dwClass = kStatic;
        m_dwStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
        break;
    }
    m_dwExtendedStyle = 0;
    m_wId = id;
    int bx = LOWORD(baseUnits), by = HIWORD(baseUnits);
    // The fallbacks also keep the divisions below from dividing by zero.
    if (bx <= 0) bx = 8;
    if (by <= 0) by = 16;
    // With base units 8 and 16, 80 pixels across become 40 units and 32 down become 16; fractions
    // are dropped.
    m_x = (short)(pixels.left * 4 / bx);
    m_y = (short)(pixels.top * 8 / by);
    m_cx = (short)((pixels.right - pixels.left) * 4 / bx);
    m_cy = (short)((pixels.bottom - pixels.top) * 8 / by);
    m_strText = text ? text : "";
    if (m_strText.size() > kMaxText)
        m_strText.resize(kMaxText);
}

size_t WideTemplateTextBytes(const char* text)
{
    // Length -1 makes the count include the terminator.
    int count = ::MultiByteToWideChar(CP_ACP, 0, text ? text : "", -1, nullptr, 0);
    return (count > 0 ? (size_t)count : 1) * sizeof(WCHAR);
}

BYTE* WriteWideTemplateText(BYTE* at, const char* text)
{
    size_t bytes = WideTemplateTextBytes(text);
    int count = ::MultiByteToWideChar(CP_ACP, 0, text ? text : "", -1, (LPWSTR)at,
                                      (int)(bytes / sizeof(WCHAR)));
    if (count <= 0) {
        *(WCHAR*)at = 0;
        // One terminator is written, so the result is still a valid empty string.
        return at + sizeof(WCHAR);
    }
    return at + bytes;
}

// Header, class ordinal (0xFFFF and the class), text, creation-data word.
size_t DialogItemTemplate::TemplateSize() const
{
    return sizeof(DLGITEMTEMPLATE) + 2 * sizeof(WORD) + WideTemplateTextBytes(m_strText.c_str()) +
           sizeof(WORD);
}

BYTE* DialogItemTemplate::Write(BYTE* at) const
{
    DLGITEMTEMPLATE header = {};
    header.style = m_dwStyle;
    header.dwExtendedStyle = m_dwExtendedStyle;
    header.x = m_x;
    header.y = m_y;
    header.cx = m_cx;
    header.cy = m_cy;
    header.id = m_wId;
    std::memcpy(at, &header, sizeof(header));
    at += sizeof(header);
    // 0xFFFF announces a class ordinal instead of a class name.
    WORD classOrdinal[2] = {0xFFFF, (WORD)m_dwClass};
    std::memcpy(at, classOrdinal, sizeof(classOrdinal));
    at += sizeof(classOrdinal);
    at = WriteWideTemplateText(at, m_strText.c_str());
    // Zero means that no creation data follows.
    WORD creationData = 0;
    std::memcpy(at, &creationData, sizeof(creationData));
    return at + sizeof(creationData);
}
