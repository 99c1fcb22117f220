// What the Options tests share: the shared dialog driving, under the names
// the Options tests call it by, and the Options command run by steps.
#pragma once

#include "DialogDriving.h"
#include "ModuleInstance.h"
#include "OptionsCommand.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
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

// Runs the Options command while the steps drive it: each step gets the
// "Options" dialog and is tried again at the next tick while it answers
// false. Steps left when the dialog has closed fail the test.
inline INT_PTR RunOptionsWithSteps(const OptionsTarget& target, const SettingsPlaces& places,
                                   const HostSteps& steps,
                                   const OptionsWriters& writers = OptionsWriters::Store())
{
    HWND host = nullptr;
    Steps timed = {WaitForDialog("Options", &host)};
    for (const auto& step : steps)
        timed.push_back([step, &host] { return step(host); });
    TimedSteps run(timed);
    const INT_PTR result = RunOptionsCommand(target, places, writers);
    EXPECT_TRUE(run.Finished()) << "steps left when the dialog closed";
    return result;
}
