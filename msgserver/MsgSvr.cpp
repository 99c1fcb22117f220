#include "MsgSvr.h"

#include <new>
#include <utility>
#include <vector>

#include "Clock.h"
#include "ErrorReport.h"
#include "LogLine.h"
#include "SmtpMailTransport.h"
#include "TextUtils.h"
#include "TimeText.h"

XMsgSvr::XMsgSvr()
{
    InitializeCriticalSection(&m_lock);
    m_wakeEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    m_runIdle.Reset(CreateEventA(nullptr, TRUE, TRUE, nullptr));
    m_stopIdle.Reset(CreateEventA(nullptr, TRUE, TRUE, nullptr));
    m_module = GetModuleHandleA(nullptr);
    m_transportFactory = CreateSmtpMailTransport;
}

// A sender thread still running is stopped first, so that it never works on
// a server that is gone.
XMsgSvr::~XMsgSvr()
{
    StopSenderThread();
    for (auto& item : m_byId)
        delete item.second;
    m_byId.clear();
    m_byTime.clear();
    m_transport.reset();
    DeleteCriticalSection(&m_lock);
}

void XMsgSvr::SetModule(HINSTANCE module)
{
    m_module = module;
}

void XMsgSvr::LoadLabels(UINT baseId)
{
    m_labels.Load(m_module, baseId);
}

void XMsgSvr::SetLabels(const UINT (&ids)[kLabelCount])
{
    m_labels.Load(m_module, ids);
}

const char* XMsgSvr::GetLabel(int index) const
{
    return m_labels.Get(index);
}

void XMsgSvr::SetSystemMode(int systemMode)
{
    Lock();
    m_systemMode = systemMode != kUserSchedule ? kSystemSchedule : kUserSchedule;
    Unlock();
}

void XMsgSvr::SetEventLogSink(IEventLogSink* sink)
{
    Lock();
    m_eventLogSink = sink;
    Unlock();
}

void XMsgSvr::Lock()
{
    EnterCriticalSection(&m_lock);
}

void XMsgSvr::Unlock()
{
    LeaveCriticalSection(&m_lock);
}

// ---------------------------------------------------------------------------
// Sender thread

// Takes the lock once no stop of the sender thread is under way (a stop
// releases the lock while it waits for the thread).
void XMsgSvr::LockOutsideStop()
{
    Lock();
    while (m_stopping) {
        Unlock();
        WaitForSingleObject(m_stopIdle.Get(), 100);
        Lock();
    }
}

int XMsgSvr::StartSenderThread()
{
    // A stop under way finishes first: its thread must see its request.
    LockOutsideStop();
    if (m_senderThread) {
        if (WaitForSingleObject(m_senderThread.Get(), 0) == WAIT_TIMEOUT) {
            Unlock();
            return 0;
        }
        m_senderThread.Reset();
        m_senderThreadId = 0;
    }
    m_stopState = kRunning;
    ResetEvent(m_wakeEvent.Get());
    m_senderThread.Reset(CreateThread(nullptr, 0, SenderThreadProc, this, 0, &m_senderThreadId));
    DWORD error = !m_senderThread ? GetLastError() : 0;
    Unlock();
    return static_cast<int>(error);
}

// The thread acknowledges a stop within one wait slice and then ends; only a
// thread caught in a long output step is ended forcibly after the bound. The
// caller that finds the thread takes its handle over, so two stops at once
// (two shut-down tasks, or one racing the exit) never close it twice, and a
// thread started again meanwhile is not touched.
int XMsgSvr::StopSenderThread()
{
    LockOutsideStop();
    UniqueKernelHandle thread = std::move(m_senderThread);
    DWORD threadId = m_senderThreadId;
    if (!thread) {
        Unlock();
        return 0;
    }
    m_senderThreadId = 0;
    m_stopping = true;
    ResetEvent(m_stopIdle.Get());
    m_stopState = kStopRequested;
    SetEvent(m_wakeEvent.Get());
    Unlock();

    if (WaitForSingleObject(thread.Get(), kStopWaitMs) != WAIT_OBJECT_0) {
        TerminateThread(thread.Get(), 0);
        WaitForSingleObject(thread.Get(), 1000);
        // A run the thread had under way will never end by itself.
        Lock();
        if (m_running && m_runThread == threadId)
            EndRun();
        Unlock();
    }
    thread.Reset();

    Lock();
    m_stopping = false;
    SetEvent(m_stopIdle.Get());
    Unlock();
    return 0;
}

