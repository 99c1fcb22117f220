#include "MessageTask.h"

#include "NetApiLibrary.h"
#include "TargetList.h"
#include "TextUtils.h"
#include "WideText.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Pause after each pop-up started, so several pop-ups open one after another
// (and the host fans them out).
constexpr DWORD kPopupPause = 500;

constexpr size_t kBlockTextSize = 1024;

// Room of a network message's text and of a recipient's name in UTF-16.
constexpr size_t kWideTextSize = 1024;
constexpr size_t kWideNameSize = 512;

// Hand-off to a pop-up thread: the text, owned by the thread.
struct PopupBlock {
    IPopupHost* host;
    char text[kBlockTextSize];
};

// Hand-off to a mail thread: the text and the address, owned by the thread.
struct MailBlock {
    IMessageMailQueue* queue;
    char text[kBlockTextSize];
    char address[kBlockTextSize];
};

// Shows the block's text as a message on its own thread and waits there until
// the user closes it, then releases the block.
DWORD WINAPI MessageDisplayThread(LPVOID parameter)
{
    PopupBlock* block = static_cast<PopupBlock*>(parameter);
    try {
        block->host->ShowPopupMessage(nullptr, block->text, kPopupMessage);
    } catch (...) {
    }
    delete block;
    return 0;
}

// Queues the block's text as a message mail, then releases the block. The
// message server mails it in a later cycle of its sender thread.
DWORD WINAPI MailTaskThread(LPVOID parameter)
{
    MailBlock* block = static_cast<MailBlock*>(parameter);
    try {
        block->queue->QueueMessageMail(block->address, block->text);
    } catch (...) {
    }
    delete block;
    return 0;
}

// Starts a thread that owns its block; true when it runs. The handle is not
// needed: the thread ends on its own.
bool StartDetachedThread(LPTHREAD_START_ROUTINE procedure, void* block)
{
    HANDLE thread = CreateThread(nullptr, 0, procedure, block, 0, nullptr);
    if (thread == nullptr)
        return false;
    CloseHandle(thread);
    return true;
}

void StartPopup(IPopupHost& host, const char* text)
{
    PopupBlock* block = new (std::nothrow) PopupBlock;
    if (block == nullptr)
        return;
    block->host = &host;
    CopyText(block->text, sizeof block->text, text);
    if (!StartDetachedThread(&MessageDisplayThread, block))
        delete block;
}

void StartMail(IMessageMailQueue& queue, const char* text, const char* address)
{
    MailBlock* block = new (std::nothrow) MailBlock;
    if (block == nullptr)
        return;
    block->queue = &queue;
    CopyText(block->text, sizeof block->text, text);
    CopyText(block->address, sizeof block->address, address);
    if (!StartDetachedThread(&MailTaskThread, block))
        delete block;
}

void QueueMailHere(IMessageMailQueue& queue, const char* text, const char* address)
{
    try {
        queue.QueueMessageMail(address, text);
    } catch (...) {
    }
}

// Hands one network message to the system, from this computer and without a
// sender name. The message length counts the terminating zero. The call's
// own result is not examined: a recipient that cannot be reached is not
// reported.
void SendOne(const NetApiEntryPoints& entryPoints, const wchar_t* text, LPCWSTR name)
{
    wchar_t message[kWideTextSize];
    lstrcpynW(message, text, kWideTextSize);
    DWORD bytes = static_cast<DWORD>((lstrlenW(message) + 1) * sizeof(wchar_t));
    entryPoints.MessageBufferSend(L".", name, nullptr, reinterpret_cast<LPBYTE>(message), bytes);
}

bool IsDomainName(const char* name)
{
    return std::strcmp(name, "*") == 0 || std::strcmp(name, "**") == 0;
}

}  // namespace

// Works through the recipient list in its order. An empty list shows the
// text in a pop-up on the calling thread and returns the pop-up's result; a
// list of blanks and commas only reaches nobody.
// Otherwise: "." starts a pop-up on a thread of its own and pauses half a
// second; an item with "@" queues a mail from a thread of its own; "*" and
// "**" send a network message to every server of the domain; any other item
// gets a network message on the calling thread. An item whose block or
// thread cannot be had is skipped. Nothing about single recipients is
// reported: the task counts as executed. With the calling thread as the
// mails' hand-off, each mail goes to the queue on this thread, in the list's
// order, and whatever the queue throws is dropped.
int DeliverMessageTask(IPopupHost& popups, IMessageMailQueue& mails, const char* text,
                       HWND owner, const char* recipients, MessageMailHandOff mailHandOff)
{
    if (text == nullptr)
        text = "";
    CTargetList list(recipients);
    if (list.IsEmptyText())
        return popups.ShowPopupMessage(owner, text, kPopupMessage);

    for (const std::string& item : list.Items()) {
        if (item == ".") {
            StartPopup(popups, text);
            Sleep(kPopupPause);
        } else if (item.find('@') != std::string::npos) {
            if (mailHandOff == MessageMailHandOff::CallingThread)
                QueueMailHere(mails, text, item.c_str());
            else
                StartMail(mails, text, item.c_str());
        } else {
            NetSend(text, item.c_str());
        }
    }
    return 1;
}

int NetSend(const char* text, const char* name)
{
    if (IsDomainName(name))
        return NetSendBroadcast(text);
    CNetApiLibrary library;
    const NetApiEntryPoints& entryPoints = library.EntryPoints();
    if (entryPoints.MessageBufferSend == nullptr)
        return 0;
    wchar_t wideText[kWideTextSize];
    wchar_t wideName[kWideNameSize];
    AnsiToWide(text, wideText, kWideTextSize);
    AnsiToWide(name, wideName, kWideNameSize);
    SendOne(entryPoints, wideText, wideName);
    return 1;
}

// Each server the domain's enumeration names gets the message once, the
// sending computer included.
int NetSendBroadcast(const char* text)
{
    CNetApiLibrary library;
    const NetApiEntryPoints& entryPoints = library.EntryPoints();
    if (entryPoints.MessageBufferSend == nullptr || entryPoints.ServerEnum == nullptr)
        return 0;
    wchar_t wideText[kWideTextSize];
    AnsiToWide(text, wideText, kWideTextSize);
    for (const std::wstring& server : library.EnumerateDomainServers())
        SendOne(entryPoints, wideText, server.c_str());
    return 1;
}
