// The extension's registry entries under HKEY_CLASSES_ROOT: the program ids,
// the class with its in-process server, and the property-sheet handler keys
// of all files, directories, folders and drives; and its type library.
#pragma once

#include <windows.h>

// Writes the entries for the module at modulePath and registers its type
// library. S_OK, or the first failure.
HRESULT RegisterPageExtension(const char* modulePath);
// Removes them; keys that are already gone count as removed.
HRESULT UnregisterPageExtension();
