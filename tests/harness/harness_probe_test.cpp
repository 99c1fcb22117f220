// A test program that the harness's own check (wine_exec_test.sh) runs
// through CTest's emulator: one test reads how Wine started it, one waits to
// be ended from outside.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// The process's Linux personality flags, read through Wine's Z: drive.
bool ReadPersonality(unsigned long& flags)
{
    HANDLE file = CreateFileA("Z:\\proc\\self\\personality", GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char text[32] = {};
    DWORD read = 0;
    const BOOL ok = ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    if (!ok || read == 0)
        return false;
    text[read] = '\0';
    char* end = nullptr;
    flags = std::strtoul(text, &end, 16);
    return end != text;
}

TEST(HarnessProbeTest, RunsWithoutAddressSpaceRandomisation)
{
    if (std::getenv("ZUB_ASLR_REFUSED"))
        GTEST_SKIP() << "this machine refuses to turn randomisation off";
    unsigned long flags = 0;
    ASSERT_TRUE(ReadPersonality(flags));
    constexpr unsigned long kAddrNoRandomize = 0x0040000;
    EXPECT_NE(flags & kAddrNoRandomize, 0ul) << "personality " << std::hex << flags;
}

// Run only by the harness's check, which ends it with taskkill.
TEST(HarnessProbeTest, DISABLED_WaitsToBeEnded)
{
    std::printf("probe: waiting\n");
    std::fflush(stdout);
    Sleep(120000);
}

}  // namespace
