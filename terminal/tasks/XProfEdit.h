// XProfEdit: one profile's title, command, type and comment, for the
// Options' profiles page ("Edit profile" or "New profile").
//
// The caller sets the members, runs the dialog and, on IDOK, reads the four
// values back (trimmed; the title and the command are never empty then).
#pragma once

#include "CComboBox.h"
#include "CDialog.h"
#include "CEdit.h"

class XProfEdit : public CDialog {
public:
    explicit XProfEdit(HWND parent = nullptr) noexcept;
    ~XProfEdit() override;

    char m_szCommand[512] = {};
    char m_szTitle[512] = {};
    char m_szComment[512] = {};
    // 0 Application, 1 Document, 2 Message, 3 System Shut down.
    int m_nType = 0;
    // 1 edits an existing profile, 0 makes a new one (the caption only).
    int m_bEditMode = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnDropFiles(HDROP drop) override;

private:
    void OnBrowse();

    CEdit m_edComment;
    CEdit m_edCommand;
    CEdit m_edTitle;
    CComboBox m_cbType;
};
