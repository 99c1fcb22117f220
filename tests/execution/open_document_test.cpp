/*
 * Checks how a document command is split into verb and file, how the document's folder is found,
 * and how OpenDocument then runs the verb. For the last part the fixture registers a temporary
 * file type whose verbs start the helper, so a launch by association leaves a log that can be
 * read. The cases of one test share that log, because the registered verbs are tied to its path;
 * it is therefore deleted before each new launch.
 */
#include "OpenDocument.h"
#include "exec_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <future>
#include <memory>
#include <string>

using namespace exectest;

namespace {

TEST(SplitDocumentCommandTest, VerbBeforeTheFirstBarElseTheDefault)
{
    // Blanks around both parts are dropped, so "  print  |  C:\a b\r.txt  " gives "print" and
    // "C:\a b\r.txt", with the inner blank kept. Only the first bar divides: "open|a|b.txt" leaves
    // "a|b.txt" as the file. An empty verb stands for the default one.
    struct Case {
        const char* command;
        const char* verb;
        const char* file;
    } cases[] = {
        {"print|C:\\a\\report.txt", "print", "C:\\a\\report.txt"},
        {"  print  |  C:\\a b\\r.txt  ", "print", "C:\\a b\\r.txt"},
        {"C:\\a\\report.txt", "", "C:\\a\\report.txt"},
        {" report.txt ", "", "report.txt"},
        {"open|a|b.txt", "open", "a|b.txt"},
        {"|x.txt", "", "x.txt"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The preset text shows that an empty result is really written and not just left out.
        char verb[64] = "sentinel", file[64] = "sentinel";
        SplitDocumentCommand(c.command, verb, sizeof verb, file, sizeof file);
        EXPECT_STREQ(verb, c.verb);
        EXPECT_STREQ(file, c.file);
    }
    // Bounded outputs stay terminated.
    char verb[4], file[6];
    // Each size includes the terminator: 4 bytes hold "pri" and 6 bytes hold "C:\lo".
    SplitDocumentCommand("printto|C:\\long\\name.txt", verb, sizeof verb, file, sizeof file);
    EXPECT_STREQ(verb, "pri");
    EXPECT_STREQ(file, "C:\\lo");
}

// The separator stays in the result, and a drive colon counts as one: "C:report.txt" gives "C:". A
// bare name gives an empty folder. The result is read through the returned pointer.
TEST(GetDocumentFolderTest, UpToTheLastSeparator)
{
    struct Case {
        const char* file;
        const char* folder;
    } cases[] = {
        {"C:\\Data\\report.txt", "C:\\Data\\"},
        {"C:/Data/sub/report.txt", "C:/Data/sub/"},
        {"C:report.txt", "C:"},
        {"report.txt", ""},
        {"\\\\server\\share\\a.doc", "\\\\server\\share\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        char folder[64];
        EXPECT_STREQ(GetDocumentFolder(c.file, folder, sizeof folder), c.folder);
    }
}

class OpenDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder("doc");
        m_log = m_folder + "helper.log";
        m_type = std::make_unique<ScopedFileType>(m_log);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // association.
        ASSERT_TRUE(m_type->Registered());
        m_extension = m_type->Extension();
        m_document = m_folder + "report" + m_extension;
        ASSERT_TRUE(MakeEmptyFile(m_document));
    }

    std::string m_folder;
    std::string m_log;
    // Held by pointer because its constructor needs the log path, which is known only in SetUp.
    // Destroying the fixture removes the registration.
    std::unique_ptr<ScopedFileType> m_type;
    std::string m_extension;
    std::string m_document;
};

TEST_F(OpenDocumentTest, RunsTheVerbInTheDocumentsFolder)
{
    std::string otherFolder = MakeScratchFolder("docstart");
    struct Case {
        std::string command;
        std::string folder;
        const char* verbArg;
        std::string expectedFolder;
    } cases[] = {
        {"print|" + m_document, "", "arg verb-print", m_folder},
        {"  print  | " + m_document + " ", "", "arg verb-print", m_folder},
        {m_document, "", "arg verb-open", m_folder},
        {"print|" + m_document, otherFolder, "arg verb-print", otherFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // An "exit" line from the case before would end the wait below at once.
        DeleteFileA(m_log.c_str());
        ASSERT_EQ(OpenDocument({.commandLine = c.command.c_str(), .startFolder = c.folder.c_str()},
                               nullptr),
                  0u);
        ASSERT_NE(WaitForLine(m_log, "exit", 15000), "");
        std::vector<std::string> lines = ReadLog(m_log);
        EXPECT_TRUE(HasLine(lines, c.verbArg));
        EXPECT_TRUE(HasLine(lines, "arg " + m_document));
        EXPECT_TRUE(SameFolder(LogValue(lines, "cwd"), c.expectedFolder))
            << LogValue(lines, "cwd");
    }
}

TEST_F(OpenDocumentTest, TerminatesTheDocumentsProgramAtTheKillTimeOnly)
{
    struct Case {
        int kill;
        int shutDown;
        bool terminated;
    } cases[] = {
        {2, 0, true},
        {0, 30, false},  // documents get no close request: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kill " << c.kill << " shutdown " << c.shutDown);
        DeleteFileA(m_log.c_str());
        ULONGLONG start = NowMs();
        std::string command = "linger|" + m_document;
        // OpenDocument blocks while a terminate time runs, so the helper is looked up from this
        // thread meanwhile. The future is declared after command and so destroyed first, waiting
        // for the call that still uses the string.
        auto open = std::async(std::launch::async, [&] {
            return OpenDocument({.commandLine = command.c_str(),
                                 .killSeconds = c.kill,
                                 .shutDownSeconds = c.shutDown},
                                nullptr);
        });
        HANDLE helper = OpenLoggedProcess(m_log, 15000);
        ASSERT_NE(helper, nullptr);
        ASSERT_EQ(open.get(), 0u);
        if (c.terminated) {
            EXPECT_GE(NowMs() - start, 1500u);
            EXPECT_TRUE(EndsWithin(helper, 10000));
        } else {
            // 20 s is below the 30 s close time, so the call cannot have waited for it.
            EXPECT_LT(NowMs() - start, 20000u) << "waited for a close time";
            EXPECT_FALSE(EndsWithin(helper, 0));
        }
        TerminateProcess(helper, 1);
        CloseHandle(helper);
    }
}

TEST_F(OpenDocumentTest, ADocumentThatCannotBeOpenedRunsTheFallback)
{
    // This file exists, so its failure comes from the unregistered type; the missing file below
    // has a registered type and fails for the opposite reason.
    std::string unknown = m_folder + "data.zubnosuchtype";
    ASSERT_TRUE(MakeEmptyFile(unknown));

    const std::string print = "print|" + unknown;
    EXPECT_NE(OpenDocument({.commandLine = print.c_str()}, nullptr), 0u);
    const std::string missing = m_folder + "missing" + m_extension;
    EXPECT_NE(OpenDocument({.commandLine = missing.c_str()}, nullptr), 0u);

    std::string fallback = HelperCommand(m_log, "--sleep 0 fallback");
    ASSERT_EQ(OpenDocument({.commandLine = print.c_str(), .fallbackCommand = fallback.c_str()},
                           nullptr),
              0u);
    ExpectFallbackRanInCurrentFolder(m_log);
}

}  // namespace
