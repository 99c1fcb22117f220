// The main window's Run command in this process: real programs, pop-ups read
// from their windows, and mails to the harness's SMTP server.
// The SMTP peer's sockets header must come before windows.h.
#include "SmtpPeer.h"

#include "FrameTestSupport.h"

#include "MsgSvr.h"
#include "TaskRecord.h"
#include "TerminalProgram.h"
#include "TerminalRes.h"
#include "TestProcesses.h"
#include "TestTasks.h"

#include <cstring>

namespace {

TaskRecord MessageTask(const char* name, const char* text, const char* recipients)
{
    TaskRecord task = EveryMinuteTask(name, text);
    task.Type = TaskMessage;
    CopyText(task.StartUp, sizeof(task.StartUp), recipients);
    return task;
}

int CountLines(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

// The Terminal's message server with the given SMTP server on the peer's port.
void UseMailServer(const char* server, unsigned short port)
{
    XMsgSettings settings;
    settings.m_smtpSvr = server;
    settings.m_smtpServerSet = server[0] != '\0';
    settings.m_retAddr = "terminal@example.com";
    XMsgSvr* messages = TerminalMessageServer();
    ASSERT_NE(messages, nullptr);
    messages->ApplySettings(settings);
    messages->SetMailPort(port);
}

class RunNowTest : public FrameTest {
protected:
    // Opens the frame on a schedule of one message task, its mails going to
    // the peer's server (opened with the options), and runs the task.
    void RunMailTask(CSmtpPeer& peer, const char* options, const char* text,
                     const char* recipients)
    {
        ASSERT_TRUE(peer.Open(options)) << peer.Error();
        UseMailServer("127.0.0.1", peer.Port());
        SetConfirmFlags({1, 0, 1, 1, 1, 1, 1, 1});
        ASSERT_TRUE(WriteSchedule(m_settings.UserDAT, {MessageTask("Mail", text, recipients)}));
        Open();
        RunCommand(Frame(), ID_TASK_RUN);
    }

    // The text of the "Error" box a run thread shows, once it is there and
    // closed again; its picture under the label when one is given.
    static std::string CloseErrorBox(DWORD timeoutMs, const char* snapshot = nullptr)
    {
        HWND box = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (box = FindShownDialog("Error")) != nullptr; }, timeoutMs));
        if (box == nullptr)
            return std::string();
        if (snapshot != nullptr)
            SaveWindowSnapshot(box, snapshot);
        const std::string text = BoxText(box);
        PostClick(box, IDOK);
        EXPECT_TRUE(WaitFor([] { return FindShownDialog("Error") == nullptr; }, 10000));
        return text;
    }
};

// A disabled task and one whose runs are used up both run; the schedule file
// keeps its bytes (no stamp, no counters). The question's check box turns it
// off, so the second run starts at once.
TEST_F(RunNowTest, ChosenTasksRunWhateverTheirStateAndTheFileIsUnchanged)
{
    const std::string disabledMarker = File("disabled.txt");
    const std::string usedUpMarker = File("used up.txt");
    TaskRecord disabled = EveryMinuteTask("Disabled", TouchCommand(disabledMarker));
    disabled.Active = 0;
    TaskRecord usedUp = EveryMinuteTask("Used up", TouchCommand(usedUpMarker));
    usedUp.ExecLimit = 0;
    usedUp.ExecCnt = 0;
    usedUp.ROnce = kROnceUsedUp;
    ASSERT_TRUE(WriteSchedule(m_settings.UserDAT, {disabled, usedUp}));
    const std::vector<unsigned char> before = ReadBytesOrFail(m_settings.UserDAT);
    Open();

    RunCommand(Frame(), ID_SELECT_ALL);
    AnsweredBox question;
    RunCommand(Frame(), ID_TASK_RUN,
               {AnswerDialog("Warning", IDYES, question, true, "run-question")});
    EXPECT_EQ(question.text, "Do you want to run the selected tasks now ?\t ");
    EXPECT_TRUE(WaitFor([&] { return CountLines(ReadWholeFile(disabledMarker)) == 1; }, 20000));
    EXPECT_TRUE(WaitFor([&] { return CountLines(ReadWholeFile(usedUpMarker)) == 1; }, 20000));

    // Asked no more: the run starts at once.
    RunCommand(Frame(), ID_TASK_RUN);
    EXPECT_TRUE(WaitFor([&] { return CountLines(ReadWholeFile(disabledMarker)) == 2; }, 20000));
    EXPECT_TRUE(WaitFor([&] { return CountLines(ReadWholeFile(usedUpMarker)) == 2; }, 20000));
    EXPECT_EQ(ReadBytesOrFail(m_settings.UserDAT), before);
}

