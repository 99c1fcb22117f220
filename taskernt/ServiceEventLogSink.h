// The message server's event-log pass in the service: error entries become
// entries of the NT application log under the source "Zub Scheduler".
#pragma once

#include "ApplicationLog.h"
#include "EventLogSink.h"

class CServiceEventLogSink : public IEventLogSink {
public:
    CServiceEventLogSink();
    ~CServiceEventLogSink() override;

    bool Open() override;
    bool Report(const XMsgInfo& entry) override;
    void Close() override;

    // The writer, for tests that replace its system calls.
    ApplicationLog& Log() { return m_log; }

private:
    ApplicationLog m_log;
};
