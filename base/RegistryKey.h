// An open registry key that closes itself, with the writers of the value types
// the programs store.
#pragma once

#include <windows.h>

#include "UniqueHandle.h"

class RegistryKey {
public:
    RegistryKey() = default;

    // Opens an existing key; KEY_READ unless more is needed.
    // ERROR_SUCCESS or the system error code (the key stays closed).
    [[nodiscard]] LONG Open(HKEY root, const char* path, REGSAM access = KEY_READ);

    // Creates the key, or opens it when it exists (non-volatile).
    // ERROR_SUCCESS or the system error code (the key stays closed).
    [[nodiscard]] LONG Create(HKEY root, const char* path, REGSAM access = KEY_WRITE);

    [[nodiscard]] HKEY Get() const noexcept { return m_key.Get(); }
    [[nodiscard]] bool IsOpen() const noexcept { return m_key.IsValid(); }
    explicit operator bool() const noexcept { return IsOpen(); }
    void Close() noexcept { m_key.Reset(); }

    // Writers; each returns ERROR_SUCCESS or the system error code.
    [[nodiscard]] LONG SetDword(const char* name, DWORD value) const;
    [[nodiscard]] LONG SetBinary(const char* name, const void* data, DWORD size) const;
    // A REG_SZ with its terminating zero.
    [[nodiscard]] LONG SetText(const char* name, const char* text) const;
    // A value that is already missing counts as deleted.
    [[nodiscard]] LONG DeleteValue(const char* name) const;

private:
    UniqueRegKey m_key;
};
