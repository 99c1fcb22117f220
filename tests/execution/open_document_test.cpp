#include "OpenDocument.h"
#include "exec_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <future>
#include <string>

using namespace exectest;

namespace {

TEST(SplitDocumentCommand, VerbBeforeTheFirstBarElseTheDefault)
{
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
        char verb[64] = "sentinel", file[64] = "sentinel";
        SplitDocumentCommand(c.command, verb, sizeof verb, file, sizeof file);
        EXPECT_STREQ(verb, c.verb);
        EXPECT_STREQ(file, c.file);
    }
    // Bounded outputs stay terminated.
    char verb[4], file[6];
    SplitDocumentCommand("printto|C:\\long\\name.txt", verb, sizeof verb, file, sizeof file);
    EXPECT_STREQ(verb, "pri");
    EXPECT_STREQ(file, "C:\\lo");
}

TEST(GetDocumentFolder, UpToTheLastSeparator)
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

// A file type of this test process only, whose verbs run the helper program:
// "open" (the default) and "print" log their verb, "linger" stays running.
class OpenDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[64];
        std::snprintf(name, sizeof name, ".zubt%lu", GetCurrentProcessId());
        m_extension = name;
        std::snprintf(name, sizeof name, "ZubExecTest%lu.Document", GetCurrentProcessId());
        m_progId = name;
        m_folder = MakeScratchFolder("doc");
        m_log = m_folder + "helper.log";
        m_document = m_folder + "report" + m_extension;
        HANDLE file = CreateFileA(m_document.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);

        // Wine reads associations from the machine's classes only.
        ASSERT_TRUE(SetClassValue(m_extension, m_progId));
        const char* verbs[][2] = {{"open", "--sleep 0 verb-open"},
                                  {"print", "--sleep 0 verb-print"},
                                  {"linger", "--sleep 60000 verb-linger"}};
        for (auto& verb : verbs) {
            std::string command = HelperCommand(m_log, verb[1]) + " \"%1\"";
            ASSERT_TRUE(SetClassValue(m_progId + "\\shell\\" + verb[0] + "\\command", command));
        }
    }

    void TearDown() override
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("Software\\Classes\\" + m_extension).c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("Software\\Classes\\" + m_progId).c_str());
    }

    static bool SetClassValue(const std::string& subKey, const std::string& value)
    {
        HKEY key = nullptr;
        std::string path = "Software\\Classes\\" + subKey;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &key, nullptr) != ERROR_SUCCESS)
            return false;
        LONG rc = RegSetValueExA(key, nullptr, 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
        RegCloseKey(key);
        return rc == ERROR_SUCCESS;
    }

    std::string m_extension;
    std::string m_progId;
    std::string m_folder;
    std::string m_log;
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
        DeleteFileA(m_log.c_str());
        ASSERT_EQ(OpenDocument(c.command.c_str(), c.folder.c_str(), "", nullptr, 0, 0, 0), 0u);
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
        auto open = std::async(std::launch::async, [&] {
            return OpenDocument(command.c_str(), "", "", nullptr, c.kill, c.shutDown, 0);
        });
        HANDLE helper = OpenLoggedProcess(m_log, 15000);
        ASSERT_NE(helper, nullptr);
        ASSERT_EQ(open.get(), 0u);
        if (c.terminated) {
            EXPECT_GE(NowMs() - start, 1500u);
            EXPECT_TRUE(EndsWithin(helper, 10000));
        } else {
            EXPECT_LT(NowMs() - start, 20000u) << "waited for a close time";
            EXPECT_FALSE(EndsWithin(helper, 0));
        }
        TerminateProcess(helper, 1);
        CloseHandle(helper);
    }
}

TEST_F(OpenDocumentTest, ADocumentThatCannotBeOpenedRunsTheFallback)
{
    std::string unknown = m_folder + "data.zubnosuchtype";
    HANDLE file = CreateFileA(unknown.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    DWORD failure = OpenDocument(("print|" + unknown).c_str(), "", "", nullptr, 0, 0, 0);
    EXPECT_NE(failure, 0u);
    EXPECT_NE(OpenDocument((m_folder + "missing" + m_extension).c_str(), "", "", nullptr, 0,
                           0, 0),
              0u);

    std::string fallback = HelperCommand(m_log, "--sleep 0 fallback");
    ASSERT_EQ(OpenDocument(("print|" + unknown).c_str(), "", fallback.c_str(), nullptr, 0, 0, 0),
              0u);
    ASSERT_NE(WaitForLine(m_log, "exit", 15000), "");
    std::vector<std::string> lines = ReadLog(m_log);
    EXPECT_TRUE(HasLine(lines, "arg fallback"));
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_TRUE(SameFolder(LogValue(lines, "cwd"), current));
}

}  // namespace
