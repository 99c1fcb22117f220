// The context-menu extension's registry entries under HKEY_CLASSES_ROOT: the
// program ids, the class with its in-process server and type library, and
// the context-menu handler key of all files; and its type library.
#pragma once

#include <windows.h>

// Writes the entries for the module at modulePath and registers the type
// library bound to it. S_OK, or the first failure.
HRESULT RegisterContextMenuExtension(const char* modulePath);
// Removes them. The handler key goes only while it names this class (another
// product may have taken the name since); keys already gone count as removed.
HRESULT UnregisterContextMenuExtension();