int XMsgSvr::StopAndWriteOut(DWORD mailMs)
{
    StopSenderThread();
    CRun run;
    run.finalRun = true;
    run.mailTime = mailMs;
    return RunQueue(run);
}

bool XMsgSvr::IsSenderRunning()
{
    Lock();
    bool running = m_senderThread &&
                   WaitForSingleObject(m_senderThread.Get(), 0) == WAIT_TIMEOUT;
    Unlock();
    return running;
}

DWORD WINAPI XMsgSvr::SenderThreadProc(LPVOID parameter)
{
    auto* server = static_cast<XMsgSvr*>(parameter);
    try {
        server->SenderLoop();
    } catch (...) {
        // Nothing may leave a thread procedure; the thread ends as if stopped.
    }
    server->Lock();
    server->m_stopState = kStopAcknowledged;
    server->Unlock();
    return 0;
}

// A cycle: read the settings, run the queue, then wait in 40 slices of
// 500 ms, leaving as soon as a stop is requested.
void XMsgSvr::SenderLoop()
{
    for (;;) {
        Lock();
        ReadSettings();
        Unlock();
        ProcessQueue();
        for (int slice = 0; slice < kCycleSlices; ++slice) {
            Lock();
            bool stop = m_stopState != kRunning;
            Unlock();
            if (stop)
                return;
            WaitForSingleObject(m_wakeEvent.Get(), kSliceMs);
        }
    }
}

// ---------------------------------------------------------------------------
// Queueing

int XMsgSvr::Queue(XMsg* entry, uint64_t timeKey)
{
    // Lock held by the caller.
    try {
        entry->m_id = ++m_lastId;
        m_byId.emplace(entry->m_id, entry);
        try {
            m_byTime.emplace(timeKey, entry);
        } catch (...) {
            m_byId.erase(entry->m_id);
            throw;
        }
    } catch (...) {
        delete entry;
        return -1;
    }
    return static_cast<int>(static_cast<uint32_t>(entry->m_id));
}

int XMsgSvr::QueueMessageMail(const char* recipient, const char* sender, const char* subject,
                              const char* body)
{
    Lock();
    int id = -1;
    XMsg* entry = new (std::nothrow) XMsg;
    if (entry != nullptr) {
        try {
            entry->m_recipient = (recipient != nullptr && recipient[0] != '\0')
                                     ? recipient
                                     : m_settings.m_logEmailAddr.c_str();
            entry->m_sender = sender != nullptr ? sender : m_settings.m_retAddr.c_str();
            entry->m_subject = subject != nullptr ? subject : "";
            entry->m_body = body != nullptr ? body : "";
            entry->m_flags = XMSG_MESSAGE_MAIL;
            entry->m_queued = 1;
            id = Queue(entry, 0);
        } catch (...) {
            delete entry;
            id = -1;
        }
    }
    Unlock();
    return id;
}

int XMsgSvr::QueueErrorEntry(const char* report, const char* logLine,
                             const TimeSnapshot* snapshot, BYTE queued)
{
    return QueueLineEntry(XMSG_ERROR_ENTRY, report, logLine, snapshot, queued);
}

int XMsgSvr::QueueLogEntry(const char* body, const char* logLine, const TimeSnapshot* snapshot,
                           BYTE queued)
{
    return QueueLineEntry(XMSG_LOG_LINE, body, logLine, snapshot, queued);
}

// An entry that carries a log line (a plain log entry, or an error entry whose
// body is the report), kept in the order of its snapshot.
int XMsgSvr::QueueLineEntry(uint32_t flags, const char* body, const char* logLine,
                            const TimeSnapshot* snapshot, BYTE queued)
{
    Lock();
    int id = -1;
    XMsg* entry = new (std::nothrow) XMsg;
    if (entry != nullptr) {
        try {
            entry->m_flags = flags;
            entry->m_body = body != nullptr ? body : "";
            entry->m_logLine = logLine != nullptr ? logLine : "";
            entry->m_queued = queued;
            id = Queue(entry, SnapshotTimeKey(snapshot));
        } catch (...) {
            delete entry;
            id = -1;
        }
    }
    Unlock();
    return id;
}

