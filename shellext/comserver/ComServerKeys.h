// The registry work of an extension's DllRegisterServer and
// DllUnregisterServer: its keys under HKEY_CLASSES_ROOT and the type library
// bound into the module.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A key under HKEY_CLASSES_ROOT and one of its string values (name null: the
// default value; text null: the key only).
struct ClassesRootEntry {
    std::string key;
    const char* name;
    const char* text;
};

// The keys of a class's two ProgIDs, each naming the class and its class id,
// the version-independent one naming the versioned one as current.
[[nodiscard]] std::vector<ClassesRootEntry> ProgIdEntries(const char* progId,
                                                          const char* versionedProgId,
                                                          const char* className,
                                                          const char* classIdText);

// Creates the keys and writes the values in order; S_OK, or the failure of
// the first entry that could not be written (the rest are not tried).
[[nodiscard]] HRESULT WriteClassesRootEntries(const std::vector<ClassesRootEntry>& entries);

// Deletes each key with its subkeys; a key that is already gone counts as
// deleted. Every key is tried; S_OK, or the first failure.
[[nodiscard]] HRESULT DeleteClassesRootKeys(const std::vector<std::string>& keys);

// Registers the type library bound into the module at modulePath.
[[nodiscard]] HRESULT RegisterModuleTypeLibrary(const char* modulePath);
