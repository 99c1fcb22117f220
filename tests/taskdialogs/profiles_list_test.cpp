// The profiles file as ProfilesList reads and writes it: round trips of
// awkward values, the count it keeps, damaged and missing files, and writes
// the file system refuses.
#include "ProfilesList.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Each test gets a folder of its own for "zub.pro".
class ProfilesListTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = TestScratchFolder("profiles");
        std::string folder = m_folder.substr(0, m_folder.size() - 1);
        ProfilesList::SetFolderForTests(folder.c_str());
    }
    void TearDown() override
    {
        ProfilesList::SetFolderForTests(nullptr);
    }
    std::string File() const { return m_folder + "zub.pro"; }

    std::string m_folder;
};

struct Profile {
    std::string title, command, comment;
    int type;
};

// Reads one profile through both getters. The checks do not stop the test, so a getter that fails
// leaves empty texts or a type of -1, and the caller's comparisons then show which value is
// missing.
Profile Read(ProfilesList& list, int index)
{
    char title[512] = "", command[512] = "", comment[512] = "";
    int type = -1;
    EXPECT_EQ(list.GetTitle(index, title), 0);
    EXPECT_EQ(list.GetProfile(index, command, &type, comment), 0);
    return {title, command, comment, type};
}

TEST_F(ProfilesListTest, ValuesWithQuotesAndLongValuesReadBackExactly)
{
    // 509 letters and two quotes make 511 characters, the longest text that fits a buffer of 512
    // with its terminator.
    const std::string longCommand = "\"" + std::string(509, 'x') + "\"";
    // Windows strips one pair of matching quotes around a value when it reads a profile file.
    // Values that begin and end with quotes would come back shorter if they were written as they
    // are, so these rows cover single, double, unpaired and inner quotes.
    const Profile cases[] = {
        {"Plain", "notepad.exe", "", 0},
        {"Quoted program", "\"C:\\Program Files\\Tool\\tool.exe\" /run", "Runs the tool", 0},
        {"'single'", "'quoted whole'", "'", 1},
        {"ends with \"", "say \"hi\"", "starts \"inside\" ends '", 2},
        {"\"both\"", "\"", "\"\"", 3},
        {"Long", longCommand, std::string(511, 'c'), 0},
        {"Pipe comment", "REBOOT", "first line|second line", 3},
    };
    {
        // The writing list goes out of scope before the second one loads, so the values compared
        // below can only have come from the file.
        ProfilesList list;
        int index = 0;
        for (const Profile& p : cases)
            ASSERT_EQ(list.SetProfile(index++, p.title.c_str(), p.command.c_str(), p.type,
                                      p.comment.c_str(), 1),
                      0);
        ASSERT_EQ(list.Save(), 0);
    }
    ProfilesList list;
    ASSERT_EQ(list.Load(), 0);
    ASSERT_EQ(list.GetCount(), (int)std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].title);
        Profile read = Read(list, (int)i);
        EXPECT_EQ(read.title, cases[i].title);
        EXPECT_EQ(read.command, cases[i].command);
        EXPECT_EQ(read.comment, cases[i].comment);
        EXPECT_EQ(read.type, cases[i].type);
    }
}

TEST_F(ProfilesListTest, SavingDropsUnkeptProfilesAndRenumbersTheRest)
{
    ProfilesList list;
    for (int i = 0; i < 3; ++i) {
        std::string name = "Profile " + std::to_string(i);
        ASSERT_EQ(list.SetProfile(i, name.c_str(), "cmd", 0, "", 1), 0);
    }
    ASSERT_EQ(list.Save(), 0);
    // Marks the first profile as not kept. The next Save leaves it out and closes the gap:
    // "Profile 1" moves to section PROFILE0 and "Profile 2" to PROFILE1, with a count of 2.
    ASSERT_EQ(list.SetKeep(0, 0), 0);
    ASSERT_EQ(list.Save(), 0);

    EXPECT_EQ(::GetPrivateProfileIntA("INFO", "PROFILES", -1, File().c_str()), 2u);
    ProfilesList again;
    ASSERT_EQ(again.Load(), 0);
    ASSERT_EQ(again.GetCount(), 2);
    EXPECT_EQ(Read(again, 0).title, "Profile 1");
    EXPECT_EQ(Read(again, 1).title, "Profile 2");
    // Section PROFILE2 is still in the file after the renumbering. It does no harm because Load
    // goes by the count and stops before it.
    char stale[64] = "";
    ::GetPrivateProfileStringA("PROFILE2", "TITLE", "", stale, sizeof(stale), File().c_str());
    EXPECT_STREQ(stale, "Profile 2") << "the old last section stays, unread";
}

TEST_F(ProfilesListTest, DamagedAndMissingFilesLoadWhatIsThereAndNoMore)
{
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        int count;
    };
    // The count decides how many profiles are loaded, not the sections found: a section without a
    // count is ignored, while a count of 2 with one section gives two profiles. Text and negative
    // numbers give 0, and anything above kMaxProfiles is cut to it, so a damaged count cannot make
    // the list huge.
    const Case cases[] = {
        {"missing file", nullptr, 0},
        {"no count", "[PROFILE0]\r\nTITLE=Orphan\r\n", 0},
        {"count not a number", "[INFO]\r\nPROFILES=lots\r\n", 0},
        {"negative count", "[INFO]\r\nPROFILES=-4\r\n", 0},
        {"count beyond the sections", "[INFO]\r\nPROFILES=2\r\n[PROFILE0]\r\nTITLE=Only\r\n"
                                      "CMD=only.exe\r\nTYPE=APP\r\n",
         2},
        {"huge count", "[INFO]\r\nPROFILES=2000000000\r\n", ProfilesList::kMaxProfiles},
        {"count above the cap", "[INFO]\r\nPROFILES=1001\r\n", ProfilesList::kMaxProfiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileA(File().c_str());
        if (c.text) {
            ASSERT_TRUE(WriteWholeFile(File(), c.text));
        }
        ProfilesList list;
        // A missing or damaged file is not an error for Load; it succeeds with whatever count it
        // arrives at.
        EXPECT_EQ(list.Load(), 0);
        EXPECT_EQ(list.GetCount(), c.count);
    }
}

