// The help file zub.chm as the build leaves it beside the programs: every page
// the programs open (the Terminal's numbered topics and the tray's start page,
// both from HelpPages.h through the code that opens them) is stored in the
// file, listed in its table of contents and readable through the storage the
// help viewer reads it with.
#include "ChmDirectory.h"
#include "CompiledHelp.h"
#include "HelpPages.h"
#include "HelpTopic.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

std::string HelpFilePath()
{
    return TestProgramFolder() + kHelpFileName;
}

// Every page any program can ask for: the Terminal's topics by number, as its
// help opener resolves them (until the first number it has no page for), and
// the tray's start page.
std::vector<std::string> PagesTheProgramsOpen()
{
    std::vector<std::string> pages;
    for (int topic = 0; HelpPage(topic) != nullptr; ++topic)
        pages.push_back(HelpPage(topic));
    pages.push_back(kHelpStartPage);
    return pages;
}

// One file inside the help file, by its name below the root ("toc.hhc",
// "General.htm", "#SYSTEM"), read whole through the help viewer's storage.
bool ReadStoredFile(const std::string& inner, std::string& text)
{
    bool found = false;
    text = ReadCompiledHelpPage(HelpFilePath(), inner, &found);
    return found;
}

class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bytes = ReadWholeFile(HelpFilePath());
        ASSERT_FALSE(m_bytes.empty()) << HelpFilePath();
    }

    std::string m_bytes;
};

TEST_F(HelpFileTest, TheTerminalsTopicNumbersEndWithTheTable)
{
    // Numbers 0 to the table's end resolve; the first one after it does not,
    // so the loop above sees every topic the Terminal can open.
    for (int topic = 0; topic < kHelpPageCount; ++topic)
        EXPECT_NE(HelpPage(topic), nullptr) << topic;
    EXPECT_EQ(HelpPage(kHelpPageCount), nullptr);
    EXPECT_EQ(HelpPage(-1), nullptr);
}

TEST_F(HelpFileTest, EveryPageTheProgramsOpenIsStoredInTheFile)
{
    std::vector<ChmEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadChmDirectory(m_bytes, entries, error)) << error;
    for (const std::string& page : PagesTheProgramsOpen()) {
        SCOPED_TRACE(page);
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const ChmEntry& e) { return e.name == "/" + page; });
        ASSERT_NE(found, entries.end());
        EXPECT_GT(found->length, 200u);
    }
}

TEST_F(HelpFileTest, TheTableOfContentsListsEveryPageTheProgramsOpen)
{
    std::vector<ChmEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadChmDirectory(m_bytes, entries, error)) << error;
    ASSERT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [](const ChmEntry& e) { return e.name == "/toc.hhc"; }));

    std::string toc;
    ASSERT_TRUE(ReadStoredFile("toc.hhc", toc)) << "toc.hhc";
    for (const std::string& page : PagesTheProgramsOpen()) {
        SCOPED_TRACE(page);
        EXPECT_NE(toc.find("<param name=\"Local\" value=\"" + page + "\">"), std::string::npos);
    }
}

TEST_F(HelpFileTest, EveryPageOfTheContentsIsStoredAndTitled)
{
    // A contents entry whose page is missing would open an error page in the
    // viewer; each page also names itself in its title.
    std::string toc;
    ASSERT_TRUE(ReadStoredFile("toc.hhc", toc)) << "toc.hhc";
    std::set<std::string> pages;
    const std::string marker = "<param name=\"Local\" value=\"";
    for (size_t at = toc.find(marker); at != std::string::npos; at = toc.find(marker, at)) {
        at += marker.size();
        pages.insert(toc.substr(at, toc.find('"', at) - at));
    }
    ASSERT_GE(pages.size(), static_cast<size_t>(kHelpPageCount));
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        std::string text;
        ASSERT_TRUE(ReadStoredFile(page, text)) << page;
        EXPECT_NE(text.find("<title>"), std::string::npos);
        EXPECT_NE(text.find("<h1>"), std::string::npos);
    }
}

TEST_F(HelpFileTest, OpeningTheFileAloneShowsTheStartPage)
{
    // The Start menu's "Zub Scheduler Help" opens the file without a page:
    // the viewer then shows the default topic of the file's "#SYSTEM" record
    // list (a version, then records of a 16-bit code, a 16-bit length and the
    // data; code 2 is the default topic).
    std::string system;
    ASSERT_TRUE(ReadStoredFile("#SYSTEM", system)) << "#SYSTEM";
    std::string defaultTopic;
    for (size_t at = 4; at + 4 <= system.size();) {
        unsigned code = static_cast<unsigned char>(system[at]) |
                        (static_cast<unsigned char>(system[at + 1]) << 8);
        size_t length = static_cast<unsigned char>(system[at + 2]) |
                        (static_cast<unsigned char>(system[at + 3]) << 8);
        at += 4;
        ASSERT_LE(length, system.size() - at);
        if (code == 2)
            defaultTopic = std::string(system.c_str() + at, strnlen(system.c_str() + at, length));
        at += length;
    }
    EXPECT_EQ(defaultTopic, kHelpStartPage);
}

// The directory reader refuses what is not a help file instead of reading
// past its end.
TEST(ChmDirectoryTest, RefusesDamagedFiles)
{
    std::string good = ReadWholeFile(HelpFilePath());
    ASSERT_GT(good.size(), 0x200u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string badDirectory = good;
    badDirectory[0x48] = static_cast<char>(0xFF);
    badDirectory[0x4F] = 0x7F;
    std::string badListing = good;
    size_t chunk = good.find("PMGL");
    ASSERT_NE(chunk, std::string::npos);
    badListing[chunk + 4] = static_cast<char>(0xFF);  // free space beyond the chunk
    badListing[chunk + 5] = static_cast<char>(0xFF);
    const Case cases[] = {
        {"empty", std::string()},
        {"cut after the header", good.substr(0, 0x60)},
        {"wrong signature", badMagic},
        {"directory outside the file", badDirectory},
        {"listing chunk cut", good.substr(0, chunk + 100)},
        {"free space too large", badListing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ChmEntry> entries;
        std::string error;
        EXPECT_FALSE(ReadChmDirectory(c.bytes, entries, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
