#include "ShutdownTask.h"

#include "NetApiLibrary.h"
#include "ShutdownCalls.h"
#include "TargetList.h"
#include "TextUtils.h"
#include "WideText.h"

#include <cstring>
#include <string>

namespace {

struct KeywordMode {
    const char* keyword;
    UINT mode;
};

// The first row is also the mode of every unknown keyword.
constexpr KeywordMode kKeywords[] = {
    {"TURNOFF", EWX_POWEROFF},
    {"SHUTDOWN", EWX_SHUTDOWN},
    {"REBOOT", EWX_REBOOT},
    {"LOGOFF", EWX_LOGOFF},
};

// Other computers are restarted for the restart and log-off keywords and
// shut down without restart for the others.
BOOL RestartsRemote(UINT mode)
{
    return mode == EWX_REBOOT || mode == EWX_LOGOFF;
}

bool NameMatches(const char* name, COMPUTER_NAME_FORMAT format)
{
    char own[256];
    DWORD size = sizeof own;
    if (!GetComputerNameExA(format, own, &size) || own[0] == '\0')
        return false;
    return lstrcmpiA(name, own) == 0;
}

}  // namespace

UINT ShutdownModeOfKeyword(const char* keyword)
{
    char upper[512];
    CopyText(upper, sizeof upper, keyword != nullptr ? keyword : "");
    CharUpperBuffA(upper, static_cast<DWORD>(std::strlen(upper)));
    for (const KeywordMode& row : kKeywords) {
        if (std::strcmp(upper, row.keyword) == 0)
            return row.mode;
    }
    return kKeywords[0].mode;
}

// The execution thread has queued the task's log line before it calls this.
// The message server's sender goes on running unless this computer itself is
// about to go down (see ShutdownLocal and ShutdownRemote), so that log lines
// and mails are not lost to a shut-down of other computers.
int RunShutdownTask(const char* keyword, const char* computers, IShutdownSender* sender)
{
    ShutdownComputers(ShutdownModeOfKeyword(keyword), computers, sender);
    return 0;
}

// "." is this computer, an item containing "*" the whole domain, any other
// item a computer of that name. Every item is tried whatever became of the
// ones before it.
int ShutdownComputers(UINT mode, const char* computers, IShutdownSender* sender)
{
    CTargetList list(computers);
    if (list.IsEmpty())
        return ShutdownLocal(mode, sender);
    for (const std::string& item : list.Items()) {
        if (item == ".")
            ShutdownLocal(mode, sender);
        else if (item.find('*') != std::string::npos)
            ShutdownDomain(mode, sender);
        else
            ShutdownRemote(mode, item.c_str(), sender);
    }
    return 1;
}

// Enables the shut-down privilege (nothing is needed outside Windows NT),
// lets the message server write its queue out and stop, waits 3 seconds and
// asks the system to go down, closing applications by force. When the system
// refuses, the message server's sender starts again.
BOOL ShutdownLocal(UINT mode, IShutdownSender* sender)
{
    const ShutdownCalls& calls = CurrentShutdownCalls();
    if (!calls.EnablePrivilege(SE_SHUTDOWN_NAME))
        return FALSE;
    if (sender != nullptr)
        sender->WriteOutAndStop();
    calls.Wait(kLocalShutdownDelay);
    BOOL result = calls.ExitSession(mode | EWX_FORCE);
    if (!result && sender != nullptr)
        sender->StartAgain();
    return result;
}

// Gives the named computer 20 seconds of notice and then shuts it down or
// restarts it, closing its applications by force. When the name is this
// computer's own (as the domain's list holds it), the message server is
// treated as for a local shut-down.
BOOL ShutdownRemote(UINT mode, const char* computer, IShutdownSender* sender)
{
    const ShutdownCalls& calls = CurrentShutdownCalls();
    if (!calls.EnablePrivilege(SE_REMOTE_SHUTDOWN_NAME))
        return FALSE;
    bool self = sender != nullptr && IsThisComputer(computer);
    if (self)
        sender->WriteOutAndStop();
    BOOL result = calls.ShutdownComputer(computer, kRemoteShutdownNotice, kRemoteShutdownTimeout,
                                         TRUE, RestartsRemote(mode));
    if (!result && self)
        sender->StartAgain();
    return result;
}

int ShutdownDomain(UINT mode, IShutdownSender* sender)
{
    CNetApiLibrary library;
    if (library.EntryPoints().ServerEnum == nullptr)
        return 0;
    for (const std::wstring& server : library.EnumerateDomainServers()) {
        char name[512];
        WideToAnsi(server.c_str(), name, sizeof name);
        if (name[0] != '\0')
            ShutdownRemote(mode, name, sender);
    }
    return 1;
}

bool IsThisComputer(const char* name)
{
    if (name == nullptr)
        return false;
    while (*name == '\\')
        ++name;
    if (*name == '\0')
        return false;
    return NameMatches(name, ComputerNameNetBIOS) || NameMatches(name, ComputerNameDnsHostname) ||
           NameMatches(name, ComputerNameDnsFullyQualified);
}
