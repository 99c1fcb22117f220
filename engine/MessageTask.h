// Message tasks: a task's text delivered as pop-ups on this computer, as mail
// through the message server, and as network messages.
#pragma once

#include "MessageMailQueue.h"
#include "PopupHost.h"

#include <windows.h>

// How the mails of a message task leave. The executives hand each one to a
// short thread of its own that queues it for the message server. A task run
// from the Terminal sends its mails at once, one after the other, on the
// calling thread (its sink sends and reports each failure itself).
enum class MessageMailHandOff {
    OwnThread,
    CallingThread,
};

// Delivers the text to every item of the recipient list (see the .cpp).
// Returns 1 once the list was worked through; for a list without items, the
// pop-up's result. The pop-up host and the mail queue must outlive the
// threads this starts (they are the program's own, alive for its whole run).
int DeliverMessageTask(IPopupHost& popups, IMessageMailQueue& mails, const char* text,
                       HWND owner, const char* recipients,
                       MessageMailHandOff mailHandOff = MessageMailHandOff::OwnThread);

// Sends a network message to a computer or user; "*" and "**" go to every
// server of the domain. 1 when it was handed to the system, 0 when the
// network library or its entry point is missing.
int NetSend(const char* text, const char* name);

// Sends a network message to every server of the current domain. 1 after
// they were worked through, 0 when the library or an entry point is missing.
int NetSendBroadcast(const char* text);