// ---------------------------------------------------------------------------
// Settings

void XMsgSvr::ReadSettings()
{
    try {
        m_settings.Read(m_systemMode ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, m_keyPath.c_str());
    } catch (...) {
        m_settings.ClearDelivery();
    }
    m_ampm = m_settings.m_ampm;
}

void XMsgSvr::ApplySettings(const XMsgSettings& settings)
{
    Lock();
    m_settings = settings;
    m_ampm = m_settings.m_ampm;
    Unlock();
}

XMsgInfo XMsgSvr::MakeInfo(const XMsg& entry) const
{
    XMsgInfo info(entry);
    info.m_logEmailAddr = m_settings.m_logEmailAddr;
    info.m_log = m_settings.m_log;
    info.m_smtpSvr = m_settings.m_smtpSvr;
    info.m_smtpUsr = m_settings.m_smtpUsr;
    info.m_smtpPwd = m_settings.m_smtpPwd;
    info.m_retAddr = m_settings.m_retAddr;
    return info;
}

// "LOG" with environment variables expanded, as the Terminal shows it; an
// empty text when there is no usable path.
std::string XMsgSvr::ExpandedLogPath() const
{
    if (m_settings.m_log.empty())
        return std::string();
    std::vector<char> path(32768, '\0');
    ExpandEnvironmentText(m_settings.m_log.c_str(), path.data(), path.size(),
                          ExpandFailure::Empty);
    return std::string(path.data());
}

// ---------------------------------------------------------------------------
// Running the queue

// Claims the right to run the queue and use the mail transport; a run of
// another thread is waited for with the lock released. The lock is held once
// by the caller. False when this thread already has a run under way.
bool XMsgSvr::BeginRun()
{
    DWORD self = GetCurrentThreadId();
    if (m_running && m_runThread == self)
        return false;
    while (m_running) {
        Unlock();
        WaitForSingleObject(m_runIdle.Get(), 100);
        Lock();
    }
    m_running = true;
    m_runThread = self;
    ResetEvent(m_runIdle.Get());
    return true;
}

void XMsgSvr::EndRun()
{
    m_running = false;
    m_runThread = 0;
    SetEvent(m_runIdle.Get());
}

int XMsgSvr::ProcessQueue()
{
    CRun run;
    return RunQueue(run);
}

// One run of the queue, after a run of another thread has ended. At the
// stop's write-out, the mails it had no time for are told in the log.
int XMsgSvr::RunQueue(CRun& run)
{
    Lock();
    if (!BeginRun()) {
        Unlock();
        return 0;
    }
    if (!run.finalRun)
        run.mailTime = m_mailPassMs;
    int left = 0;
    try {
        left = RunPasses(run);
        if (run.mailsDropped > 0 && m_settings.m_logF) {
            WriteNotice(std::to_string(run.mailsDropped) +
                        " mails could not be sent before the scheduler stopped");
        }
    } catch (...) {
        // Out of memory while the lock was held: end the run cleanly; the
        // entries not yet dropped stay queued for the next cycle.
        m_logFile.Close();
        if (m_eventLogOpen && m_eventLogSink != nullptr)
            m_eventLogSink->Close();
        m_eventLogOpen = false;
    }
    EndRun();
    Unlock();
    return left;
}

bool XMsgSvr::EnsureTransport()
{
    if (m_transport)
        return true;
    if (!m_transportFactory)
        return false;
    try {
        m_transport = m_transportFactory(m_mailPort);
    } catch (...) {
        m_transport.reset();
    }
    return m_transport != nullptr;
}

bool XMsgSvr::StopRequested(const CRun& run) const
{
    return m_stopState != kRunning && !run.finalRun;
}

