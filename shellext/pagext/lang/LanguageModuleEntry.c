/* The entry of a resource-only language module. The property page loads it
   as a data file, so this never runs there; it only lets the linker make a
   DLL without the C runtime. */
#include <windows.h>

BOOL WINAPI LanguageModuleEntry(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
