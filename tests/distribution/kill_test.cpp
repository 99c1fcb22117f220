// kill.exe under Wine against programs it starts: each test runs copies of a
// waiting program under an image name of its own (tests of other programs
// run meanwhile in the same prefix), then the real kill.exe with a name or a
// process id, directly and as a task's command.
#include "EndProcesses.h"
#include "LaunchApplication.h"
#include "TestFiles.h"
#include "TestProcesses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(KillArgumentsTest, NamesAndIdsAreReadAndBadTextsRefused)
{
    struct Case {
        const char* argument;
        bool valid;
        bool byId;
        DWORD id;
        const char* name;
    };
    const Case cases[] = {
        {"1234", true, true, 1234, ""},
        {"  77  ", true, true, 77, ""},
        {"4294967295", true, true, 4294967295u, ""},
        {"notepad.exe", true, false, 0, "notepad.exe"},
        {"  Notepad.EXE ", true, false, 0, "Notepad.EXE"},
        {"notepad", true, false, 0, "notepad.exe"},
        {"my tool.com", true, false, 0, "my tool.com"},
        {"12ab", true, false, 0, "12ab.exe"},
        {"", false, false, 0, ""},
        {"   ", false, false, 0, ""},
        {"0", false, false, 0, ""},
        {"4294967296", false, false, 0, ""},
        {"99999999999999999999999", false, false, 0, ""},
        {"C:\\windows\\notepad.exe", false, false, 0, ""},
        {"dir/notepad.exe", false, false, 0, ""},
        {"*.exe", false, false, 0, ""},
        {"note?ad.exe", false, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.argument + "\"");
        KillTarget target;
        ASSERT_EQ(ParseKillTarget(c.argument, target), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(target.byId, c.byId);
        EXPECT_EQ(target.processId, c.id);
        EXPECT_EQ(target.imageName, c.name);
    }
}

// Copies of the waiting program under a name no other test uses.
class KillTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = TestScratchFolder("kill");
        m_image = "zkt" + std::to_string(GetCurrentProcessId()) + ".exe";
        ASSERT_TRUE(CopyFileA((TestProgramFolder() + "zub_kill_target.exe").c_str(),
                              (m_folder + m_image).c_str(), FALSE));
    }
    void TearDown() override
    {
        for (auto& program : m_targets)
            program->Kill();
        m_targets.clear();
    }

    CProgram& StartTarget()
    {
        m_targets.push_back(std::make_unique<CProgram>());
        EXPECT_TRUE(m_targets.back()->Start(m_folder + m_image, ""));
        return *m_targets.back();
    }

    // Runs the real kill.exe; its exit code, its output in output.
    DWORD RunKill(const std::string& arguments, std::string* output = nullptr)
    {
        std::string text;
        DWORD code = RunProgram(TestProgramFolder() + "kill.exe", arguments, &text, 60000);
        if (output != nullptr)
            *output = text;
        return code;
    }

    std::string m_folder;
    std::string m_image;
    std::vector<std::unique_ptr<CProgram>> m_targets;
};

TEST_F(KillTest, ANameEndsEveryProcessOfThatImageWhateverItsCase)
{
    CProgram& first = StartTarget();
    CProgram& second = StartTarget();
    ASSERT_TRUE(first.IsRunning());
    ASSERT_TRUE(second.IsRunning());
    std::string upper = m_image;
    CharUpperA(upper.data());
    std::string output;
    EXPECT_EQ(RunKill(upper, &output), 0u) << output;
    EXPECT_NE(first.Wait(10000), (DWORD)STILL_ACTIVE);
    EXPECT_NE(second.Wait(10000), (DWORD)STILL_ACTIVE);
    EXPECT_NE(output.find("ended " + m_image + " (" + std::to_string(first.Id()) + ")"),
              std::string::npos)
        << output;
    // The name without its extension means the .exe.
    CProgram& third = StartTarget();
    ASSERT_TRUE(third.IsRunning());
    EXPECT_EQ(RunKill(m_image.substr(0, m_image.size() - 4)), 0u);
    EXPECT_NE(third.Wait(10000), (DWORD)STILL_ACTIVE);
}

TEST_F(KillTest, AnIdEndsThatProcessOnly)
{
    CProgram& chosen = StartTarget();
    CProgram& other = StartTarget();
    ASSERT_TRUE(chosen.IsRunning());
    EXPECT_EQ(RunKill(std::to_string(chosen.Id())), 0u);
    EXPECT_NE(chosen.Wait(10000), (DWORD)STILL_ACTIVE);
    EXPECT_TRUE(other.IsRunning());
}

TEST_F(KillTest, NothingToEndAnswersOne)
{
    std::string output;
    EXPECT_EQ(RunKill(m_image, &output), 1u);
    EXPECT_NE(output.find("no process " + m_image), std::string::npos) << output;
    // The id of a program that has ended.
    CProgram& ended = StartTarget();
    const std::string id = std::to_string(ended.Id());
    EXPECT_EQ(RunKill(id), 0u);
    EXPECT_NE(ended.Wait(10000), (DWORD)STILL_ACTIVE);
    EXPECT_EQ(RunKill(id), 1u);
}

TEST_F(KillTest, BadArgumentsShowTheUsageAndAnswerTwo)
{
    CProgram& bystander = StartTarget();
    for (const std::string& arguments : {std::string(""), m_image + " " + m_image,
                                        std::string("C:\\x\\") + m_image, std::string("0"),
                                        std::string("\"\"")}) {
        SCOPED_TRACE(arguments);
        std::string output;
        EXPECT_EQ(RunKill(arguments, &output), 2u);
        EXPECT_NE(output.find("Usage: kill"), std::string::npos) << output;
    }
    EXPECT_TRUE(bystander.IsRunning());
}

// A task whose command is "kill.exe <name>" runs kill from the executive's
// folder (kill.exe lies beside the programs), with a hidden window.
TEST_F(KillTest, AsATaskCommandItEndsTheProgram)
{
    CProgram& target = StartTarget();
    ASSERT_TRUE(target.IsRunning());
    const std::string command = "kill.exe " + m_image;
    LaunchRequest request;
    request.commandLine = command.c_str();
    request.window = 3;
    ASSERT_EQ(LaunchApplication(request), 0u);
    EXPECT_NE(target.Wait(30000), (DWORD)STILL_ACTIVE);
}

}  // namespace
