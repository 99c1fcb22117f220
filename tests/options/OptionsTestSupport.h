// What the Options tests share: the shared dialog driving, under the names
// the Options tests call it by.
#pragma once

#include "DialogDriving.h"
#include "ModuleInstance.h"

#include <commctrl.h>

// A check box clicked the way the mouse does it (state flips, parent told).
inline void ClickBox(HWND dialog, int id)
{
    Click(dialog, id);
}
