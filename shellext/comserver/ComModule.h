// A COM server module's life: the count of live objects and server locks that
// decides DllCanUnloadNow. Each extension DLL links its own copy.
#pragma once

#include <windows.h>

void ModuleLock();
void ModuleUnlock();
[[nodiscard]] LONG ModuleLockCount();

// DllRegisterServer's work: hands the module's own full path to `registrar`.
[[nodiscard]] HRESULT RegisterModule(HRESULT (*registrar)(const char* path));
