/*
 * Wraps the Win32 registry calls for tests, by root and path or on an open key. The path-based
 * writes and the delete pass the registry's code back, while the OrFail pair turns a failed write
 * into a test failure. Reads ask for the size first where the length can vary, then fetch the
 * data, and fold any failure into a "missing" answer. CKeyKeeper copies a key's values when
 * constructed and restores them when destroyed, so it has to be constructed before the test
 * changes the key.
 */
#include "TestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

LONG SetDwordValue(HKEY root, const char* path, const char* name, DWORD value)
{
    return RegSetKeyValueA(root, path, name, REG_DWORD, &value, sizeof(value));
}

LONG SetStringValue(HKEY root, const char* path, const char* name, const std::string& value)
{
    // The size counts the terminating null, which a REG_SZ value is expected to include: "abc" is
    // stored as 4 bytes.
    return RegSetKeyValueA(root, path, name, REG_SZ, value.c_str(),
                           static_cast<DWORD>(value.size() + 1));
}

LONG DeleteValue(HKEY root, const char* path, const char* name)
{
    return RegDeleteKeyValueA(root, path, name);
}

LONG SetRawValue(HKEY root, const char* path, const char* name, DWORD type,
                 const std::vector<BYTE>& data)
{
    return RegSetKeyValueA(root, path, name, type, data.data(), static_cast<DWORD>(data.size()));
}

bool QueryRawValue(HKEY root, const char* path, const char* name, DWORD& type,
                   std::vector<BYTE>& data)
{
    DWORD size = 0;
    data.clear();
    // Asks for the size alone. RRF_NOEXPAND keeps the %NAME% parts of a REG_EXPAND_SZ value as
    // they were stored.
    if (RegGetValueA(root, path, name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return false;
    // An empty value leaves the vector empty, so the second read passes null instead of a buffer.
    // The later resize trims the vector to the size that read reported.
    data.resize(size);
    if (RegGetValueA(root, path, name, RRF_RT_ANY | RRF_NOEXPAND, &type,
                     size ? data.data() : nullptr, &size) != ERROR_SUCCESS) {
        data.clear();
        return false;
    }
    data.resize(size);
    return true;
}

std::vector<BYTE> GetRawValue(HKEY root, const char* path, const char* name, DWORD* type)
{
    DWORD stored = REG_NONE;
    std::vector<BYTE> data;
    // A failed query may already have written a type, so it is set back to REG_NONE to match the
    // empty bytes.
    if (!QueryRawValue(root, path, name, stored, data))
        stored = REG_NONE;
    if (type != nullptr)
        *type = stored;
    return data;
}

std::string GetTextValue(HKEY root, const std::string& path, const char* name,
                         const std::string& missing)
{
    DWORD size = 0;
    // The type filter makes a DWORD or binary value count as missing, just as an absent one does.
    if (RegGetValueA(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return missing;
    std::string text(size, '\0');
    if (RegGetValueA(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
        ERROR_SUCCESS)
        return missing;
    // The registry's size includes the terminating null, which std::string must not keep: "abc" is
    // read as 4 characters and cut to 3.
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool KeyExists(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

DWORD GetDwordValue(HKEY root, const char* path, const char* name, DWORD missing)
{
    // A value of another type fails the read as well, and the caller gets `missing`.
    DWORD value = missing;
    DWORD size = sizeof(value);
    if (RegGetValueA(root, path, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return missing;
    return value;
}

std::string TestScratchKeyPath()
{
    // Valid only while a test runs: outside one, current_test_info() returns null. The process id
    // in the path keeps test programs running side by side off each other's keys.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string path = std::string("Software\\ZubTests\\") + info->test_suite_name() + "-" +
                       info->name() + "-" + std::to_string(::GetCurrentProcessId());
    for (char& c : path) {
        if (c == '/')
            c = '_';
    }
    return path;
}

void SetTextOrFail(HKEY key, const char* name, const char* text, DWORD type)
{
    // A failing ASSERT_EQ returns from this helper only, so the calling test goes on after the
    // failure is recorded.
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>(std::strlen(text) + 1)),
              ERROR_SUCCESS);
}

void SetDwordOrFail(HKEY key, const char* name, DWORD value)
{
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                             sizeof(value)),
              ERROR_SUCCESS);
}

// A key that cannot be opened is taken as not existing, which makes the destructor delete it.
CKeyKeeper::CKeyKeeper(HKEY root, const char* path) : m_root(root), m_path(path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    m_existed = true;
    for (DWORD i = 0;; ++i) {
        char name[512];
        // Both sizes are in-out parameters: each call replaces them with the lengths it found, so
        // they are set to the full buffer sizes again for every value.
        DWORD nameSize = sizeof(name);
        BYTE data[4096];
        DWORD dataSize = sizeof(data);
        DWORD type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        m_values[name] = Value{type, std::vector<BYTE>(data, data + dataSize)};
    }
    RegCloseKey(key);
}

CKeyKeeper::~CKeyKeeper()
{
    if (!m_existed) {
        // RegDeleteKeyA refuses a key that has subkeys, so the test removes those itself.
        RegDeleteKeyA(m_root, m_path.c_str());
        return;
    }
    HKEY key = nullptr;
    // Creates rather than opens, so that values also come back when the test deleted the whole
    // key.
    if (RegCreateKeyExA(m_root, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    // Names are gathered before anything is deleted, because deleting during the enumeration would
    // shift the indexes and skip values.
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameSize = sizeof(name);
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    for (const std::string& name : names)
        RegDeleteValueA(key, name.c_str());
    for (const auto& [name, value] : m_values)
        RegSetValueExA(key, name.c_str(), 0, value.type, value.data.data(),
                       static_cast<DWORD>(value.data.size()));
    RegCloseKey(key);
}
