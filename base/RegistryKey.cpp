/*
 * Wraps the ANSI registry calls around one owned key handle and passes their error codes back. A
 * successful Open or Create must come before the writers, which use whatever handle is held.
 */
#include "RegistryKey.h"

#include <cstring>

LONG RegistryKey::Open(HKEY root, const char* path, REGSAM access)
{
    // The held key is closed before the call, so root must not be this object's own key.
    m_key.Reset();
    return ::RegOpenKeyExA(root, path, 0, access, m_key.Put());
}

LONG RegistryKey::Create(HKEY root, const char* path, REGSAM access)
{
    m_key.Reset();
    return ::RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                             m_key.Put(), nullptr);
}

LONG RegistryKey::SetDword(const char* name, DWORD value) const
{
    return ::RegSetValueExA(m_key.Get(), name, 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

LONG RegistryKey::SetBinary(const char* name, const void* data, DWORD size) const
{
    return ::RegSetValueExA(m_key.Get(), name, 0, REG_BINARY, static_cast<const BYTE*>(data),
                            size);
}

LONG RegistryKey::SetText(const char* name, const char* text) const
{
    const size_t length = std::strlen(text);
    // The size written counts the terminator: "abc" takes 4 bytes. A length of MAXDWORD plus 1
    // would not fit a DWORD.
    if (length >= MAXDWORD)
        return ERROR_INVALID_PARAMETER;
    return ::RegSetValueExA(m_key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            static_cast<DWORD>(length + 1));
}

LONG RegistryKey::DeleteValue(const char* name) const
{
    LONG rc = ::RegDeleteValueA(m_key.Get(), name);
    return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}