// The pre-scan and the three passes; lock held. A cycle handles only the
// entries its pre-scan saw, so an entry queued meanwhile is never dropped in
// the mail pass before its log and event-log passes have run. Each step done
// clears its flag on the entry; the mail pass drops an entry once nothing is
// left to do, and keeps it with what is left otherwise: a log line the log
// file could not take, or a mail the pass had no time for. A stop ends the
// log and event-log passes at once and leaves the rest queued for the stop's
// own write-out.
int XMsgSvr::RunPasses(CRun& run)
{
    if (m_byId.empty())
        return 0;

    std::set<uint64_t> cycle;
    bool wantMail = false;
    bool wantEventLog = false;
    bool wantLog = false;
    for (const auto& item : m_byId) {
        if (StopRequested(run))
            break;
        const XMsg* entry = item.second;
        if (!entry->m_queued)
            continue;
        cycle.insert(item.first);
        if (m_settings.m_smtpServerSet &&
            ((entry->m_flags & XMSG_MESSAGE_MAIL) != 0 ||
             ((entry->m_flags & XMSG_ERROR_MAIL) != 0 && m_settings.m_emailLog)))
            wantMail = true;
        if ((entry->m_flags & XMSG_EVENT_LOG) != 0 && m_settings.m_evLog)
            wantEventLog = true;
        if ((entry->m_flags & XMSG_LOG_LINE) != 0 && m_settings.m_logF)
            wantLog = true;
    }

    // Pass 0: the log file.
    if (!StopRequested(run) && wantLog) {
        std::string path = ExpandedLogPath();
        bool opened = false;
        if (!path.empty()) {
            // Opening may wait up to two seconds: queueing threads go on meanwhile.
            Unlock();
            opened = m_logFile.Open(path.c_str());
            Lock();
            run.logOpenFailed = !opened;
        }
        wantLog = opened;
        if (opened && m_droppedLogLines > 0) {
            std::string notice = NoticeLine(
                std::to_string(m_droppedLogLines) +
                " log lines were lost: the log file could not be written for too long");
            if (m_logFile.WriteLine(notice.c_str()))
                m_droppedLogLines = 0;
        }
    }
    RunPass(0, cycle, wantLog, run);
    m_logFile.Close();

    // Pass 1: the event log.
    m_eventLogOpen = false;
    if (!StopRequested(run) && wantEventLog && m_eventLogSink != nullptr) {
        IEventLogSink* sink = m_eventLogSink;
        Unlock();
        bool opened = false;
        try {
            opened = sink->Open();
        } catch (...) {
            opened = false;
        }
        Lock();
        m_eventLogOpen = opened;
    }
    RunPass(1, cycle, wantEventLog, run);
    if (m_eventLogOpen && m_eventLogSink != nullptr)
        m_eventLogSink->Close();
    m_eventLogOpen = false;

    // Pass 2: the mails; an entry with nothing left to do leaves the queue.
    if (!StopRequested(run) && wantMail)
        EnsureTransport();
    run.mailStart = CurrentClock().GetTickCount64();
    int left = RunPass(2, cycle, wantMail, run);
    LimitHeldLogLines();
    return left;
}

void XMsgSvr::DropEntry(std::multimap<uint64_t, XMsg*>::iterator& position)
{
    XMsg* entry = position->second;
    m_byId.erase(entry->m_id);
    position = m_byTime.erase(position);
    delete entry;
}

// Lines kept for a log file that stays unwritable are bounded: beyond the
// limit the oldest go, and the next line written tells how many.
void XMsgSvr::LimitHeldLogLines()
{
    size_t held = 0;
    for (const auto& item : m_byTime) {
        if (item.second->m_flags == XMSG_LOG_LINE)
            ++held;
    }
    auto position = m_byTime.begin();
    while (held > kHeldLogLineLimit && position != m_byTime.end()) {
        if (position->second->m_flags == XMSG_LOG_LINE && position->second->m_queued) {
            DropEntry(position);
            --held;
            ++m_droppedLogLines;
        } else {
            ++position;
        }
    }
}

