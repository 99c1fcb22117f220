// The product's mail transport: each mail goes through the server's one SMTP
// client over a connection of its own.
#pragma once

#include <memory>

#include "MailTransport.h"

class CFastSmtp;

class CSmtpMailTransport : public IMailTransport {
public:
    // port 0 is the standard SMTP port. Throws when the client cannot start
    // WinSock (there is no transport then).
    explicit CSmtpMailTransport(int port);
    ~CSmtpMailTransport() override;

    bool SendMail(const OutgoingMail& mail) override;

private:
    std::unique_ptr<CFastSmtp> m_client;
    unsigned short m_port;
};

// The message server's default transport maker.
std::unique_ptr<IMailTransport> CreateSmtpMailTransport(int port);
