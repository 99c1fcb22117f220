// The message server: the queue where an executive leaves every log line,
// error report and message mail, and the sender thread that writes and sends
// them about every 20 seconds in three passes (log file, event log, mail).
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "EventLogSink.h"
#include "ExecutionLog.h"
#include "MailTransport.h"
#include "Msg.h"
#include "MsgInfo.h"
#include "MsgLabels.h"
#include "MsgSettings.h"
#include "TaskOutcome.h"
#include "TextStyle.h"
#include "TimeSnapshot.h"
#include "UniqueHandle.h"

// Makes the server's mail transport when the mail pass first needs one; port
// 0 is the SMTP default. May return nullptr (no mail is sent then).
using MailTransportFactory = std::function<std::unique_ptr<IMailTransport>(int port)>;

class XMsgSvr {
public:
    // Stop states of the sender thread.
    static constexpr int kRunning = 0;
    static constexpr int kStopRequested = 1;
    static constexpr int kStopAcknowledged = 2;
    // 40 waits of 500 ms: a cycle starts about every 20 seconds.
    static constexpr int kCycleSlices = 40;
    static constexpr DWORD kSliceMs = 500;
    // How long a stop waits for the sender thread before ending it forcibly.
    static constexpr DWORD kStopWaitMs = 9000;
    // A cycle's mail pass starts no mail after this long; the mails it did
    // not reach stay queued for the next cycle, so log lines keep flowing
    // behind a slow mail server.
    static constexpr DWORD kMailPassMs = 10000;
    // The time the last mails get when the executive stops.
    static constexpr DWORD kFinalMailMs = 30000;
    // Log lines kept for a log file that cannot be written, at most; beyond
    // that the oldest go, and one line in the log tells how many.
    static constexpr size_t kHeldLogLineLimit = 10000;

    XMsgSvr();
    XMsgSvr(const XMsgSvr&) = delete;
    XMsgSvr& operator=(const XMsgSvr&) = delete;
    virtual ~XMsgSvr();

    // --- Set-up by the host program, before the sender thread starts.
    // The module whose string table holds the labels (default: the program).
    void SetModule(HINSTANCE module);
    // Labels 0 to 11 from the string ids baseId to baseId + 11.
    void LoadLabels(UINT baseId);
    // Label i from ids[i].
    void SetLabels(const UINT (&ids)[kLabelCount]);
    [[nodiscard]] const char* GetLabel(int index) const;
    // 0 User Schedule, 1 System Schedule: the registry root of the settings,
    // the locale of dates and times, the schedule named in error reports.
    void SetSystemMode(int systemMode);
    [[nodiscard]] int GetSystemMode() const { return m_systemMode; }
    // The event-log sink of the event-log pass; nullptr (the default) reports
    // nothing. Not owned; it must outlive the sender thread.
    void SetEventLogSink(IEventLogSink* sink);

    // --- Sender thread.
    // Starts the sender thread; its first cycle runs at once. 0, or the
    // system error code when no thread could be created. A running sender
    // thread is left alone.
    int StartSenderThread();
    // Asks the sender thread to stop and waits for it (up to 9 seconds, then
    // it is ended forcibly). Entries still queued stay queued. Two calls at
    // once stop the thread once: the second waits for the first. Call
    // without holding the server's lock. Always 0.
    int StopSenderThread();
    // The executive stops: stops the sender thread, then writes every queued
    // log line and event-log entry out and sends the queued mails, starting
    // none after mailMs; the mails that could not go are dropped with one
    // line in the log. Returns the number of entries that left the queue.
    int StopAndWriteOut(DWORD mailMs = kFinalMailMs);
    [[nodiscard]] bool IsSenderRunning();

    // --- The lock. Callers may nest it around a queueing operation.
    void Lock();
    void Unlock();

    // --- Queueing; each returns the entry's id (low 32 bits; ids start at 1
    // and grow), or -1 when the entry could not be allocated.
    // A message task's mail. recipient absent or empty: "LogEmailAddr";
    // sender absent (nullptr): "RetAddr" as it stands now.
    int QueueMessageMail(const char* recipient, const char* sender, const char* subject,
                         const char* body);
    // A failed task: log line, event log and error report mail.
    int QueueErrorEntry(const char* report, const char* logLine, const TimeSnapshot* snapshot,
                        BYTE queued = 1);
    // A task that ran: log line only.
    int QueueLogEntry(const char* body, const char* logLine, const TimeSnapshot* snapshot,
                      BYTE queued = 1);

    // Writes, hands on and sends the queued entries in three passes; an entry
    // leaves the queue in the mail pass once everything it carries was done.
    // A log line that could not be written and a mail the pass did not reach
    // in its time stay queued for the next run. Returns the number of entries
    // that left the queue. Two calls on different threads run one after the
    // other, never on the same entry. Call without holding the server's lock.
    int ProcessQueue();

    // Reads the log and mail settings of the schedule's Scheduler key. The
    // caller holds the lock.
    void ReadSettings();

