// Shut-down tasks: turning off, restarting or logging off this computer, and
// shutting down or restarting other computers or every computer of the domain.
#pragma once

#include <windows.h>

// What a shut-down needs of the message server: its sender thread stays
// stopped only when this computer itself is about to go down, so the log lines
// and mails of a shut-down of other computers keep flowing.
class IShutdownSender {
public:
    virtual ~IShutdownSender() = default;
    // Writes every queued entry out at once and stops the sender thread.
    virtual void WriteOutAndStop() = 0;
    // Starts the sender thread when it is not running; a running one is left
    // alone.
    virtual void StartAgain() = 0;
    // Whether a log-off of this computer ends the executive: the user
    // executive ends with the user's session, the service goes on.
    [[nodiscard]] virtual bool EndsWithLogOff() const { return true; }
};

// Text shown on other computers before they go down.
constexpr const char kRemoteShutdownNotice[] = "The computer is about to shut down.";
// Seconds of notice other computers get.
constexpr DWORD kRemoteShutdownTimeout = 20;
// Pause before this computer goes down.
constexpr DWORD kLocalShutdownDelay = 3000;

// The code of a shut-down task whose keyword is none of the four: such a
// record is damaged or foreign, and nothing shuts down.
constexpr DWORD kUnknownShutdownKeyword = ERROR_BAD_ARGUMENTS;

// The ExitWindowsEx mode of a keyword, matched after upper-casing and
// compared exactly ("TURNOFF", "SHUTDOWN", "REBOOT", "LOGOFF"). False for
// any other text; *mode is then left alone.
[[nodiscard]] bool FindShutdownMode(const char* keyword, UINT* mode);

// Shuts down the computers of the list with the keyword's mode. Returns 0, or
// kUnknownShutdownKeyword (and does nothing) when the keyword is unknown.
// The task's log line is queued before; the sender is stopped (after writing
// the queue out) only for this computer's own shut-down and runs afterwards
// unless this computer is going down. The sender may be null.
int RunShutdownTask(const char* keyword, const char* computers, IShutdownSender* sender);

// True when the name (with or without leading backslashes) is this computer:
// its NetBIOS, DNS host or fully qualified name, "localhost", ".", a loopback
// address or one of its own IP addresses.
[[nodiscard]] bool IsThisComputer(const char* name);
