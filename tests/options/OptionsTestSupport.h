// What the Options tests share: the shared dialog driving, under the names
// the Options tests call it by, and the Options command run by steps.
#pragma once

#include "DialogDriving.h"
#include "ModuleInstance.h"
#include "OptionsCommand.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// A check box clicked the way the mouse does it (state flips, parent told).
inline void ClickBox(HWND dialog, int id)
{
    Click(dialog, id);
}

// Steps that each get the Options dialog.
using HostSteps = std::vector<std::function<bool(HWND)>>;

// The Options dialog's OK and Cancel, posted: OK may show a box.
inline bool PressOk(HWND host)
{
    PostClick(host, IDOK);
    return true;
}
inline bool PressCancel(HWND host)
{
    PostClick(host, IDCANCEL);
    return true;
}

// The captions and texts of the dialogs this process shows, for a failure
// message.
inline std::string ShownDialogs()
{
    std::string list;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            char cls[64] = "";
            ::GetClassNameA(hwnd, cls, sizeof(cls));
            if (::IsWindowVisible(hwnd) && std::strcmp(cls, "#32770") == 0)
                *reinterpret_cast<std::string*>(lp) +=
                    " [\"" + TextOf(hwnd) + "\": \"" + BoxText(hwnd) + "\"]";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&list));
    return list;
}

// Runs the Options command while the steps drive it: each step gets the
// "Options" dialog and is tried again at the next tick while it answers
// false. Steps left when the dialog has closed fail the test. A step that
// waits a minute, or a dialog still open a minute after the last step,
// fails the test with the dialogs then shown, and cancels them: the test
// ends instead of waiting for the harness's timeout.
inline INT_PTR RunOptionsWithSteps(const OptionsTarget& target, const SettingsPlaces& places,
                                   const HostSteps& steps,
                                   const OptionsWriters& writers = OptionsWriters::Store())
{
    constexpr DWORD kStallMs = 60000;
    HWND host = nullptr;
    DWORD waitingSince = 0;
    bool abandoned = false;
    Steps timed = {WaitForDialog("Options", &host)};
    for (const auto& step : steps)
        timed.push_back([step, &host] { return step(host); });
    // The last step waits for the dialog to close, so that a box no step
    // answers is caught as well.
    const size_t given = timed.size();
    timed.push_back([&host] { return !::IsWindow(host); });
    size_t done = 0;
    for (size_t i = 0; i < timed.size(); ++i) {
        timed[i] = [i, step = timed[i], &waitingSince, &abandoned, &done] {
            if (abandoned)
                return true;
            if (step()) {
                waitingSince = 0;
                ++done;
                return true;
            }
            const DWORD now = ::GetTickCount();
            if (waitingSince == 0) {
                waitingSince = now;
            } else if (now - waitingSince > kStallMs) {
                ADD_FAILURE() << "step " << i << " waited a minute; shown:" << ShownDialogs();
                abandoned = true;
                ::EnumThreadWindows(
                    ::GetCurrentThreadId(),
                    [](HWND hwnd, LPARAM) -> BOOL {
                        char cls[64] = "";
                        ::GetClassNameA(hwnd, cls, sizeof(cls));
                        if (::IsWindowVisible(hwnd) && std::strcmp(cls, "#32770") == 0)
                            ::PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                        return TRUE;
                    },
                    0);
            }
            return false;
        };
    }
    TimedSteps run(timed);
    const INT_PTR result = RunOptionsCommand(target, places, writers);
    EXPECT_TRUE(abandoned || done >= given) << "steps left when the dialog closed";
    return result;
}