TEST_F(ProfilesListTest, AMissingSectionReadsAsItsOwnNameAndAsAnApplication)
{
    ASSERT_TRUE(WriteWholeFile(File(), "[INFO]\r\nPROFILES=2\r\n[PROFILE0]\r\nTITLE=First\r\n"
                                       "CMD=first.exe\r\nTYPE=doc\r\nCOMMENT=c\r\n"));
    ProfilesList list;
    ASSERT_EQ(list.Load(), 0);
    ASSERT_EQ(list.GetCount(), 2);
    Profile missing = Read(list, 1);
    // The section's own name stands in for a text that cannot be read, so a profile without a
    // section still shows something. The same fallback is no known type text, which leaves type 0.
    EXPECT_EQ(missing.title, "PROFILE1");
    EXPECT_EQ(missing.command, "PROFILE1");
    EXPECT_EQ(missing.comment, "PROFILE1");
    EXPECT_EQ(missing.type, 0);
    EXPECT_EQ(Read(list, 0).type, 1) << "a type text in lower case still counts";
}

TEST_F(ProfilesListTest, TypeTextsGiveTheirCodes)
{
    // Blanks around a type text and its case do not matter, but blanks inside it do. Text that
    // matches none of the four gives 0, the application type.
    const std::pair<const char*, int> cases[] = {
        {"APP", 0}, {"DOC", 1}, {"MSG", 2}, {"SDN", 3}, {"sdn ", 3}, {"  msg", 2},
        {"SHUTDOWN", 0}, {"", 0}, {"S D N", 0},
    };
    std::string text = "[INFO]\r\nPROFILES=" + std::to_string(std::size(cases)) + "\r\n";
    // The quotes keep the blanks of texts such as "sdn " when Windows reads the value. Without
    // them it would strip the blanks itself, and the trimming in ProfilesList would go untested.
    for (size_t i = 0; i < std::size(cases); ++i)
        text += "[PROFILE" + std::to_string(i) + "]\r\nTYPE=\"" + cases[i].first + "\"\r\n";
    ASSERT_TRUE(WriteWholeFile(File(), text));
    ProfilesList list;
    ASSERT_EQ(list.Load(), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(Read(list, (int)i).type, cases[i].second);
    }
}

TEST_F(ProfilesListTest, TheCountIsWhatTheListHolds)
{
    ASSERT_TRUE(WriteWholeFile(File(), "[INFO]\r\nPROFILES=3\r\n"));
    ProfilesList list;
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(list.GetCount(), 3);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0) << "a cleared list holds nothing to index";
    // A getter that fails must leave the caller's buffer alone, so the buffer starts with a text
    // that can be recognised afterwards.
    char title[512] = "unchanged";
    EXPECT_EQ(list.GetTitle(0, title), 1);
    EXPECT_STREQ(title, "unchanged");
    // The list is empty here, so only index 0 can be added. Index 1 would leave a gap and is
    // turned down with 1; after the next call has added index 0, the count is 1.
    EXPECT_EQ(list.SetProfile(1, "gap", "x", 0, "", 1), 1) << "only the next index appends";
    EXPECT_EQ(list.SetProfile(0, "new", "x", 5, "", 1), 0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Read(list, 0).type, 0) << "an unknown type code is stored as an application";
    // The index just below the list and the one just past its end are both refused; with one
    // profile, only 0 is valid.
    EXPECT_EQ(list.SetKeep(-1, 0), 1);
    EXPECT_EQ(list.SetKeep(1, 0), 1);
}

TEST_F(ProfilesListTest, AWriteTheFileSystemRefusesIsReported)
{
    ProfilesList list;
    ASSERT_EQ(list.SetProfile(0, "Kept", "kept.exe", 0, "", 1), 0);
    ASSERT_EQ(list.Save(), 0);
    ASSERT_EQ(list.SetProfile(1, "Lost", "lost.exe", 0, "", 1), 0);
    {
        // Another program holds the file open without sharing it.
        HANDLE held = ::CreateFileA(File().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        // The handle above was opened with a share mode of 0, so other attempts to open the file
        // fail until it is closed. Save has to pass that failure on to its caller.
        EXPECT_NE(list.Save(), 0) << "a file held open by another program";
        ::CloseHandle(held);
    }
    // Read only after the handle is closed, as the test could not open the file before either. The
    // earlier save must still be complete, without a trace of the refused profile.
    std::string text = ReadWholeFile(File());
    EXPECT_NE(text.find("Kept"), std::string::npos);
    EXPECT_EQ(text.find("Lost"), std::string::npos) << "the file as it was";

    ASSERT_TRUE(::DeleteFileA(File().c_str()));
    // A folder with the file's name cannot be opened for writing as a file, which gives a second
    // kind of refusal.
    ASSERT_TRUE(::CreateDirectoryA(File().c_str(), nullptr));
    EXPECT_NE(list.Save(), 0) << "a folder in the file's place";
    ::RemoveDirectoryA(File().c_str());

    ProfilesList::SetFolderForTests((m_folder + "no such folder").c_str());
    EXPECT_NE(list.Save(), 0) << "a folder that does not exist";
}

}  // namespace
