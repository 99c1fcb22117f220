// Message tasks: a task's text delivered as pop-ups on this computer, as mail
// through the message server, and as network messages.
#pragma once

#include <windows.h>

// What a message task needs of the program that runs it.
class CMessageTaskHost {
public:
    virtual ~CMessageTaskHost() = default;
    // The program's pop-up: style 0 shows a message (result 1), style 4 asks a
    // question (6 Yes, 7 No). Blocks the calling thread until it is closed.
    virtual int ShowPopupMessage(HWND owner, const char* text, int style) = 0;
    // Queues the text as a message mail to the address on the message server.
    virtual void QueueMessageMail(const char* address, const char* text) = 0;
};

// Delivers the text to every item of the recipient list (see the .cpp).
// Returns 1 once the list was worked through; for a list without items, the
// pop-up's result. The host must outlive the pop-up and mail threads it
// starts (it is the program's own, alive for its whole run).
int DeliverMessageTask(CMessageTaskHost& host, const char* text, HWND owner,
                       const char* recipients);

// Sends a network message to a computer or user; "*" and "**" go to every
// server of the domain. 1 when it was handed to the system, 0 when the
// network library or its entry point is missing.
int NetSend(const char* text, const char* name);

// Sends a network message to every server of the current domain. 1 after
// they were worked through, 0 when the library or an entry point is missing.
int NetSendBroadcast(const char* text);
