#include "RunNow.h"

#include "FrameCommandsRes.h"
#include "MessageBoxPopup.h"
#include "MessageTask.h"
#include "MsgSvr.h"
#include "ScheduleList.h"
#include "ShutdownTask.h"
#include "TaskExecution.h"
#include "TerminalCaptions.h"
#include "TerminalDialogsRes.h"
#include "TerminalProgram.h"
#include "TerminalText.h"
#include "TextUtils.h"

#include <mmsystem.h>

#include <string>

namespace {

// The box caption of everything a run from the Terminal shows on its own.
constexpr const char kRunCaption[] = "Zub Scheduler";

// A message task's mails leave at once through the Terminal's message
// server, on the thread that delivers the task.
class CTerminalMailSink : public IMessageMailQueue {
public:
    void QueueMessageMail(const char* address, const char* text) override
    {
        (void)SendTaskMail(text, address, nullptr);
    }
};

// What a run from the Terminal does with each kind of task: the local
// pop-ups are plain topmost boxes, mails are sent at once, shut-downs have no
// message server to stop, and a failed start shows its error.
class CTerminalRunHost : public ITaskExecutionHost {
public:
    bool ConfirmTaskRun(const char*) override { return true; }
    bool OfferTaskRetry(const char*) override { return false; }

    void DeliverMessageTask(const char* text, const char* recipients) override
    {
        ::DeliverMessageTask(m_popups, m_mails, text, nullptr, recipients,
                             MessageMailHandOff::CallingThread);
    }

    void RunShutdownTask(const char* keyword, const char* computers) override
    {
        (void)::RunShutdownTask(keyword, computers, nullptr);
    }

    // The text is built as long as the name, command and error text need.
    void ReportStartFailure(const char* name, const char* command, DWORD code) override
    {
        char error[1024];
        FormatErrorText(error, sizeof(error), code);
        const std::string text =
            FormatText(LoadTerminalText(IDS_RUN_FAILED).c_str(), name, command, error);
        ::MessageBeep(0xFFFFFFFF);
        ::MessageBoxA(nullptr, text.c_str(), kRunCaption, MB_ICONHAND | MB_TOPMOST);
    }

private:
    CMessageBoxPopup m_popups;
    CTerminalMailSink m_mails;
};

// Nothing of a run from the Terminal is logged.
class CSilentOutcome : public ITaskOutcome {
public:
    void Report(const TaskOutcome&) override {}
};

// The host and the outcome are never destroyed: a run thread may still use
// them while the program ends.
ITaskExecutionHost& RunHost()
{
    static ITaskExecutionHost* host = new CTerminalRunHost();
    return *host;
}

ITaskOutcome& RunOutcome()
{
    static ITaskOutcome* outcome = new CSilentOutcome();
    return *outcome;
}

}  // namespace

void RunTaskNow(ScheduleList& schedule, const TaskRecord* task)
{
    if (task == nullptr) {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    TimeSnapshot now;
    GetTimeSnapshot(&now);
    if (StartTaskExecution(*task, 0, 0, now, RunHost(), RunOutcome()) != 0) {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    if (task->Type == TaskMessage)
        schedule.SetSoundFlag(true);
}

BOOL SendTaskMail(const char* text, const char* address, HWND owner)
{
    const std::string subject = LoadTerminalText(IDS_MESSAGE_MAIL_SUBJECT).substr(0, 255);
    XMsgSvr* server = TerminalMessageServer();
    if (server != nullptr && server->SendMailNow(address, nullptr, subject.c_str(), text))
        return TRUE;
    const std::string message = LoadTerminalText(IDS_MESSAGE_MAIL_FAILED) + "\"" + address + "\"";
    // Loaded here: the captions loaded at start-up are the user-interface
    // thread's.
    const std::string caption = LoadTerminalText(IDS_CAPTION_ERROR);
    ::MessageBeep(0xFFFFFFFF);
    ::MessageBoxA(owner, message.c_str(), caption.c_str(), MB_ICONERROR);
    return TRUE;
}

void PlayRunSound(const char* wav)
{
    if (wav == nullptr || wav[0] == '\0')
        return;
    char expanded[kExpandedTextSize];
    ExpandEnvironmentText(wav, expanded, sizeof(expanded), ExpandFailure::KeepText);
    ::PlaySoundA(expanded, nullptr, SND_FILENAME | SND_NOWAIT | SND_ASYNC);
}
