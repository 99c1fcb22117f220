/*
 * Checks the text, path and error-message helpers, mostly by tables of inputs and expected
 * results. Expected system messages and the Windows folder are asked from the system at run time,
 * so the tests don't depend on its language or install path. The folder tests work on a real tree
 * below the temporary folder, which the fixture removes after each test.
 */
#include "TextUtils.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::string WindowsFolder()
{
    char dir[MAX_PATH];
    GetWindowsDirectoryA(dir, MAX_PATH);
    return dir;
}

// Only the space character counts as a blank: a leading tab stays, and a trailing line break stops
// the trimming at that end.
TEST(TrimSpacesTest, RemovesOnlyBlanksAtBothEnds)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"  Backup ", "Backup"},
        {"a b", "a b"},
        {"\tx ", "\tx"},
        {" x\r\n", "x\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The literals must not be written to, so each case is copied into an array; a case text
        // may have at most 31 characters.
        char text[32];
        std::strcpy(text, c.in);
        EXPECT_STREQ(TrimSpaces(text), c.out);
    }
}

// The first quote may stand anywhere in the text. Without a closing quote the rest of the text is
// taken, and without any quote the whole text, arguments included.
TEST(ExtractQuotedPathTest, TakesTheQuotedProgramOrTheWholeText)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\"C:\\A B\\x.exe\" /s", "C:\\A B\\x.exe"},
        {"C:\\A\\x.exe /s", "C:\\A\\x.exe /s"},
        {"run \"C:\\q\\y.exe\" \"arg\"", "C:\\q\\y.exe"},
        {"\"C:\\open ended", "C:\\open ended"},
        {"\"\"", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        char out[64];
        EXPECT_STREQ(ExtractQuotedPath(c.in, out, sizeof out), c.out);
    }
}

TEST(ExtractQuotedPathTest, StaysInsideTheOutput)
{
    char out[8];
    std::memset(out, '#', sizeof out);
    // A size of 5 gives four characters and the terminator; out[5] is the first byte outside it.
    ExtractQuotedPath("\"C:\\a very long path\\x.exe\"", out, 5);
    EXPECT_STREQ(out, "C:\\a");
    EXPECT_EQ(out[5], '#');
}

TEST(FormatErrorTextTest, PrefixesTheCodeToTheSystemText)
{
    for (DWORD code : {2u, 5u, 1060u}) {
        SCOPED_TRACE(code);
        char system[512] = "";
        // Inserts are ignored because no arguments are passed for them. The comparison below is
        // exact, so any line end in the system's text must be kept.
        DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                 code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), system,
                                 sizeof system, nullptr);
        // Without a system text the comparison would say nothing about the prefix.
        ASSERT_GT(n, 0u);
        char out[600];
        EXPECT_EQ(std::string(FormatErrorText(out, sizeof out, code)),
                  "(" + std::to_string(code) + ") " + system);
    }
}

TEST(FormatErrorTextTest, UnknownCodeGivesQuestionMarks)
{
    char out[64];
    EXPECT_STREQ(FormatErrorText(out, sizeof out, 0x2FFFFFFF), "(805306367) ???");
}

TEST(FormatErrorTextTest, ALongTextIsCutToTheBuffer)
{
    char out[16];
    std::memset(out, '#', sizeof out);
    // Of the 11 characters that fit in 12 bytes, "(2) " takes 4 and the system text the other 7.
    FormatErrorText(out, 12, 2);
    EXPECT_EQ(std::strlen(out), 11u);
    EXPECT_EQ(std::strncmp(out, "(2) ", 4), 0);
    EXPECT_EQ(out[12], '#');
}

// A program without a folder gives the Windows folder, even when an argument contains backslashes.
// The result has no trailing separator, so a program in the root of C gives "C:".
TEST(GetCommandFolderTest, FindsTheProgramsFolder)
{
    const std::string windows = WindowsFolder();
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"C:\\Tools\\x.exe /q", "C:\\Tools"},
        {"\"C:\\Program Files\\A\\a.exe\" -x", "C:\\Program Files\\A"},
        {"  \"C:\\Program Files\\A\\a.exe\"  ", "C:\\Program Files\\A"},
        {"notepad.exe file.txt", windows},
        {"C:x.exe", "C:"},
        {"C:\\x.exe", "C:"},
        {"\"C:\\no close\\a.exe", windows},  // no closing quote: no program
        {"tool.exe C:\\data\\in.txt", windows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        char in[128];
        std::strcpy(in, c.in);
        char out[MAX_PATH];
        EXPECT_EQ(std::string(GetCommandFolder(in, out, sizeof out)), c.out);
    }
}

class CreateDirectoryPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps test programs that run at the same time out of each other's
        // folders. The root is only named here; creating it is part of what the tests check.
        m_root = std::string(temp) + "zubdirs" + std::to_string(GetCurrentProcessId());
    }
    void TearDown() override
    {
        // Deepest first, as only an empty folder can be removed. Calls for folders that a test
        // didn't create just fail.
        RemoveDirectoryA((m_root + "\\A\\B").c_str());
        RemoveDirectoryA((m_root + "\\A").c_str());
        RemoveDirectoryA(m_root.c_str());
    }
    bool IsFolder(const std::string& path)
    {
        // The failure value has every bit set, including the directory bit, so it must be ruled
        // out before the bit is tested.
        DWORD a = GetFileAttributesA(path.c_str());
        return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
    }
    std::string m_root;
};

TEST_F(CreateDirectoryPathTest, TrailingSeparatorCreatesTheLastFolderToo)
{
    // Blanks at both ends and a forward slash are accepted, and the root has to be created on the
    // way.
    std::string path = " " + m_root + "\\A/B\\ ";
    char text[MAX_PATH];
    std::strcpy(text, path.c_str());
    EXPECT_TRUE(CreateDirectoryPath(text));
    EXPECT_TRUE(IsFolder(m_root + "\\A"));
    EXPECT_TRUE(IsFolder(m_root + "\\A\\B"));
}

TEST_F(CreateDirectoryPathTest, WithoutTrailingSeparatorTheLastIsLeft)
{
    // The part after the last separator is treated as a file name, so only the root and A are
    // created.
    std::string path = m_root + "\\A\\B";
    char text[MAX_PATH];
    std::strcpy(text, path.c_str());
    EXPECT_TRUE(CreateDirectoryPath(text));
    EXPECT_TRUE(IsFolder(m_root + "\\A"));
    EXPECT_FALSE(IsFolder(m_root + "\\A\\B"));
    // Again: the folders exist, so the last attempt fails harmlessly.
    std::strcpy(text, path.c_str());
    EXPECT_FALSE(CreateDirectoryPath(text));
    EXPECT_TRUE(IsFolder(m_root + "\\A"));
}

// Texts for boxes and events are formatted whole, however long the path.
TEST(FormatTextTest, TakesTheLengthTheTextNeeds)
{
    // Much longer than a usual fixed message buffer, so a cut would show.
    const std::string path(3000, 'p');
    const std::string text = FormatText("Error opening Schedule file \"%s\"\n%s", path.c_str(), "(2) x");
    EXPECT_EQ(text, "Error opening Schedule file \"" + path + "\"\n(2) x");
    EXPECT_EQ(FormatText("(%2d)", 7), "( 7)");
    EXPECT_EQ(FormatText("%s", ""), "");
}

} // namespace
