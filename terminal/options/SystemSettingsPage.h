// Cops4: the Options page "System settings". It switches the Terminal's eight
// confirmation questions on and off and edits three general Terminal
// settings of the Terminal copy: a single Terminal, automatic quoting of
// Application commands and the preset of "reset scheduling after task
// edition".
#pragma once

#include "CCheckLst.h"
#include "OptionsPage.h"
#include "TerminalSettings.h"
#include "XDialogToolBar.h"

class XOps;

class Cops4 : public XOptionsPage {
public:
    Cops4() noexcept;

    // The host, the Terminal copy, the main frame's eight confirmation bytes
    // (index 0 delete task ... 7 quote command line) and the strip's look.
    void Link(XOps* host, TerminalSettings* settings, BYTE* confirm, int xpLook) noexcept;

    // Into the confirmation bytes go only the confirmations the user
    // switched on this page; the others keep what they hold now, so a
    // question switched off elsewhere meanwhile stays off.
    BOOL OnApply() override;
    // The host's "Reset": every confirmation on, a single Terminal and
    // automatic quoting on; the reset preset stays as it is.
    void OnReset() override;
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    // Bit i set for every confirmation byte i that is non-zero.
    DWORD BytesMask() const;
    // The items the user has not switched show the bytes as they are now.
    void FollowUnchangedItems();
    int Checked(int id) const;

    int m_bXPLook = 0;
    BYTE* m_pConfirm = nullptr;
    TerminalSettings* m_pSettings = nullptr;
    CCheckLst m_lstConfirm;
    XDialogToolBar m_strip;
    int m_bShown = 0;
    // The confirmations as the list took them from the bytes; an item that
    // differs from its bit was switched by the user.
    DWORD m_shownMask = 0;
};
