// DialogItemTemplate: one control of an in-memory dialog template, laid out
// in pixels and kept in dialog units.
#pragma once

#include <windows.h>

#include <string>

class DialogItemTemplate {
public:
    // Kinds of controls; a check box is a button with the check-box style.
    static constexpr WORD kButton = 0x0080;
    static constexpr WORD kStatic = 0x0082;
    static constexpr WORD kCheckBox = 0x0083;
    // Texts longer than this are cut.
    static constexpr size_t kMaxText = 1023;

    // Sets the style from the kind (defaultButton makes a push button the
    // default one), converts the pixel rectangle to dialog units with the
    // dialog base units (low word horizontal, high word vertical).
    void Init(WORD kind, WORD id, const RECT& pixels, const char* text, LONG baseUnits,
              bool defaultButton = false);

    // Bytes of the item in a template, from its 4-byte aligned start.
    [[nodiscard]] size_t TemplateSize() const;
    // Writes the item at an aligned address; returns the end of what it wrote.
    BYTE* Write(BYTE* at) const;

    DWORD m_dwStyle = 0;
    DWORD m_dwExtendedStyle = 0;
    short m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
    WORD m_wId = 0;
    DWORD m_dwClass = 0;
    std::string m_strText;
};

// Bytes that a text takes as a terminated wide string from the ANSI code page.
[[nodiscard]] size_t WideTemplateTextBytes(const char* text);
// Writes text as a terminated wide string; returns the end of what it wrote.
BYTE* WriteWideTemplateText(BYTE* at, const char* text);