// Two tasks of one name: the chosen item runs its own record, not the first
// task of that name.
TEST_F(RunNowTest, TheChosenNamesakeRunsItsOwnRecord)
{
    const std::string firstMarker = File("first twin.txt");
    const std::string secondMarker = File("second twin.txt");
    ASSERT_TRUE(WriteSchedule(m_settings.UserDAT,
                              {EveryMinuteTask("Twin", TouchCommand(firstMarker)),
                               EveryMinuteTask("Twin", TouchCommand(secondMarker))}));
    SetConfirmFlags({1, 0, 1, 1, 1, 1, 1, 1});
    Open();

    CTaskListView& list = m_frame->GetTaskList();
    ASSERT_EQ(list.GetItemCount(), 2);
    int second = -1;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const TaskRecord* task = list.GetItemTask(i);
        if (task != nullptr && std::string(task->Command).find("second twin") != std::string::npos)
            second = i;
    }
    ASSERT_NE(second, -1);
    SelectListRow(list.m_hWnd, -1);
    SelectListRow(list.m_hWnd, second);
    RunCommand(Frame(), ID_TASK_RUN);
    EXPECT_TRUE(WaitFor([&] { return CountLines(ReadWholeFile(secondMarker)) == 1; }, 20000));
    PumpMessagesFor(1000);
    EXPECT_FALSE(PathExists(firstMarker)) << "the first task of the name ran";
}

// With nothing chosen, a schedule of one task runs it; one of two runs
// nothing. "No" runs nothing and keeps asking.
TEST_F(RunNowTest, NothingChosenRunsTheOnlyTaskAndNoRunsNothing)
{
    SetConfirmFlags({1, 0, 1, 1, 1, 1, 1, 1});
    const std::string only = File("only.txt");
    ASSERT_TRUE(WriteSchedule(m_settings.UserDAT, {EveryMinuteTask("Only", TouchCommand(only))}));
    Open();
    RunCommand(Frame(), ID_TASK_RUN);
    EXPECT_TRUE(WaitFor([&] { return CountLines(ReadWholeFile(only)) == 1; }, 20000));
    Close();

    SetConfirmFlags({1, 1, 1, 1, 1, 1, 1, 1});
    const std::string first = File("first.txt");
    const std::string second = File("second.txt");
    ASSERT_TRUE(WriteSchedule(m_settings.UserDAT,
                              {EveryMinuteTask("First", TouchCommand(first)),
                               EveryMinuteTask("Second", TouchCommand(second))}));
    Open();
    AnsweredBox no;
    RunCommand(Frame(), ID_TASK_RUN, {AnswerDialog("Warning", IDNO, no)});
    EXPECT_TRUE(no.seen);
    RunCommand(Frame(), ID_SELECT_ALL);
    AnsweredBox again;
    RunCommand(Frame(), ID_TASK_RUN, {AnswerDialog("Warning", IDNO, again)});
    EXPECT_TRUE(again.seen);
    SelectListRow(m_frame->GetTaskList(), -1);
    AnsweredBox yes;
    RunCommand(Frame(), ID_TASK_RUN, {AnswerDialog("Warning", IDYES, yes)});
    Sleep(3000);
    EXPECT_EQ(ReadWholeFile(first), "");
    EXPECT_EQ(ReadWholeFile(second), "");
}