    // --- Texts (they read the labels and AMPM without the lock).
    // The outcome's log line in the server's schedule's style.
    char* FormatLogLine(const TaskOutcome& outcome, char* output, size_t outputSize);
    // The error report of the outcome as the schedule of systemMode tells it.
    char* FormatErrorReport(const TaskOutcome& outcome, int systemMode, char* output,
                            size_t outputSize);

    // --- Output steps of the passes (run on the working copy, without the lock).
    // Appends the entry's log line; false when no log file is open.
    bool WriteLogLine(const XMsgInfo& entry);
    // Hands the entry to the event-log sink; true (also when there is none).
    bool ReportToEventLog(const XMsgInfo& entry);
    bool SendErrorReport(const XMsgInfo& entry);
    bool SendMessageMail(const XMsgInfo& entry);
    // Sends a message mail at once, without the queue, holding the lock for
    // the whole exchange. Call without holding the lock.
    bool SendMailNow(const char* recipient, const char* sender, const char* subject,
                     const char* body);

    // --- Seams for the programs' tests and the Terminal.
    // Takes these settings as if ReadSettings had read them.
    void ApplySettings(const XMsgSettings& settings);
    // Replaces the maker of the mail transport (the product's sends through
    // the SMTP client) and drops the current transport.
    void SetMailTransportFactory(MailTransportFactory factory);
    // The SMTP port of the mails; 0 (the default) is the standard port.
    void SetMailPort(int port);
    // The Scheduler key ReadSettings reads (under the mode's root); tests
    // point it at a scratch key. The product keeps the default.
    void SetSettingsKeyPath(const char* keyPath);
    // The locales of the User and of the System Schedule (default: the user's
    // and the system's default locale).
    void SetLocales(LCID userLocale, LCID systemLocale);
    // The time after which a cycle's mail pass starts no more mails.
    void SetMailPassTime(DWORD milliseconds);
    // Sets the stop state to "stop requested" without waiting for anything.
    void RequestStop();
    [[nodiscard]] int GetStopState();
    [[nodiscard]] size_t QueuedCount();

private:
    static DWORD WINAPI SenderThreadProc(LPVOID parameter);
    void SenderLoop();
    void LockOutsideStop();
    int Queue(XMsg* entry, uint64_t timeKey);
    int QueueLineEntry(uint32_t flags, const char* body, const char* logLine,
                       const TimeSnapshot* snapshot, BYTE queued);
    XMsgInfo MakeInfo(const XMsg& entry) const;
    [[nodiscard]] LCID LocaleOf(int systemMode) const;
    [[nodiscard]] TextStyle StyleOf(int systemMode) const;
    std::string ExpandedLogPath() const;
    bool EnsureTransport();
    bool BeginRun();
    void EndRun();
    // What one run of the queue knows besides the entries.
    struct CRun {
        bool finalRun = false;        // the stop's write-out: no stop ends it
        bool logOpenFailed = false;   // the log file was wanted and could not be opened
        ULONGLONG mailStart = 0;
        DWORD mailTime = 0;           // no mail starts after this long
        size_t mailsDropped = 0;      // mails the stop's write-out had no time for
    };
    [[nodiscard]] bool StopRequested(const CRun& run) const;
    int RunQueue(CRun& run);
    int RunPasses(CRun& run);
    int RunPass(int pass, const std::set<uint64_t>& cycle, bool wanted, CRun& run);
    void DropEntry(std::multimap<uint64_t, XMsg*>::iterator& position);
    void LimitHeldLogLines();
    std::string NoticeLine(const std::string& text) const;
    void WriteNotice(const std::string& text);

    // Guards every member below it except the labels and the locales, which
    // are set before the sender thread starts.
    CRITICAL_SECTION m_lock;
    XMsgSettings m_settings;
    std::atomic<bool> m_ampm{false};
    int m_systemMode = 0;
    int m_stopState = kRunning;
    std::map<uint64_t, XMsg*> m_byId;               // owns the entries
    std::multimap<uint64_t, XMsg*> m_byTime;        // the same entries by time key
    uint64_t m_lastId = 0;
    ExecutionLog m_logFile;
    UniqueKernelHandle m_senderThread;
    DWORD m_senderThreadId = 0;
    UniqueKernelHandle m_wakeEvent;  // set by a stop request, ends a wait slice early
    bool m_running = false;         // a run of the queue (or an immediate mail) is under way
    DWORD m_runThread = 0;
    UniqueKernelHandle m_runIdle;    // manual-reset, set while no run is under way
    bool m_stopping = false;        // a stop owns the sender's handle and waits for it
    UniqueKernelHandle m_stopIdle;   // manual-reset, set while no stop is under way
    DWORD m_mailPassMs = kMailPassMs;
    size_t m_droppedLogLines = 0;   // held lines dropped over the limit, not yet told
    bool m_eventLogOpen = false;
    IEventLogSink* m_eventLogSink = nullptr;
    std::unique_ptr<IMailTransport> m_transport;
    MailTransportFactory m_transportFactory;
    int m_mailPort = 0;
    std::string m_keyPath = kSchedulerKeyPath;

    HINSTANCE m_module = nullptr;
    XMsgLabels m_labels;
    LCID m_userLocale = LOCALE_USER_DEFAULT;
    LCID m_systemLocale = LOCALE_SYSTEM_DEFAULT;
};
