// Registry values of scratch or product keys, and a key kept as it was.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// Each returns the registry's code; a test that depends on the write checks
// it (ASSERT_EQ(..., ERROR_SUCCESS)), others may ignore it.
LONG SetDwordValue(HKEY root, const char* path, const char* name, DWORD value);
LONG SetStringValue(HKEY root, const char* path, const char* name, const std::string& value);
LONG DeleteValue(HKEY root, const char* path, const char* name);
// A value of any type as its bytes.
LONG SetRawValue(HKEY root, const char* path, const char* name, DWORD type,
                 const std::vector<BYTE>& data);
// The stored value's type and bytes, unexpanded; false when it is missing.
bool QueryRawValue(HKEY root, const char* path, const char* name, DWORD& type,
                   std::vector<BYTE>& data);
// The stored bytes and their type in *type; empty and REG_NONE when there is
// no value.
std::vector<BYTE> GetRawValue(HKEY root, const char* path, const char* name,
                              DWORD* type = nullptr);
// The stored text (REG_SZ), or `missing` when there is none.
std::string GetTextValue(HKEY root, const std::string& path, const char* name,
                         const std::string& missing = "<missing>");
bool KeyExists(HKEY root, const std::string& path);
// The stored DWORD, or `missing` when there is none.
DWORD GetDwordValue(HKEY root, const char* path, const char* name, DWORD missing);

// A key path of the running test's own, "Software\\ZubTests\\<suite>-<test>-<process id>"
// (the '/' of a parameterised test's names made '_'); the test creates and
// removes the key itself.
std::string TestScratchKeyPath();

// Values written into an open key; a failed write fails the test.
void SetTextOrFail(HKEY key, const char* name, const char* text, DWORD type = REG_SZ);
void SetDwordOrFail(HKEY key, const char* name, DWORD value);

// Keeps every value of a key as it was and puts them back at the end of the
// scope (values added meanwhile are deleted).
class CKeyKeeper {
public:
    CKeyKeeper(HKEY root, const char* path);
    ~CKeyKeeper();
    CKeyKeeper(const CKeyKeeper&) = delete;
    CKeyKeeper& operator=(const CKeyKeeper&) = delete;

private:
    struct Value {
        DWORD type;
        std::vector<BYTE> data;
    };
    HKEY m_root;
    std::string m_path;
    bool m_existed = false;
    std::map<std::string, Value> m_values;
};
