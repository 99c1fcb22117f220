// Everything one mail of the message server is sent with: the error report
// mail to "LogEmailAddr" and the mail that carries a message task's text.
// Every field is set for every mail, so nothing of an earlier mail carries over.
#pragma once

#include <string>

#include "MsgInfo.h"

// The program name in the "X-Mailer" header.
constexpr char kMailerName[] = "Zub.Scheduler";
// The subject of every error report mail.
constexpr char kErrorReportSubject[] = "Zub Scheduler Error report";

class OutgoingMail {
public:
    OutgoingMail() = default;
    OutgoingMail(const OutgoingMail&) = default;
    OutgoingMail& operator=(const OutgoingMail&) = default;
    virtual ~OutgoingMail();

    // The report of a failed task, from RetAddr to LogEmailAddr.
    static OutgoingMail ErrorReportMail(const XMsgInfo& entry);
    // A message task's text to the entry's recipient; the entry's own sender,
    // when it has one, is the sender address and Reply-To.
    static OutgoingMail MessageMail(const XMsgInfo& entry);

    // True when the mail has what a server needs: a server, a sender address
    // and a recipient.
    [[nodiscard]] bool IsSendable() const;

    std::string m_server;       // "SMTPSvr"
    std::string m_mailer;       // X-Mailer
    std::string m_fromDisplay;  // the FROM line, empty without RetAddr
    std::string m_sender;       // MAIL FROM
    std::string m_replyTo;
    std::string m_account;      // empty: no login
    std::string m_password;
    std::string m_to;           // the one recipient, empty display name
    std::string m_subject;
    std::string m_body;
};
