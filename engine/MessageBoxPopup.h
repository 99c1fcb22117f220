// The service's pop-up: message boxes instead of the user executive's dialogs.
#pragma once

#include "PopupHost.h"

#include <windows.h>

#include <atomic>

using MessageBoxProc = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

class CMessageBoxPopup : public IPopupHost {
public:
    // The caption of every box.
    static constexpr const char kCaption[] = "Zub Scheduler";

    // box: the call that shows a box ("MessageBoxA"; tests record the flags).
    explicit CMessageBoxPopup(MessageBoxProc box = &MessageBoxA);

    // The "TopMost" value of the latest settings read; questions stay on top
    // of other windows while it is on.
    void SetTopMost(int topMost) { m_topMost = topMost != 0; }

    int ShowPopupMessage(HWND owner, const char* text, int style) override;

private:
    MessageBoxProc m_box;
    std::atomic<bool> m_topMost{true};
};
