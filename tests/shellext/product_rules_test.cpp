// The rules of the product entries: which products apply, which command a
// selected object gets, how "%1" and the description are made.
#include "LanguageResourceLoader.h"
#include "ProductRegistration.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The first argument tells whether the object is a directory; the other three are the flags for
// files, folders and drives. A file is matched against the files flag alone, while a directory
// matches on the folders flag or the drives flag.
TEST(ProductRulesTest, FilesFoldersAndDrivesApplyByTheirFlags)
{
    EXPECT_TRUE(ProductApplies(false, true, false, false));
    EXPECT_FALSE(ProductApplies(false, false, true, true));
    EXPECT_TRUE(ProductApplies(true, false, true, false));
    EXPECT_TRUE(ProductApplies(true, false, false, true)) << "drives count as directories";
    EXPECT_FALSE(ProductApplies(true, true, false, false));
}

TEST(ProductRulesTest, TheCommandFollowsTheKindOfObjectWithCommandAsFallback)
{
    CTempFolder folder("rules");
    std::string file = folder.File("a file.txt");
    ASSERT_TRUE(WriteWholeFile(file, "x"));
    // Path() ends in a separator, which is cut here so that the folder is passed the way a
    // selected folder is named.
    std::string dir = folder.Path().substr(0, folder.Path().size() - 1);
    ProductEntry p;
    p.command = "cmd %1";
    p.filesCommand = "files %1";
    p.foldersCommand = "";
    p.drivesCommand = "drives %1";
    EXPECT_EQ(ChooseProductCommand(p, file), "files %1");
    EXPECT_EQ(ChooseProductCommand(p, dir), "cmd %1") << "an empty folder command falls back";
    EXPECT_EQ(ChooseProductCommand(p, "C:\\"), "drives %1");
    p.foldersCommand = "folders %1";
    EXPECT_EQ(ChooseProductCommand(p, dir), "folders %1");
    p.drivesCommand = "";
    EXPECT_EQ(ChooseProductCommand(p, "C:\\"), "cmd %1");
}

TEST(ProductRulesTest, PercentOneBecomesThePathAsItIs)
{
    // The path goes in without added quotes, even when it has blanks, so a command that needs
    // quotes writes them around "%1" itself. Every "%1" is replaced, while "%%", "%2" and a lone
    // "%" at the end stay as they are.
    struct Case {
        const char* command;
        const char* path;
        const char* expected;
    } cases[] = {
        {"\"C:\\Zub\\Zub.exe\" /ADD %1", "C:\\plain.txt", "\"C:\\Zub\\Zub.exe\" /ADD C:\\plain.txt"},
        {"\"C:\\Zub\\Zub.exe\" /ADD %1", "C:\\a b\\c d.txt",
         "\"C:\\Zub\\Zub.exe\" /ADD C:\\a b\\c d.txt"},
        {"tool %1 -o \"%1.out\"", "C:\\a b.txt", "tool C:\\a b.txt -o \"C:\\a b.txt.out\""},
        {"tool \"%1\"", "C:\\a b.txt", "tool \"C:\\a b.txt\""},
        {"copy %1 %1.bak", "C:\\x", "copy C:\\x C:\\x.bak"},
        {"100%% %2 %", "C:\\x", "100%% %2 %"},
        {"%1", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ExpandProductCommand(c.command, c.path), c.expected);
    }
    // Longer than any fixed buffer: nothing is cut.
    std::string longPath = "C:\\" + std::string(3000, 'p');
    // "run " gives 4 characters, the blank between the two paths gives 1, and the path has 3 +
    // 3000 = 3003, so 4 + 6006 + 1 = 6011 are expected.
    EXPECT_EQ(ExpandProductCommand("run %1 %1", longPath).size(), 4u + 2 * longPath.size() + 1);
}

TEST(ProductRulesTest, BackslashNInTheDescriptionBreaksTheLine)
{
    EXPECT_EQ(MakeDescriptionLines("Add to the Zub Schedule\\nor run it"),
              "Add to the Zub Schedule\r\nor run it");
    // The rule knows nothing of paths: the backslash and the "n" after it are both consumed, so
    // "\new" leaves "ew" on the next line.
    EXPECT_EQ(MakeDescriptionLines("C:\\new\\nothing"), "C:\r\new\r\nothing");
    EXPECT_EQ(MakeDescriptionLines("end\\"), "end\\");
}

TEST(LanguageSuffixTest, FolderPartsAndParentReferencesAreRefused)
{
    // Two dots are refused even in the middle of a name, as in "x..y", while the single dot of
    // "FRA.1" passes.
    for (const char* bad : {"..\\DEU", "a/b", "C:DEU", "..", "x..y"})
        EXPECT_FALSE(IsAcceptableLanguageSuffix(bad)) << bad;
    for (const char* good : {"DEU", "ENU", "FRA.1"})
        EXPECT_TRUE(IsAcceptableLanguageSuffix(good)) << good;
}

}  // namespace
