// CMessageDialog: the dialog that ShowMessageDialog runs from its in-memory
// template. Its buttons end it with their ids; Esc and the close box end it
// only where the button set allows; Help opens the program's help file and
// leaves the dialog open.
#pragma once

#include "CDialog.h"
#include "CMessageIcon.h"
#include "MessageDialogState.h"

class CMessageDialog : public CDialog {
public:
    CMessageDialog(const DLGTEMPLATE* memoryTemplate, const MessageDialogState& state) noexcept;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    void OpenHelp();

    const MessageDialogState& m_state;
    CMessageIcon m_icon;
};
