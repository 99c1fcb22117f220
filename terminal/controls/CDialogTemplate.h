// CDialogTemplate: the message dialog's template, laid out in pixels with the
// message font from the text and the style, and run from memory.
#pragma once

#include "DialogItemTemplate.h"
#include "MessageDialog.h"
#include "MessageDialogState.h"

#include <vector>

class CDialogTemplate {
public:
    static constexpr size_t kMaxItems = 20;

    // Lays out the icon, the text, the buttons and the check box; records in
    // state the icon, the buttons and the default control.
    CDialogTemplate(const char* text, unsigned style, const MessageDialogLabels& labels,
                    MessageDialogState& state);
    virtual ~CDialogTemplate();

    // Adds one control (kind as DialogItemTemplate) at a pixel rectangle.
    void AddItem(WORD kind, WORD id, const RECT& pixels, const char* text,
                 bool defaultButton = false);

    // Writes the template with the caption as title into zero-filled movable
    // local memory sized for it, runs it modally and frees it. The dialog's
    // result; 2 when the memory could not be had (after telling the user).
    INT_PTR DoModal(const char* caption, unsigned style);

    // The bytes the template takes with this caption.
    [[nodiscard]] size_t TemplateSize(const char* caption) const;
    // Writes the template to memory of TemplateSize bytes (zero-filled).
    void Write(BYTE* block, const char* caption, unsigned style) const;

    const std::vector<DialogItemTemplate>& Items() const noexcept { return m_items; }
    short m_cx = 0, m_cy = 0;  // the dialog's size in dialog units

private:
    void AddButton(int id, int index, int x0, int y, const char* label);

    std::vector<DialogItemTemplate> m_items;
    MessageDialogState& m_state;
    LONG m_baseUnits = 0;
};
