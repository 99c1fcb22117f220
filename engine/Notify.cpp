#include "Notify.h"

#include "ZubMessages.h"

#include <windows.h>

namespace {

// Posts the message to every top-level window of the executive's class and
// title: on Windows 9x a user-mode and a system-mode executive may both run,
// and each decides from the message whether it is meant. Returns how many
// windows got it.
int PostToExecutives(UINT message, WPARAM wParam, LPARAM lParam)
{
    int posted = 0;
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, kZubWindowClass, kZubWindowTitle)) != nullptr) {
        if (PostMessageA(window, message, wParam, lParam))
            ++posted;
    }
    return posted;
}

}  // namespace

int NotifyReloadSchedule()
{
    return PostToExecutives(WM_ZUB_RELOAD, 0, 0) > 0 ? 1 : 0;
}

void NotifyActivate(int deactivate)
{
    PostToExecutives(WM_ZUB_ACTIVATE, deactivate ? 1 : 0, 0);
}

int NotifyStop(int mode)
{
    return PostToExecutives(WM_ZUB_STOP, static_cast<WPARAM>(mode), 0) > 0 ? 0 : 1;
}
