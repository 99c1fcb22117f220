// The real Terminal program, closed by the user while a task it runs now is
// sending a mail to a server that never answers: the program ends, whole,
// without waiting for the mail.
// The SMTP peer's sockets header must come before windows.h.
#include "SmtpPeer.h"

#include "TaskRecord.h"
#include "TerminalRes.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestRegistry.h"
#include "TestTasks.h"
#include "TextUtils.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

namespace {

constexpr char kTerminalKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal";
constexpr char kMainTitle[] = "Zub Scheduler 8";
// The SMTP client's limit for each wait on the server.
constexpr DWORD kMailWaitLimitMs = 30000;

class TerminalCloseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_userKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kSchedulerKeyPath);
        m_terminalKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kTerminalKey);
        m_folder = std::make_unique<CTempFolder>("zub terminal close");
        RegDeleteTreeA(HKEY_CURRENT_USER, kTerminalKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, kSchedulerKeyPath);
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kTerminalKey, 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // No tip at start-up; Run asks nothing.
        const DWORD off = 0;
        const BYTE confirm[8] = {1, 0, 1, 1, 1, 1, 1, 1};
        RegSetValueExA(key, "TipsAtStart", 0, REG_BINARY, (const BYTE*)&off, sizeof(off));
        RegSetValueExA(key, "Confirm", 0, REG_BINARY, confirm, sizeof(confirm));
        RegCloseKey(key);
    }
    void TearDown() override
    {
        m_program.Kill();
        m_folder.reset();
        m_terminalKey.reset();
        m_userKey.reset();
    }

    std::unique_ptr<CKeyKeeper> m_userKey;
    std::unique_ptr<CKeyKeeper> m_terminalKey;
    std::unique_ptr<CTempFolder> m_folder;
    CProgram m_program;
};

TEST_F(TerminalCloseTest, ClosingWhileARunNowMailWaitsEndsTheProgram)
{
    CSmtpPeer peer;
    ASSERT_TRUE(peer.Open("stall=DATA")) << peer.Error();
    const std::string schedule = m_folder->File("user tasks.zsf");
    TaskRecord mail = EveryMinuteTask("Mail", "Closing time");
    mail.Type = TaskMessage;
    CopyText(mail.StartUp, sizeof(mail.StartUp), "someone@example.com");
    ASSERT_TRUE(WriteSchedule(schedule, {mail}));
    ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT", schedule), ERROR_SUCCESS);
    ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "SMTPSvr", "127.0.0.1"),
              ERROR_SUCCESS);
    ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "RetAddr", "terminal@example.com"),
              ERROR_SUCCESS);

    ASSERT_TRUE(m_program.Start(TestProgramFolder() + "zub_terminal_on_mail_port.exe",
                                std::to_string(peer.Port())));
    HWND main = nullptr;
    HWND list = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            main = FindProcessWindow(m_program.Id(), nullptr, true, kMainTitle);
            list = main ? FindWindowExA(main, nullptr, "SysListView32", nullptr) : nullptr;
            return list != nullptr && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 1;
        },
        30000));

    // The only task runs; its mail stops where the server no longer answers.
    PostMessageA(main, WM_COMMAND, ID_TASK_RUN, 0);
    ASSERT_TRUE(WaitFor([&] { return peer.ClientText(1).find("DATA\r\n") != std::string::npos; },
                        30000));

    const DWORD start = GetTickCount();
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(m_program.Wait(2 * kMailWaitLimitMs), 0u);
    EXPECT_LT(GetTickCount() - start, kMailWaitLimitMs);
    EXPECT_EQ(peer.CountMails(), 0);
}

}  // namespace