// A program that cannot start shows its command as typed: date macros
// replaced, environment variables left as they are.
TEST_F(RunNowTest, AProgramThatCannotStartShowsTheTaskAndTheSystemError)
{
    SetConfirmFlags({1, 0, 1, 1, 1, 1, 1, 1});
    const char* command = "C:\\no such folder\\%USERNAME%-%ZUB.YEAR%.exe";
    ASSERT_TRUE(WriteSchedule(m_settings.UserDAT, {EveryMinuteTask("Missing tool", command)}));
    Open();
    RunCommand(Frame(), ID_TASK_RUN);
    HWND box = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (box = FindShownDialog("Zub Scheduler")) != nullptr; }, 20000));
    SaveWindowSnapshot(box, "run-failed");
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string typed =
        "C:\\no such folder\\%USERNAME%-" + std::to_string(now.wYear) + ".exe";
    std::string text = BoxText(box);
    char notFound[512], pathNotFound[512];
    FormatErrorText(notFound, sizeof(notFound), ERROR_FILE_NOT_FOUND);
    FormatErrorText(pathNotFound, sizeof(pathNotFound), ERROR_PATH_NOT_FOUND);
    const std::string head = "Unable to launch \"Missing tool\" task:\r\n" + typed + "\r\n";
    EXPECT_TRUE(text == head + notFound || text == head + pathNotFound) << text;
    PostClick(box, IDOK);
    EXPECT_TRUE(WaitFor([] { return FindShownDialog("Zub Scheduler") == nullptr; }, 10000));
}

// ".,." is this computer twice: two boxes, each with the text.
TEST_F(RunNowTest, AMessageToThisComputerTwiceShowsTwoBoxes)
{
    SetConfirmFlags({1, 0, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(WriteSchedule(m_settings.UserDAT,
                              {MessageTask("Stretch", "Time for a stretch break", ".,.")}));
    Open();
    RunCommand(Frame(), ID_TASK_RUN);
    std::vector<HWND> boxes;
    ASSERT_TRUE(WaitFor([&] { return (boxes = FindDialogs("Zub Scheduler")).size() == 2; },
                        20000));
    Sleep(1500);
    EXPECT_EQ(FindDialogs("Zub Scheduler").size(), 2u);
    SaveWindowSnapshot(boxes[0], "message");
    for (HWND box : boxes) {
        EXPECT_EQ(BoxText(box), "Time for a stretch break");
        PostClick(box, IDOK);
    }
    EXPECT_TRUE(WaitFor([] { return FindDialogs("Zub Scheduler").empty(); }, 10000));
}

// A mail recipient gets the text at once through the SMTP server; without a
// server the address is named in an error box.
TEST_F(RunNowTest, AMessageToAnAddressIsMailedAtOnceOrItsFailureShown)
{
    CSmtpPeer peer;
    ASSERT_NO_FATAL_FAILURE(RunMailTask(peer, "", "The backup is done", " someone@example.com ,"));
    ASSERT_TRUE(WaitFor([&] { return peer.CountMails() == 1; }, 30000));
    const CSmtpPeer::DecodedMail mail = peer.Decoded(1);
    EXPECT_EQ(mail.subject, "Zub Scheduler message");
    EXPECT_NE(mail.body.find("The backup is done"), std::string::npos);
    EXPECT_NE(peer.Envelope(1).find("to someone@example.com"), std::string::npos);

    UseMailServer("", 0);
    RunCommand(Frame(), ID_TASK_RUN);
    EXPECT_EQ(CloseErrorBox(20000, "mail-failed"),
              "Unable to send an e-mail message to \"someone@example.com\"");
    EXPECT_EQ(peer.CountMails(), 1);
}

// Closing the main window while a mail waits on a server that never answers
// waits neither for the mail nor breaks its thread: the window goes at once,
// and when the server drops the connection the thread still reports the
// mail as not sent.
TEST_F(RunNowTest, ClosingTheFrameDuringAMailLeavesTheMailToItsThread)
{
    CSmtpPeer peer;
    ASSERT_NO_FATAL_FAILURE(RunMailTask(peer, "stall=DATA", "Closing time", "someone@example.com"));
    ASSERT_TRUE(WaitFor([&] { return peer.ClientText(1).find("DATA\r\n") != std::string::npos; },
                        30000));

    const HWND frame = Frame();
    const DWORD start = GetTickCount();
    SendMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_LT(GetTickCount() - start, 10000u);
    m_frame.reset();

    ASSERT_TRUE(peer.Close());
    EXPECT_EQ(CloseErrorBox(60000), "Unable to send an e-mail message to \"someone@example.com\"");
    EXPECT_EQ(peer.CountMails(), 0);
}

}  // namespace
