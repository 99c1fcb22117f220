// Opening help topics through a viewer seam: no viewer runs in these tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpTopic.h"

namespace {

class RecordingViewer : public IHelpViewer {
public:
    explicit RecordingViewer(DWORD startResult) : m_startResult(startResult) {}
    DWORD Start(const std::string& commandLine) override
    {
        m_started.push_back(commandLine);
        return m_startResult;
    }
    int ShowFailure(const char* text, const char* caption) override
    {
        m_text = text;
        m_caption = caption;
        return IDOK;
    }

    DWORD m_startResult;
    std::vector<std::string> m_started;
    std::string m_text;
    std::string m_caption;
};

std::string Folder(UINT (*get)(LPSTR, UINT))
{
    char path[MAX_PATH];
    UINT length = get(path, sizeof(path));
    std::string folder(path, length);
    if (folder.back() != '\\')
        folder += '\\';
    return folder;
}

std::string ThisProgramFolder()
{
    char path[MAX_PATH];
    DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/:") + 1);
}

TEST(HelpTopicTest, FolderOfTheProgramPath)
{
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Zub Scheduler\\zub.exe", "C:\\Program Files\\Zub Scheduler\\"},
        {"C:/tools/zub.exe", "C:/tools/"},
        {"D:zub.exe", "D:\\"},
        {"zub.exe", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpFolder(c.path), c.folder) << c.path;
}

TEST(HelpTopicTest, CommandLinesNameTheViewerByItsFullPath)
{
    EXPECT_EQ(HelpCommandLine("C:\\windows\\", "C:\\Program Files\\Zub Scheduler\\", true, 3),
              "\"C:\\windows\\hh.exe\" \"C:\\Program Files\\Zub Scheduler\\Zub.chm::/Credits.htm\"");
    const char* pages[] = {"General.htm",  "Zub_Term.htm", "Creating.htm", "Credits.htm",
                           "Applicat.htm", "Security.htm", "FAQ.htm"};
    for (int topic = 0; topic < 7; ++topic)
        EXPECT_STREQ(HelpPage(topic), pages[topic]);
    EXPECT_EQ(HelpPage(7), nullptr);
    EXPECT_EQ(HelpPage(-1), nullptr);
    EXPECT_EQ(HelpCommandLine("C:\\windows\\", "C:\\Zub\\", false, 14),
              "\"C:\\windows\\winhlp32.exe\" -n 14 \"C:\\Zub\\Zub.hlp\"");
}

TEST(HelpTopicTest, OpensTheTopicBesideThisProgram)
{
    RecordingViewer viewer(0);
    EXPECT_EQ(0, OpenHelpTopic(nullptr, 1, kHelpCredits, viewer));
    ASSERT_EQ(viewer.m_started.size(), 1u);
    const std::string expected = "\"" + Folder(::GetWindowsDirectoryA) + "hh.exe\" \"" +
                                 ThisProgramFolder() + "Zub.chm::/Credits.htm\"";
    EXPECT_EQ(viewer.m_started[0], expected);
    EXPECT_TRUE(viewer.m_text.empty());

    EXPECT_EQ(ERROR_INVALID_PARAMETER, OpenHelpTopic(nullptr, 1, 9, viewer));
    EXPECT_EQ(viewer.m_started.size(), 1u);
}

TEST(HelpTopicTest, FailedStartShowsTheMessage)
{
    RecordingViewer viewer(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(IDOK, OpenHelpTopic(nullptr, 1, kHelpFaq, viewer));
    EXPECT_EQ(viewer.m_text,
              "Unable to open help file. Try to use an other type of the Help. \n"
              "See \"Options\" - \"Terminal\" - \"General\".");
    EXPECT_EQ(viewer.m_caption, "Error");
}

}  // namespace
