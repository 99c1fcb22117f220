// The sockets header must come before windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include "ShutdownTask.h"
#include "task_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

const std::string kNotice = " timeout=20 force=1 notice=The computer is about to shut down.";

std::string Exit(UINT mode)
{
    return "exit flags=" + std::to_string(mode | EWX_FORCE);
}

std::string Initiate(const std::string& computer, bool restart)
{
    return "initiate " + computer + " restart=" + (restart ? "1" : "0") + kNotice;
}

// What this computer's shut-down looks like at the seams: the privilege, the
// message server written out and stopped, the 3-second pause, the call.
Events LocalShutdown(UINT mode)
{
    return {"privilege SeShutdownPrivilege", "sender stop", "wait 3000", Exit(mode)};
}

Events RemoteShutdown(const std::string& computer, bool restart)
{
    return {"privilege SeRemoteShutdownPrivilege", Initiate(computer, restart)};
}

Events Join(std::initializer_list<Events> parts)
{
    Events all;
    for (const Events& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string ThisComputer()
{
    char name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name;
    EXPECT_TRUE(GetComputerNameA(name, &size));
    return name;
}

class ShutdownTaskTest : public ::testing::Test {
protected:
    // Runs the task as the execution thread does: the sender running.
    Events Run(const char* keyword, const char* computers)
    {
        TheEvents().Clear();
        m_sender.running = true;
        EXPECT_EQ(RunShutdownTask(keyword, computers, &m_sender), 0);
        return TheEvents().Events();
    }

    CFakeSeams m_seams;
    CRecordingSender m_sender;
};

TEST_F(ShutdownTaskTest, KeywordsChooseWhatThisComputerAndOtherComputersGet)
{
    struct Case {
        const char* keyword;
        UINT localMode;
        bool remoteRestart;
    } cases[] = {
        {"TURNOFF", EWX_POWEROFF, false},
        {"SHUTDOWN", EWX_SHUTDOWN, false},
        {"REBOOT", EWX_REBOOT, true},
        {"LOGOFF", EWX_LOGOFF, true},
        {"reboot", EWX_REBOOT, true},      // matched after upper-casing
        {"LogOff", EWX_LOGOFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.keyword + "]");
        UINT mode = 12345;
        EXPECT_TRUE(FindShutdownMode(c.keyword, &mode));
        EXPECT_EQ(mode, c.localMode);
        EXPECT_EQ(Run(c.keyword, ""), LocalShutdown(c.localMode));
        EXPECT_EQ(Run(c.keyword, "PC2"), RemoteShutdown("PC2", c.remoteRestart));
    }
}

// A damaged or foreign record: a keyword none of the four shuts nothing down,
// here or elsewhere, and leaves the message server running.
TEST_F(ShutdownTaskTest, UnknownKeywordShutsNothingDown)
{
    for (const char* keyword : {"REBOOT ", " SHUTDOWN", "RESTART", "", "TURNOFF\x01",
                                "Time for a break"}) {
        SCOPED_TRACE(std::string("[") + keyword + "]");
        UINT mode = 12345;
        EXPECT_FALSE(FindShutdownMode(keyword, &mode));
        EXPECT_EQ(mode, 12345u);
        for (const char* computers : {"", ".", "PC2", "*"}) {
            TheEvents().Clear();
            m_sender.running = true;
            EXPECT_EQ(RunShutdownTask(keyword, computers, &m_sender),
                      static_cast<int>(kUnknownShutdownKeyword));
            EXPECT_EQ(TheEvents().Events(), Events{});
            EXPECT_TRUE(m_sender.running);
        }
    }
}

TEST_F(ShutdownTaskTest, ListIsWorkedThroughInItsOrder)
{
    EXPECT_EQ(Run("REBOOT", ". ,PC2"),
              Join({LocalShutdown(EWX_REBOOT), RemoteShutdown("PC2", true)}));
    EXPECT_EQ(Run("SHUTDOWN", " PC2 , , PC3,."),
              Join({RemoteShutdown("PC2", false), RemoteShutdown("PC3", false),
                    LocalShutdown(EWX_SHUTDOWN)}));
}

// Only an empty text means this computer: a list of blanks and commas names
// nobody, so a stray comma never powers a machine off.
TEST_F(ShutdownTaskTest, AListOfOnlyBlanksAndCommasShutsNothingDown)
{
    for (const char* list : {" , ", ",", "   ", " ,, , "}) {
        SCOPED_TRACE(std::string("[") + list + "]");
        EXPECT_EQ(Run("TURNOFF", list), Events{});
        EXPECT_TRUE(m_sender.running);
    }
    EXPECT_EQ(Run("TURNOFF", ""), LocalShutdown(EWX_POWEROFF));
}

TEST_F(ShutdownTaskTest, DomainItemReachesEveryServerOnceThisComputerIncluded)
{
    std::string self = ThisComputer();
    std::wstring wideSelf(self.begin(), self.end());
    TheNetwork().answers = {{ERROR_MORE_DATA, {L"PC1", wideSelf}},
                            {ERROR_MORE_DATA, {L"pc1", L"PC3"}}};
    Events events = Run("REBOOT", "*");
    // The enumeration is asked twice (the first answer said "more") before
    // any computer is reached; this computer gets the same notice, and the
    // message server is stopped only right before it.
    EXPECT_EQ(events, Join({{"net.enum level=100 type=4294967295 domain=(null)",
                             "net.enum level=100 type=4294967295 domain=(null)"},
                            RemoteShutdown("PC1", true),
                            {"privilege SeRemoteShutdownPrivilege", "sender stop",
                             Initiate(self, true)},
                            RemoteShutdown("PC3", true)}));
    EXPECT_EQ(TheNetwork().buffersFreed, TheNetwork().buffersAllocated);
}

TEST_F(ShutdownTaskTest, DomainItemWithoutNetworkOrBrowserReachesNobody)
{
    TheNetwork().answers = {{6118, {}}};
    EXPECT_EQ(Run("REBOOT", "**, PC2"),
              Join({{"net.enum level=100 type=4294967295 domain=(null)"},
                    RemoteShutdown("PC2", true)}));

    TheNetwork().present = false;
    EXPECT_EQ(Run("REBOOT", "*, PC2"), RemoteShutdown("PC2", true));
}

TEST_F(ShutdownTaskTest, PrivilegeThatCannotBeEnabledSkipsOnlyItsItems)
{
    CFakeSeams::RefusePrivilege("SeShutdownPrivilege");
    EXPECT_EQ(Run("TURNOFF", ""), Events{"privilege SeShutdownPrivilege"});
    EXPECT_TRUE(m_sender.running);
    // Nothing is shut down here, the message server is left sending, and the
    // next item is still tried.
    EXPECT_EQ(Run("TURNOFF", ".,PC2"),
              Join({{"privilege SeShutdownPrivilege"}, RemoteShutdown("PC2", false)}));
    EXPECT_TRUE(m_sender.running);

    CFakeSeams::RefusePrivilege("SeRemoteShutdownPrivilege");
    EXPECT_EQ(Run("TURNOFF", "PC2,PC3"), Events(2, "privilege SeRemoteShutdownPrivilege"));
}

TEST_F(ShutdownTaskTest, MessageServerKeepsSendingUnlessThisComputerGoesDown)
{
    // Other computers only: the sender is never stopped, whether they go
    // down or refuse.
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        CFakeSeams::FailInitiateShutdown(refuse);
        EXPECT_EQ(Run("SHUTDOWN", "PC2, PC3"),
                  Join({RemoteShutdown("PC2", false), RemoteShutdown("PC3", false)}));
        EXPECT_TRUE(m_sender.running);
    }
    // A sender found stopped runs again afterwards.
    TheEvents().Clear();
    m_sender.running = false;
    EXPECT_EQ(RunShutdownTask("SHUTDOWN", "PC2", &m_sender), 0);
    EXPECT_EQ(TheEvents().Events(), Join({RemoteShutdown("PC2", false), {"sender start"}}));

    // This computer goes down: the sender stays stopped, also while the
    // other computers of the list are reached.
    CFakeSeams::FailInitiateShutdown(false);
    EXPECT_EQ(Run("SHUTDOWN", ".,PC2"),
              Join({LocalShutdown(EWX_SHUTDOWN), RemoteShutdown("PC2", false)}));
    EXPECT_FALSE(m_sender.running);

    // This computer refuses to go down: the sender starts again at once.
    CFakeSeams::FailExitWindows(true);
    EXPECT_EQ(Run("SHUTDOWN", ".,PC2"),
              Join({LocalShutdown(EWX_SHUTDOWN), {"sender start"}, RemoteShutdown("PC2", false)}));
    EXPECT_TRUE(m_sender.running);

    // Named by its own name, this computer counts as going down as well.
    std::string self = ThisComputer();
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        CFakeSeams::FailInitiateShutdown(refuse);
        Events expected = {"privilege SeRemoteShutdownPrivilege", "sender stop",
                           Initiate("\\\\" + self, false)};
        if (refuse)
            expected.push_back("sender start");
        EXPECT_EQ(Run("SHUTDOWN", ("\\\\" + self).c_str()), expected);
        EXPECT_EQ(m_sender.running, refuse);
    }
}

