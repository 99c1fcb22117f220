// Helpers of the message server's tests: scratch folders, registry values and
// snapshots (whole files and lines come from TestFiles.h, text and DWORD values
// from TestRegistry.h).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "TestRegistry.h"
#include "TestTimes.h"

namespace testsupport {

inline const LCID kEnglishUs = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
inline const LCID kGerman = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);

// A new folder of the test's own under the temporary folder, removed when the
// test ends; without a trailing backslash.
inline std::string ScratchFolder()
{
    std::string path = TestScratchFolder("zubmsg");
    if (!path.empty())
        path.pop_back();
    return path;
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

}  // namespace testsupport
