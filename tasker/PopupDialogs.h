// The user executive's pop-up dialogs: the texts of message tasks and the
// question asked before a task runs while "Warn" is set.
#pragma once

#include "PopupHost.h"
#include "PopupRes.h"

#include <windows.h>

#include <cstddef>

class XSchedulerBase;

// A run of this many characters without a blank or a line end gets a line
// break after it.
constexpr size_t kPopupWordBreak = 50;
// How far each pop-up open at once moves right and down, and how many steps
// the cascade takes before it starts again in the centre.
constexpr int kPopupCascadeStep = 20;
constexpr int kPopupCascadeLast = 9;

class CUserPopupHost : public IPopupHost {
public:
    // module holds the dialog templates and the pop-up icon (icon 2; the
    // Windows logo stands in for it). scheduler supplies the latest TopMost
    // and ActDlg; without one TopMost is on and ActDlg off. Both must outlive
    // every pop-up.
    CUserPopupHost(HINSTANCE module, const XSchedulerBase* scheduler);
    ~CUserPopupHost() override;
    CUserPopupHost(const CUserPopupHost&) = delete;
    CUserPopupHost& operator=(const CUserPopupHost&) = delete;

    // Shows the text in a message (style 0, result 1) or question (style 4,
    // result IDYES or IDNO) dialog and waits until it is closed. Any thread.
    int ShowPopupMessage(HWND owner, const char* text, int style) override;

private:
    HINSTANCE m_module;
    const XSchedulerBase* m_scheduler;
    HICON m_icon;
};

// Copies text into output with a line feed after every 50 characters that
// follow each other without a blank or a line feed. The result is cut, never
// overrun, at outputSize - 1 characters.
char* BreakLongWords(const char* text, char* output, size_t outputSize);

// The pop-ups shown at once fan out: the dialog moves 20 pixels right and
// down per pop-up already open, up to nine steps, then starts again.
void CascadePopup(HWND dialog);
// Sets the cascade back to the centre (at start, and for tests).
void ResetPopupCascade();
// The cascade's current step (for tests).
int GetPopupCascade();
