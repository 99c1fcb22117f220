// The files the distribution ships beside the programs, read from build/dist
// as the installer copies them: the sound is a valid PCM wave that the
// system plays, the profiles file reads back unchanged through the profiles
// code, and the notes name this version in plain text.
#include "CompiledHelp.h"
#include "ProfilesList.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <mmsystem.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string DistFolder()
{
    return TestProgramFolder() + "..\\dist\\";
}

uint32_t Le32(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}

uint16_t Le16(const std::vector<unsigned char>& b, size_t at)
{
    return (uint16_t)(b[at] | (b[at + 1] << 8));
}

TEST(ShippedSoundTest, IsAShortPcmWaveThatPlays)
{
    const std::string path = DistFolder() + "zub.wav";
    const std::vector<unsigned char> bytes = ReadBytesOrFail(path);
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8) << "the RIFF size";
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(bytes, 16), 16u) << "a plain PCM format block";
    EXPECT_EQ(Le16(bytes, 20), WAVE_FORMAT_PCM);
    const uint16_t channels = Le16(bytes, 22);
    const uint32_t rate = Le32(bytes, 24);
    const uint16_t blockAlign = Le16(bytes, 32);
    const uint16_t bits = Le16(bytes, 34);
    EXPECT_TRUE(channels == 1 || channels == 2);
    EXPECT_TRUE(rate == 11025 || rate == 22050 || rate == 44100) << rate;
    EXPECT_TRUE(bits == 8 || bits == 16);
    EXPECT_EQ(blockAlign, channels * bits / 8);
    EXPECT_EQ(Le32(bytes, 28), rate * blockAlign) << "bytes per second";
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    const uint32_t dataSize = Le32(bytes, 40);
    EXPECT_EQ(dataSize, bytes.size() - 44);
    ASSERT_GT(blockAlign, 0);
    const double seconds = double(dataSize / blockAlign) / rate;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 2.0) << "a short sound";
    // Not silence: the loudest sample reaches a fair part of the range.
    int loudest = 0;
    for (size_t at = 44; bits == 16 && at + 1 < bytes.size(); at += 2)
        loudest = std::max(loudest, std::abs((int)(int16_t)Le16(bytes, at)));
    if (bits == 16) {
        EXPECT_GT(loudest, 8000);
    }

    // Played as the executive plays it; no default sound stands in. A cut
    // copy is refused, so the call did read the file.
    const DWORD flags = SND_SYNC | SND_FILENAME | SND_NODEFAULT;
    EXPECT_TRUE(PlaySoundA(path.c_str(), nullptr, flags));
    const std::string cut = TestScratchFolder("sound") + "cut.wav";
    WriteBytesOrFail(cut, bytes.data(), 30);
    EXPECT_FALSE(PlaySoundA(cut.c_str(), nullptr, flags));
}

struct Profile {
    std::string title, command, comment;
    int type = -1;
};

std::vector<Profile> LoadAll()
{
    ProfilesList list;
    EXPECT_EQ(list.Load(), 0);
    std::vector<Profile> profiles;
    for (int i = 0; i < list.GetCount(); ++i) {
        char title[512] = "", command[512] = "", comment[512] = "";
        Profile p;
        EXPECT_EQ(list.GetTitle(i, title), 0);
        EXPECT_EQ(list.GetProfile(i, command, &p.type, comment), 0);
        p.title = title;
        p.command = command;
        p.comment = comment;
        profiles.push_back(p);
    }
    return profiles;
}

// The shipped profiles, each complete and of a known type, read back
// unchanged after the profiles code wrote them again; the file is what the
// profiles code writes.
class ShippedProfilesTest : public testing::Test {
protected:
    void TearDown() override { ProfilesList::SetFolderForTests(nullptr); }
};

