#include "FileVersion.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string VersionFile(const char* tag)
{
    return TestProgramFolder() + "version_" + tag + ".dll";
}

struct VersionCase {
    const char* installed;  // a tag, or a file without a version resource
    const char* offered;
    int expected;
};

// (major, minor) pairs decide; build numbers never do; a file without a
// version never makes the installer ask.
TEST(IsSameOrNewerVersionTest, ComparesMajorThenMinor)
{
    const VersionCase cases[] = {
        {"4_100_0", "5_0_0", 1},   // 4.100 is older than 5.0
        {"5_0_0", "4_100_0", 0},
        {"8_20_0", "8_2_0", 0},    // 8.20 is newer than 8.2
        {"8_2_0", "8_20_0", 1},
        {"8_2_999", "8_2_1", 1},   // same major and minor: never newer
        {"8_2_1", "8_2_999", 1},
        {"8_2_0", "8_2_0", 1},
        {nullptr, "8_2_0", 1},     // installed file without a version
        {"8_20_0", nullptr, 1},    // new file without a version
        {"missing", "8_2_0", 1},   // no installed file
    };
    std::string plain = TestProgramFolder() + "no_version.txt";
    ASSERT_TRUE(WriteWholeFile(plain, "no version here"));
    for (const VersionCase& c : cases) {
        std::string installed = c.installed ? VersionFile(c.installed) : plain;
        std::string offered = c.offered ? VersionFile(c.offered) : plain;
        SCOPED_TRACE(installed + " <- " + offered);
        EXPECT_EQ(IsSameOrNewerVersion(installed.c_str(), offered.c_str()), c.expected);
    }
    ::DeleteFileA(plain.c_str());
}

TEST(IsSameOrNewerVersionTest, ReadsTheFixedVersionsPair)
{
    WORD major = 0, minor = 0;
    ASSERT_TRUE(ReadMajorMinorVersion(VersionFile("4_100_0").c_str(), &major, &minor));
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 100);
}

}  // namespace
