// The way the message server's mails leave the program. The product sends
// them through its SMTP client; a test may put a recorder in its place.
#pragma once

#include "OutgoingMail.h"

class IMailTransport {
public:
    virtual ~IMailTransport() = default;
    // Sends one mail over a connection of its own; true when the client
    // reported success. Called by one thread at a time.
    virtual bool SendMail(const OutgoingMail& mail) = 0;
};