// In the service a log-off of this computer does not end the executive: the
// sender goes on. In the user executive it does, like any local shut-down.
TEST_F(ShutdownTaskTest, ALogOffStopsTheSenderOnlyWhereItEndsTheExecutive)
{
    m_sender.endsWithLogOff = false;
    EXPECT_EQ(Run("LOGOFF", ""), (Events{"privilege SeShutdownPrivilege", "wait 3000",
                                         Exit(EWX_LOGOFF)}));
    EXPECT_TRUE(m_sender.running);
    EXPECT_EQ(Run("REBOOT", "."), LocalShutdown(EWX_REBOOT));
    EXPECT_FALSE(m_sender.running);

    m_sender.endsWithLogOff = true;
    EXPECT_EQ(Run("LOGOFF", "."), LocalShutdown(EWX_LOGOFF));
    EXPECT_FALSE(m_sender.running);
}

// "localhost", a loopback address, "\\." and this computer's own addresses
// name this computer: the queue is written out before the request.
TEST_F(ShutdownTaskTest, ThisComputerByAnotherNameWritesTheQueueOutFirst)
{
    for (const char* name : {"localhost", "LOCALHOST", "127.0.0.1", "\\\\127.0.0.1", "::1",
                             "\\\\."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Run("SHUTDOWN", name),
                  (Events{"privilege SeRemoteShutdownPrivilege", "sender stop",
                          Initiate(name, false)}));
        EXPECT_FALSE(m_sender.running);
    }
}