TEST_F(ShippedProfilesTest, ReadAndWrittenBackByTheProfilesCodeUnchanged)
{
    const std::string shipped = ReadWholeFile(DistFolder() + "zub.pro");
    ASSERT_FALSE(shipped.empty());
    const std::string first = TestScratchFolder("shippedpro");
    ASSERT_TRUE(WriteWholeFile(first + "zub.pro", shipped));
    ProfilesList::SetFolderForTests(first.substr(0, first.size() - 1).c_str());
    const std::vector<Profile> profiles = LoadAll();
    ASSERT_GE(profiles.size(), 5u);

    bool typeSeen[4] = {};
    for (size_t i = 0; i < profiles.size(); ++i) {
        const Profile& p = profiles[i];
        SCOPED_TRACE(p.title);
        const std::string section = "PROFILE" + std::to_string(i);
        // A missing key reads as its section's name: every key is there.
        EXPECT_NE(p.title, section);
        EXPECT_NE(p.command, section);
        EXPECT_NE(p.comment, section);
        EXPECT_FALSE(p.title.empty());
        EXPECT_FALSE(p.command.empty());
        char type[16] = "";
        GetPrivateProfileStringA(section.c_str(), "TYPE", "", type, sizeof(type),
                                 (first + "zub.pro").c_str());
        EXPECT_EQ(std::string(type), ProfilesList::TypeKeyword(p.type)) << "an exact keyword";
        if (p.type >= 0 && p.type < 4)
            typeSeen[p.type] = true;
    }
    EXPECT_TRUE(typeSeen[0] && typeSeen[1] && typeSeen[2] && typeSeen[3])
        << "a profile of every task type";

    // Written again by the profiles code into a new file, they read back the
    // same, and the new file holds the same text as the shipped one.
    const std::string second = TestScratchFolder("savedpro");
    ProfilesList::SetFolderForTests(second.substr(0, second.size() - 1).c_str());
    {
        ProfilesList list;
        for (size_t i = 0; i < profiles.size(); ++i)
            ASSERT_EQ(list.SetProfile((int)i, profiles[i].title.c_str(),
                                      profiles[i].command.c_str(), profiles[i].type,
                                      profiles[i].comment.c_str(), 1),
                      0);
        ASSERT_EQ(list.Save(), 0);
    }
    const std::vector<Profile> again = LoadAll();
    ASSERT_EQ(again.size(), profiles.size());
    for (size_t i = 0; i < profiles.size(); ++i) {
        SCOPED_TRACE(profiles[i].title);
        EXPECT_EQ(again[i].title, profiles[i].title);
        EXPECT_EQ(again[i].command, profiles[i].command);
        EXPECT_EQ(again[i].comment, profiles[i].comment);
        EXPECT_EQ(again[i].type, profiles[i].type);
    }
    EXPECT_EQ(ReadWholeFile(second + "zub.pro"), shipped);
}

// The help file opens at the topic the help commands of the executive and
// the Terminal name first.
TEST(ShippedHelpTest, OpensAtTheGeneralTopic)
{
    bool found = false;
    const std::string page = ReadHelpLocation(DistFolder() + "zub.chm::/General.htm", &found);
    EXPECT_TRUE(found);
    EXPECT_NE(page.find("<title>"), std::string::npos) << page;
    (void)ReadHelpLocation(DistFolder() + "zub.chm::/NoSuchPage.htm", &found);
    EXPECT_FALSE(found);
    (void)ReadHelpLocation(DistFolder() + "nosuch.chm::/General.htm", &found);
    EXPECT_FALSE(found);
}

TEST(ShippedNotesTest, NameThisVersionInPlainText)
{
    const std::string notes = ReadWholeFile(DistFolder() + "whatsnew.txt");
    ASSERT_FALSE(notes.empty());
    const std::vector<std::string> lines = SplitCrLf(notes);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("8.20.0.811"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Build 811"), std::string::npos) << lines[0];
    for (size_t i = 0; i < notes.size(); ++i) {
        const unsigned char c = (unsigned char)notes[i];
        ASSERT_TRUE((c >= 0x20 && c < 0x7F) || c == '\r' || (c == '\n' && i > 0 &&
                                                              notes[i - 1] == '\r'))
            << "plain text with CR LF line ends, at byte " << i;
    }
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
