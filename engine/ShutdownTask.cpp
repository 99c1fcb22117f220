// The sockets header must come before windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include "ShutdownTask.h"

#include "NetApiLibrary.h"
#include "ShutdownCalls.h"
#include "TargetList.h"
#include "TextUtils.h"
#include "WideText.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct KeywordMode {
    const char* keyword;
    UINT mode;
};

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

// An unknown keyword never falls back to a mode: it can only come from a
// damaged, hand-made or imported record, and must not power anything off.
bool FindShutdownMode(const char* keyword, UINT* mode)
{
    char upper[512];
    CopyText(upper, sizeof upper, keyword != nullptr ? keyword : "");
    CharUpperBuffA(upper, static_cast<DWORD>(std::strlen(upper)));
    for (const KeywordMode& row : kKeywords) {
        if (std::strcmp(upper, row.keyword) == 0) {
            if (mode != nullptr)
                *mode = row.mode;
            return true;
        }
    }
    return false;
}

namespace {

// One shut-down task's run over its list: the mode, the message server's
// sender, and whether this computer itself is going down.
class CShutdownRun {
public:
    CShutdownRun(UINT mode, IShutdownSender* sender) : m_mode(mode), m_sender(sender) {}

    [[nodiscard]] bool ThisComputerGoingDown() const { return m_goingDown; }

    // An empty text is this computer. Otherwise "." is this computer, an item
    // containing "*" the whole domain, any other item a computer of that
    // name; empty items are skipped, so a stray comma shuts nothing down.
    // Every item is tried whatever became of the ones before it.
    void Computers(const CTargetList& list)
    {
        if (list.IsEmptyText()) {
            Local();
            return;
        }
        for (const std::string& item : list.Items()) {
            if (item == ".")
                Local();
            else if (item.find('*') != std::string::npos)
                Domain();
            else
                Remote(item.c_str());
        }
    }

    // Enables the shut-down privilege (nothing is needed outside Windows NT),
    // lets the message server write its queue out and stop, waits 3 seconds
    // and asks the system to go down, closing applications by force. When the
    // system refuses, the sender starts again.
    // A log-off that does not end the executive (the service's) leaves the
    // sender alone.
    void Local()
    {
        const ShutdownCalls& calls = CurrentShutdownCalls();
        if (!calls.EnablePrivilege(SE_SHUTDOWN_NAME))
            return;
        bool staysUp = m_mode == EWX_LOGOFF && m_sender != nullptr && !m_sender->EndsWithLogOff();
        if (!staysUp)
            StopSender();
        calls.Wait(kLocalShutdownDelay);
        BOOL result = calls.ExitSession(m_mode | EWX_FORCE);
        if (!staysUp)
            Settle(result);
    }

    // Gives the named computer 20 seconds of notice and then shuts it down or
    // restarts it, closing its applications by force. When the name is this
    // computer's own (as the domain's list holds it), the message server is
    // treated as for a local shut-down.
    void Remote(const char* computer)
    {
        const ShutdownCalls& calls = CurrentShutdownCalls();
        if (!calls.EnablePrivilege(SE_REMOTE_SHUTDOWN_NAME))
            return;
        bool self = IsThisComputer(computer);
        if (self)
            StopSender();
        BOOL result = calls.ShutdownComputer(computer, kRemoteShutdownNotice,
                                             kRemoteShutdownTimeout, TRUE,
                                             RestartsRemote(m_mode));
        if (self)
            Settle(result);
    }

    // Every server the domain's enumeration names, each once.
    void Domain()
    {
        CNetApiLibrary library;
        if (library.EntryPoints().ServerEnum == nullptr)
            return;
        for (const std::wstring& server : library.EnumerateDomainServers()) {
            char name[512];
            WideToAnsi(server.c_str(), name, sizeof name);
            if (name[0] != '\0')
                Remote(name);
        }
    }

