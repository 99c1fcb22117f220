// The extension module's life: its instance, and the count of live objects
// and server locks that decides DllCanUnloadNow.
#pragma once

#include <windows.h>

void ModuleLock();
void ModuleUnlock();
[[nodiscard]] LONG ModuleLockCount();
