// One entry of the message server's queue: a log line, an error report or the
// text of a message task, with the bits that route it through the passes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Bits of an entry's flags word; each names the pass that handles it.
enum XMsgFlag : uint32_t {
    XMSG_MESSAGE_MAIL = 1,  // the text of a message task, mailed in the mail pass
    XMSG_LOG_LINE = 2,      // a line for the log file, written in the log pass
    XMSG_EVENT_LOG = 4,     // handed to the event-log sink in the event-log pass
    XMSG_ERROR_MAIL = 8,    // an error report, mailed in the mail pass
};

// What an error entry carries: log line, event log and error mail together.
constexpr uint32_t XMSG_ERROR_ENTRY = XMSG_LOG_LINE | XMSG_EVENT_LOG | XMSG_ERROR_MAIL;

class XMsg {
public:
    XMsg() = default;
    XMsg(const XMsg&) = default;
    XMsg& operator=(const XMsg&) = default;
    virtual ~XMsg();

    uint32_t m_flags = 0;
    std::string m_recipient;  // mail address of a message mail
    std::string m_sender;     // reply address of a message mail
    std::string m_subject;
    std::string m_body;       // message text, or the error report of an error entry
    std::string m_logLine;    // log line of a log or error entry
    uint64_t m_id = 0;        // given by the server when the entry is queued
    BYTE m_queued = 1;        // entries without it are passed over
};
