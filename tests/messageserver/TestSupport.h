// Helpers of the message server's tests: scratch folders and files, registry
// values and snapshots.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TimeSnapshot.h"

namespace testsupport {

inline const LCID kEnglishUs = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
inline const LCID kGerman = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);

inline TimeSnapshot Snapshot(int year, int month, int day, int hour, int minute, int second,
                             int weekday)
{
    TimeSnapshot s{};
    s.Second = second;
    s.Minute = minute;
    s.Hour = hour;
    s.Day = day;
    s.Month = month;
    s.Year = year;
    s.Weekday = weekday;
    return s;
}

// A folder of the test's own under the temporary folder, emptied.
inline std::string ScratchFolder()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    char path[MAX_PATH * 2];
    std::snprintf(path, sizeof(path), "%szubmsg-%s-%s-%lu", temp, info->test_suite_name(),
                  info->name(), GetCurrentProcessId());
    for (char* p = path + std::strlen(temp); *p != '\0'; ++p) {
        if (*p == '/')
            *p = '_';
    }
    CreateDirectoryA(path, nullptr);
    return path;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

inline bool WriteWholeFile(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size();
}

inline void SetText(HKEY key, const char* name, const char* text, DWORD type = REG_SZ)
{
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, type,
                                            reinterpret_cast<const BYTE*>(text),
                                            static_cast<DWORD>(std::strlen(text) + 1)));
}

inline void SetDword(HKEY key, const char* name, DWORD value)
{
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&value),
                                            sizeof(value)));
}

// The four-byte binary flags the Terminal writes ("EvLog", "EmailLog",
// "SMTPLogon").
inline void SetBinaryFlag(HKEY key, const char* name, DWORD value)
{
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, REG_BINARY,
                                            reinterpret_cast<const BYTE*>(&value),
                                            sizeof(value)));
}

inline void SetBinary(HKEY key, const char* name, const std::vector<BYTE>& data)
{
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, REG_BINARY, data.data(),
                                            static_cast<DWORD>(data.size())));
}

// The lines of a text ended by CR LF.
inline std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            if (start < text.size())
                lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace testsupport