// One pass over the cycle's entries in time order; lock held, released around
// each output step. Only this run removes entries, so the position stays
// valid while other threads insert. Returns the number of entries that left
// the queue (pass 2) or were handled (passes 0 and 1).
int XMsgSvr::RunPass(int pass, const std::set<uint64_t>& cycle, bool wanted, CRun& run)
{
    constexpr uint32_t kMailFlags = XMSG_MESSAGE_MAIL | XMSG_ERROR_MAIL;
    int count = 0;
    auto position = m_byTime.begin();
    while (position != m_byTime.end()) {
        XMsg* entry = position->second;
        if (cycle.find(entry->m_id) == cycle.end() || !entry->m_queued) {
            ++position;
            continue;
        }
        if (StopRequested(run))
            break;

        uint32_t flags = entry->m_flags;
        bool logF = m_settings.m_logF;
        bool evLog = m_settings.m_evLog;
        bool emailLog = m_settings.m_emailLog;
        // The mail pass starts no mail after its time: the mail stays queued
        // (or, at the stop's write-out, is dropped and counted).
        bool mailTimeUp = pass == 2 && (flags & kMailFlags) != 0 && wanted &&
                          CurrentClock().GetTickCount64() - run.mailStart >= run.mailTime;
        bool needsStep = (pass == 0 && (flags & XMSG_LOG_LINE) != 0 && logF && wanted) ||
                         (pass == 1 && (flags & XMSG_EVENT_LOG) != 0 && evLog && wanted) ||
                         (pass == 2 && !mailTimeUp &&
                          (((flags & XMSG_MESSAGE_MAIL) != 0 && wanted) ||
                           ((flags & XMSG_ERROR_MAIL) != 0 && emailLog && wanted)));
        bool logWritten = false;
        if (needsStep) {
            XMsgInfo info = MakeInfo(*entry);
            Unlock();
            try {
                if (pass == 2 && (flags & XMSG_MESSAGE_MAIL) != 0)
                    SendMessageMail(info);
                if (pass == 1)
                    ReportToEventLog(info);
                if (pass == 0)
                    logWritten = WriteLogLine(info);
                if (pass == 2 && (flags & XMSG_ERROR_MAIL) != 0 && emailLog)
                    SendErrorReport(info);
            } catch (...) {
                // An output step that fails is not retried; the entry goes on.
            }
            Lock();
        }

        if (pass == 0 && (flags & XMSG_LOG_LINE) != 0) {
            // A line stays when the log was wanted but could not take it.
            bool held = logF && (wanted ? !logWritten : run.logOpenFailed);
            if (!held)
                entry->m_flags &= ~static_cast<uint32_t>(XMSG_LOG_LINE);
        } else if (pass == 1) {
            entry->m_flags &= ~static_cast<uint32_t>(XMSG_EVENT_LOG);
        } else if (pass == 2) {
            if (!mailTimeUp)
                entry->m_flags &= ~kMailFlags;
            else if (run.finalRun) {
                entry->m_flags &= ~kMailFlags;
                ++run.mailsDropped;
            }
            // Anything the passes of this run did not reach stays as well.
            if ((entry->m_flags & (XMSG_LOG_LINE | XMSG_EVENT_LOG | kMailFlags)) == 0) {
                DropEntry(position);
                ++count;
                continue;
            }
        }
        ++position;
        if (pass != 2)
            ++count;
    }
    return count;
}

// A line of the log's own: the date and time of now and the text.
std::string XMsgSvr::NoticeLine(const std::string& text) const
{
    TimeSnapshot now;
    GetTimeSnapshot(&now);
    return FormatSnapshotStamp(now, m_ampm, LocaleOf(m_systemMode)) + " " + text;
}

// Opens the log for one line of its own; nothing when it cannot be opened.
// Lock held once by the caller, released while the file is opened.
void XMsgSvr::WriteNotice(const std::string& text)
{
    std::string path = ExpandedLogPath();
    if (path.empty())
        return;
    std::string line = NoticeLine(text);
    Unlock();
    if (m_logFile.Open(path.c_str()))
        m_logFile.WriteLine(line.c_str());
    m_logFile.Close();
    Lock();
}

// ---------------------------------------------------------------------------
// Texts and output steps

