// Recording stand-ins for the network library, the shut-down calls, the
// program's pop-up and mail queue, and the message server's sender.
#pragma once

#include "MessageTask.h"
#include "NetApiLibrary.h"
#include "ShutdownCalls.h"
#include "ShutdownTask.h"

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// One ordered record of everything the fakes saw, shared by all of them so a
// test can check the order across the seams (for example: sender stopped,
// then this computer shut down, then the other computer notified).
class CEventLog {
public:
    void Add(const std::string& event);
    [[nodiscard]] std::vector<std::string> Events() const;
    // Waits (bounded) until at least count events were added.
    bool WaitForCount(size_t count, DWORD timeoutMs = 5000) const;
    void Clear();

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_events;
};

CEventLog& TheEvents();

// A network library made of fakes. Each enumeration answers with the next
// entry of Answers (the last one again when they run out).
struct FakeNetwork {
    struct Answer {
        DWORD status;
        std::vector<std::wstring> names;
    };
    bool present = true;          // the library could be loaded
    bool hasSend = true;          // "NetMessageBufferSend" is exported
    bool hasEnum = true;          // "NetServerEnum" is exported
    bool hasFree = true;          // "NetApiBufferFree" is exported
    std::vector<Answer> answers;  // enumeration answers in call order
    int enumerations = 0;
    int buffersAllocated = 0;
    int buffersFreed = 0;
    int bindings = 0;
};

FakeNetwork& TheNetwork();

// Installs fakes for the duration of a test and puts the guards back after.
class CFakeSeams {
public:
    CFakeSeams();
    ~CFakeSeams();
    ShutdownCalls& Calls() { return m_calls; }
    // Makes enabling the named privilege fail.
    static void RefusePrivilege(const char* name);
    // Makes ExitWindowsEx / InitiateSystemShutdown report failure.
    static void FailExitWindows(bool fail);
    static void FailInitiateShutdown(bool fail);

private:
    ShutdownCalls m_calls;
    ShutdownCalls m_previousCalls;
    NetApiBinder m_previousBinder;
};

// The program's pop-up and mail queue, recording each call.
class CRecordingHost : public IPopupHost, public IMessageMailQueue {
public:
    struct Popup {
        HWND owner;
        std::string text;
        int style;
        DWORD thread;
    };
    int ShowPopupMessage(HWND owner, const char* text, int style) override;
    void QueueMessageMail(const char* address, const char* text) override;

    [[nodiscard]] std::vector<Popup> Popups() const;
    int popupResult = 1;

private:
    mutable std::mutex m_lock;
    std::vector<Popup> m_popups;
};

// The message server's sender as a shut-down sees it. Like the real one, a
// start while it runs changes nothing (and is not recorded).
class CRecordingSender : public IShutdownSender {
public:
    void WriteOutAndStop() override;
    void StartAgain() override;
    bool EndsWithLogOff() const override { return endsWithLogOff; }
    bool running = true;
    bool endsWithLogOff = true;  // false: the service's sender
};
