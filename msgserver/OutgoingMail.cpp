/*
 * Builds a complete mail from one queue entry. Both factories start from the same common part,
 * then add recipient, subject and body.
 */
#include "OutgoingMail.h"

namespace {

// The parts both kinds of mail share: server, mailer, FROM line, sender and
// Reply-To from RetAddr, and the login when an account is set.
OutgoingMail CommonMail(const XMsgInfo& entry)
{
    OutgoingMail mail;
    mail.m_server = entry.m_smtpSvr;
    mail.m_mailer = kMailerName;
    if (!entry.m_retAddr.empty()) {
        mail.m_fromDisplay = "\"Zub Scheduler\" <" + entry.m_retAddr + ">";
        mail.m_sender = entry.m_retAddr;
        mail.m_replyTo = entry.m_retAddr;
    }
    // The user name decides: without one the password stays out of the mail too.
    if (!entry.m_smtpUsr.empty()) {
        mail.m_account = entry.m_smtpUsr;
        mail.m_password = entry.m_smtpPwd;
    }
    return mail;
}

}  // namespace

OutgoingMail::~OutgoingMail()
{
    WipeSecretText(m_password);
}

OutgoingMail OutgoingMail::ErrorReportMail(const XMsgInfo& entry)
{
    OutgoingMail mail = CommonMail(entry);
    mail.m_to = entry.m_logEmailAddr;
    mail.m_subject = kErrorReportSubject;
    mail.m_body = entry.m_body;
    return mail;
}

OutgoingMail OutgoingMail::MessageMail(const XMsgInfo& entry)
{
    OutgoingMail mail = CommonMail(entry);
    mail.m_to = entry.m_recipient;
    mail.m_subject = entry.m_subject;
    mail.m_body = entry.m_body;
    // Runs after CommonMail, so the entry's own sender replaces RetAddr as sender and Reply-To,
    // while the FROM line keeps RetAddr.
    if (!entry.m_sender.empty()) {
        mail.m_replyTo = entry.m_sender;
        mail.m_sender = entry.m_sender;
    }
    return mail;
}

// Without RetAddr an error report has no sender and fails here; a message mail can still pass with
// its entry's own sender.
bool OutgoingMail::IsSendable() const
{
    return !m_server.empty() && !m_sender.empty() && !m_to.empty();
}