TEST(ThisComputerTest, RecognisesItsOwnNamesOnly)
{
    std::string self = ThisComputer();
    std::string lower = self;
    CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
    EXPECT_TRUE(IsThisComputer(self.c_str()));
    EXPECT_TRUE(IsThisComputer(lower.c_str()));
    EXPECT_TRUE(IsThisComputer(("\\\\" + self).c_str()));
    EXPECT_FALSE(IsThisComputer((self + "X").c_str()));
    EXPECT_FALSE(IsThisComputer(""));
    EXPECT_FALSE(IsThisComputer("\\\\"));
    EXPECT_TRUE(IsThisComputer("localhost"));
    EXPECT_TRUE(IsThisComputer("127.0.0.1"));
    EXPECT_TRUE(IsThisComputer("127.1.2.3"));
    EXPECT_TRUE(IsThisComputer("::1"));
    EXPECT_TRUE(IsThisComputer("\\\\."));
    EXPECT_FALSE(IsThisComputer("192.0.2.77"));  // a documentation address, nobody's
    EXPECT_FALSE(IsThisComputer("localhost2"));
    EXPECT_FALSE(IsThisComputer("..."));

    // Every address of this computer's adapters.
    WSADATA winsock;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &winsock), 0);
    ULONG size = 64 * 1024;
    std::vector<unsigned char> buffer(size);
    auto* adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
    ASSERT_EQ(GetAdaptersAddresses(AF_UNSPEC, 0, nullptr, adapters, &size),
              static_cast<ULONG>(NO_ERROR));
    int seen = 0;
    for (auto* adapter = adapters; adapter != nullptr; adapter = adapter->Next) {
        for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
             unicast = unicast->Next) {
            char text[64] = {};
            DWORD length = sizeof text;
            if (WSAAddressToStringA(unicast->Address.lpSockaddr, unicast->Address.iSockaddrLength,
                                    nullptr, text, &length) != 0)
                continue;
            std::string address = text;
            if (address.find('%') != std::string::npos || address.find('[') != std::string::npos)
                continue;  // scoped or bracketed forms are no computer names
            SCOPED_TRACE(address);
            EXPECT_TRUE(IsThisComputer(address.c_str()));
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
    WSACleanup();
}

}  // namespace
