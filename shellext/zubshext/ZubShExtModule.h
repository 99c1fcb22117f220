// The context-menu extension module's life: the count of live objects and
// server locks that decides DllCanUnloadNow.
#pragma once

#include <windows.h>

void ZubShExtLock();
void ZubShExtUnlock();
[[nodiscard]] LONG ZubShExtLockCount();
