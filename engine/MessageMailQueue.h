// Where a message task leaves its mails: the message server's queue.
#pragma once

class IMessageMailQueue {
public:
    virtual ~IMessageMailQueue() = default;
    // Queues the text as a message mail to the address (taking the server's
    // lock for the queueing only). The server mails it in a later cycle.
    virtual void QueueMessageMail(const char* address, const char* text) = 0;
};
