// CConverter: the Convert dialog. Reads a schedule file of an older version
// record by record (LegacyTaskRecord) and writes a new file of task records.
// The caller presets the source path; after OK the same member holds the
// path of the converted file.
#pragma once

#include "CDialog.h"
#include "TerminalPrompts.h"
#include "TerminalTools.h"

#include <windows.h>

class CConverter : public CDialog {
public:
    static constexpr size_t kPathSize = 1300;

    explicit CConverter(HWND parent = nullptr, TerminalPrompts* prompts = nullptr) noexcept;

    // In: the source proposed. Out (IDOK): the target's path.
    char m_szPath[kPathSize + 1] = {};

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnDropFiles(HDROP drop) override;
    void OnOK() override;

private:
    void Browse(int edit, UINT filter);
    void Fail(UINT message, DWORD error = ERROR_SUCCESS);
    // The conversion of OnOK's steps; true when the target was written.
    bool Convert(const char* source, const char* target);

    TerminalPrompts m_ownPrompts;
    TerminalPrompts* m_prompts;
};