LCID XMsgSvr::LocaleOf(int systemMode) const
{
    return systemMode ? m_systemLocale : m_userLocale;
}

TextStyle XMsgSvr::StyleOf(int systemMode) const
{
    return TextStyle{.labels = m_labels, .ampm = m_ampm, .locale = LocaleOf(systemMode)};
}

char* XMsgSvr::FormatLogLine(const TaskOutcome& outcome, char* output, size_t outputSize)
{
    return LogLine::Compose(output, outputSize, outcome, StyleOf(m_systemMode));
}

char* XMsgSvr::FormatErrorReport(const TaskOutcome& outcome, int systemMode, char* output,
                                 size_t outputSize)
{
    return ErrorReport::Compose(output, outputSize, outcome, systemMode, StyleOf(systemMode));
}

bool XMsgSvr::WriteLogLine(const XMsgInfo& entry)
{
    return m_logFile.WriteLine(entry.m_logLine.c_str());
}

bool XMsgSvr::ReportToEventLog(const XMsgInfo& entry)
{
    if (m_eventLogOpen && m_eventLogSink != nullptr)
        m_eventLogSink->Report(entry);
    return true;
}

bool XMsgSvr::SendErrorReport(const XMsgInfo& entry)
{
    if (entry.m_smtpSvr.empty() || !m_transport)
        return false;
    OutgoingMail mail = OutgoingMail::ErrorReportMail(entry);
    return m_transport->SendMail(mail);
}

bool XMsgSvr::SendMessageMail(const XMsgInfo& entry)
{
    if (entry.m_smtpSvr.empty() || !m_transport)
        return false;
    OutgoingMail mail = OutgoingMail::MessageMail(entry);
    return m_transport->SendMail(mail);
}

bool XMsgSvr::SendMailNow(const char* recipient, const char* sender, const char* subject,
                          const char* body)
{
    Lock();
    if (!m_settings.m_smtpServerSet || !BeginRun()) {
        Unlock();
        return false;
    }
    bool sent = false;
    try {
        XMsg entry;
        entry.m_recipient = (recipient != nullptr && recipient[0] != '\0')
                                ? recipient
                                : m_settings.m_logEmailAddr.c_str();
        entry.m_sender = sender != nullptr ? sender : m_settings.m_retAddr.c_str();
        entry.m_subject = subject != nullptr ? subject : "";
        entry.m_body = body != nullptr ? body : "";
        entry.m_flags = XMSG_MESSAGE_MAIL;
        if (EnsureTransport()) {
            XMsgInfo info = MakeInfo(entry);
            sent = SendMessageMail(info);
        }
    } catch (...) {
        sent = false;
    }
    EndRun();
    Unlock();
    return sent;
}

// ---------------------------------------------------------------------------
// Seams

void XMsgSvr::SetMailTransportFactory(MailTransportFactory factory)
{
    Lock();
    if (BeginRun()) {
        m_transportFactory = std::move(factory);
        m_transport.reset();
        EndRun();
    }
    Unlock();
}

void XMsgSvr::SetMailPort(int port)
{
    Lock();
    if (BeginRun()) {
        m_mailPort = port;
        m_transport.reset();
        EndRun();
    }
    Unlock();
}

void XMsgSvr::SetSettingsKeyPath(const char* keyPath)
{
    Lock();
    m_keyPath = keyPath != nullptr ? keyPath : kSchedulerKeyPath;
    Unlock();
}

void XMsgSvr::SetLocales(LCID userLocale, LCID systemLocale)
{
    m_userLocale = userLocale;
    m_systemLocale = systemLocale;
}

void XMsgSvr::SetMailPassTime(DWORD milliseconds)
{
    Lock();
    m_mailPassMs = milliseconds;
    Unlock();
}

void XMsgSvr::RequestStop()
{
    Lock();
    m_stopState = kStopRequested;
    SetEvent(m_wakeEvent.Get());
    Unlock();
}

int XMsgSvr::GetStopState()
{
    Lock();
    int state = m_stopState;
    Unlock();
    return state;
}

size_t XMsgSvr::QueuedCount()
{
    Lock();
    size_t count = m_byId.size();
    Unlock();
    return count;
}
