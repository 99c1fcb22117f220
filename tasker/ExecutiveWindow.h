// The user executive's hidden window "Zub Window" of the class "ZubClass":
// it receives the Terminal's private messages, the tray icon's notifications
// and the tray menu's commands.
#pragma once

#include "CWnd.h"

#include <windows.h>

class XUSRScheduler;

// The object of the hidden window: it hands the window's messages to the
// scheduler. Once its window exists it lives on the heap as long as the
// window does.
class CExecutiveWindow : public CWnd {
public:
    explicit CExecutiveWindow(XUSRScheduler* scheduler) noexcept : m_scheduler(scheduler) {}

    // Hands the object to its window, which deletes it when it is gone.
    void DeleteWithWindow() noexcept { m_deleteWithWindow = true; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void PostNcDestroy() override;

private:
    void HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    XUSRScheduler* m_scheduler;
    bool m_deleteWithWindow = false;
};

// Registers "ZubClass" for the hidden window. 1 when the class is registered.
int RegisterExecutiveClass();

// Creates the hidden window for the scheduler, whose window it becomes, and
// hides it. The window, or nullptr when it cannot be created.
HWND CreateHiddenWindow(XUSRScheduler* scheduler);

// The message loop's exit code after an exception ended a handler.
constexpr int kExceptionQuitCode = 1;
