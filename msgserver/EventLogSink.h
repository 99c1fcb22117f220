// Where error entries go in the event-log pass. The user executive has none;
// the service plugs in the system's event log.
#pragma once

#include "MsgInfo.h"

class IEventLogSink {
public:
    virtual ~IEventLogSink() = default;
    // Before the pass: false when the log cannot be opened (the pass then
    // reports nothing).
    virtual bool Open() = 0;
    // Reports the entry's log line as an error event. The line is always an
    // insertion string of the event, never a format.
    virtual bool Report(const XMsgInfo& entry) = 0;
    // After the pass, when Open succeeded.
    virtual void Close() = 0;
};