    void StartSender()
    {
        if (m_sender != nullptr)
            m_sender->StartAgain();
    }

private:
    void StopSender()
    {
        if (m_sender != nullptr)
            m_sender->WriteOutAndStop();
    }

    // After this computer was asked to go down: it is on its way, or the
    // sender starts again.
    void Settle(BOOL result)
    {
        if (result)
            m_goingDown = true;
        else
            StartSender();
    }

    UINT m_mode;
    IShutdownSender* m_sender;
    bool m_goingDown = false;
};

}  // namespace

// The execution thread has queued the task's log line before it calls this;
// the message server's sender goes on running. It writes the queue out and
// stops only when this computer itself is asked to go down (by ".", an empty
// list, or its own name, also from the domain's list; a list of blanks and
// commas only names nobody), and starts again when
// that request fails, so the log lines and mails of a shut-down of other
// computers keep flowing. Afterwards the sender runs unless this computer is
// going down, also when it was found stopped.
int RunShutdownTask(const char* keyword, const char* computers, IShutdownSender* sender)
{
    UINT mode = 0;
    if (!FindShutdownMode(keyword, &mode))
        return static_cast<int>(kUnknownShutdownKeyword);
    CShutdownRun run(mode, sender);
    run.Computers(CTargetList(computers));
    if (!run.ThisComputerGoingDown())
        run.StartSender();
    return 0;
}

namespace {

// The name as an IPv4 or IPv6 address; false when it is none.
bool ParseAddress(const char* name, sockaddr_storage* address)
{
    ZeroMemory(address, sizeof *address);
    auto* v4 = reinterpret_cast<sockaddr_in*>(address);
    if (InetPtonA(AF_INET, name, &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(address);
    if (InetPtonA(AF_INET6, name, &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        return true;
    }
    return false;
}

bool IsLoopback(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return (reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr & 0xFF) == 127;
    const in6_addr& v6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    static const in6_addr loopback = IN6ADDR_LOOPBACK_INIT;
    return std::memcmp(&v6, &loopback, sizeof v6) == 0;
}

bool SameAddress(const sockaddr_storage& address, const SOCKADDR* other)
{
    if (other == nullptr || other->sa_family != address.ss_family)
        return false;
    if (address.ss_family == AF_INET)
        return reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr ==
               reinterpret_cast<const sockaddr_in*>(other)->sin_addr.s_addr;
    return std::memcmp(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr,
                       &reinterpret_cast<const sockaddr_in6*>(other)->sin6_addr,
                       sizeof(in6_addr)) == 0;
}

// One of the addresses of this computer's network adapters.
bool IsOwnAddress(const sockaddr_storage& address)
{
    ULONG size = 16 * 1024;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<unsigned char> buffer(size);
        auto* adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
        ULONG result = GetAdaptersAddresses(AF_UNSPEC,
                                            GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                                                GAA_FLAG_SKIP_DNS_SERVER,
                                            nullptr, adapters, &size);
        if (result == ERROR_BUFFER_OVERFLOW)
            continue;
        if (result != NO_ERROR)
            return false;
        for (auto* adapter = adapters; adapter != nullptr; adapter = adapter->Next) {
            for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
                 unicast = unicast->Next) {
                if (SameAddress(address, unicast->Address.lpSockaddr))
                    return true;
            }
        }
        return false;
    }
    return false;
}

}  // namespace

bool IsThisComputer(const char* name)
{
    if (name == nullptr)
        return false;
    while (*name == '\\')
        ++name;
    if (*name == '\0')
        return false;
    if (std::strcmp(name, ".") == 0 || lstrcmpiA(name, "localhost") == 0)
        return true;
    sockaddr_storage address;
    if (ParseAddress(name, &address))
        return IsLoopback(address) || IsOwnAddress(address);
    return NameMatches(name, ComputerNameNetBIOS) || NameMatches(name, ComputerNameDnsHostname) ||
           NameMatches(name, ComputerNameDnsFullyQualified);
}
