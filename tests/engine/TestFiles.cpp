/*
 * Moves whole files between disk and memory through Win32 handles and reports a failed open or a
 * short transfer as a GoogleTest failure. Reading records the failure and still returns a vector,
 * while writing leaves at once when the file cannot be created.
 */
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

std::vector<unsigned char> ReadWholeFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << path;
    // An ASSERT cannot stand in a function that returns a value, so EXPECT records the failure and
    // this test does the leaving.
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    if (!bytes.empty()) {
        EXPECT_TRUE(ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr));
        EXPECT_EQ(got, bytes.size());
    }
    CloseHandle(h);
    return bytes;
}

void WriteWholeFile(const std::string& path, const void* data, size_t size)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    if (size > 0) {
        EXPECT_TRUE(WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr));
        EXPECT_EQ(written, size);
    }
    CloseHandle(h);
}
