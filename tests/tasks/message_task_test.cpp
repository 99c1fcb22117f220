#include "MessageTask.h"
#include "task_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Events that begin with the prefix, in order.
std::vector<std::string> EventsStartingWith(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& event : TheEvents().Events()) {
        if (event.compare(0, prefix.size(), prefix) == 0)
            out.push_back(event);
    }
    return out;
}

class MessageTaskTest : public ::testing::Test {
protected:
    // Pop-ups and mails come from threads of their own: wait for the events
    // they are expected to add, then a little longer so that a stray extra
    // one would show.
    void WaitForEvents(size_t count)
    {
        EXPECT_TRUE(TheEvents().WaitForCount(count));
        Sleep(200);
    }

    CFakeSeams m_seams;
    CRecordingHost m_host;
};

TEST_F(MessageTaskTest, EachKindOfRecipientIsReachedOnceInListOrder)
{
    const char* text = "Backup done %TEMP%";
    EXPECT_EQ(DeliverMessageTask(m_host, m_host, text, nullptr, " . , a@b.c , SERVER1 , "), 1);
    WaitForEvents(3);

    std::vector<CRecordingHost::Popup> popups = m_host.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, text);  // no environment expansion
    EXPECT_EQ(popups[0].style, 0);
    EXPECT_EQ(popups[0].owner, nullptr);
    EXPECT_NE(popups[0].thread, GetCurrentThreadId());

    EXPECT_EQ(EventsStartingWith("mail "),
              std::vector<std::string>{"mail to=a@b.c text=Backup done %TEMP%"});
    // From this computer, no sender name, the length in bytes with the zero.
    std::string expectedBytes = std::to_string((std::strlen(text) + 1) * sizeof(wchar_t));
    EXPECT_EQ(EventsStartingWith("net."),
              std::vector<std::string>{"net.send to=SERVER1 server=. from=(null) bytes=" +
                                       expectedBytes + " text=Backup done %TEMP%"});
    EXPECT_EQ(TheEvents().Events().size(), 3u);
}

TEST_F(MessageTaskTest, AnEmptyListShowsOnePopupOnTheCallingThread)
{
    HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    CRecordingHost host;
    host.popupResult = 7;  // whatever the pop-up returns is the result
    EXPECT_EQ(DeliverMessageTask(host, host, "Lunch", owner, ""), 7);
    std::vector<CRecordingHost::Popup> popups = host.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].thread, GetCurrentThreadId());
    EXPECT_EQ(popups[0].owner, owner);
    EXPECT_EQ(popups[0].text, "Lunch");
    EXPECT_EQ(popups[0].style, 0);
    EXPECT_TRUE(EventsStartingWith("net.").empty());
    EXPECT_TRUE(EventsStartingWith("mail").empty());
}

// Empty items are skipped, so a list of blanks and commas reaches nobody.
TEST_F(MessageTaskTest, AListOfOnlyBlanksAndCommasReachesNobody)
{
    for (const char* list : {"  ", " , , ", ","}) {
        SCOPED_TRACE(std::string("[") + list + "]");
        CRecordingHost host;
        EXPECT_EQ(DeliverMessageTask(host, host, "Lunch", nullptr, list), 1);
        EXPECT_TRUE(host.Popups().empty());
    }
    EXPECT_TRUE(EventsStartingWith("net.").empty());
    EXPECT_TRUE(EventsStartingWith("mail").empty());
}

// The Terminal's hand-off: each mail goes to the queue on the calling thread,
// in list order, before the call returns; a queue that throws loses that
// mail only.
TEST_F(MessageTaskTest, MailsHandedOffOnTheCallingThreadGoInOrderBeforeTheCallReturns)
{
    struct ThrowingQueue : IMessageMailQueue {
        void QueueMessageMail(const char* address, const char* text) override
        {
            threads.push_back(GetCurrentThreadId());
            if (std::strcmp(address, "first@b.c") == 0)
                throw std::runtime_error("no connection");
            mails.push_back(std::string(address) + " " + text);
        }
        std::vector<DWORD> threads;
        std::vector<std::string> mails;
    } queue;
    EXPECT_EQ(DeliverMessageTask(m_host, queue, "Report", nullptr,
                                 "first@b.c, second@b.c ,third@b.c",
                                 MessageMailHandOff::CallingThread),
              1);
    EXPECT_EQ(queue.mails, (std::vector<std::string>{"second@b.c Report", "third@b.c Report"}));
    EXPECT_EQ(queue.threads, std::vector<DWORD>(3, GetCurrentThreadId()));
    EXPECT_TRUE(EventsStartingWith("mail").empty());
}

TEST_F(MessageTaskTest, SeveralDotsOpenSeveralPopupsEachOnItsOwnThread)
{
    EXPECT_EQ(DeliverMessageTask(m_host, m_host, "Hi", nullptr, ".,.,."), 1);
    WaitForEvents(3);
    std::vector<CRecordingHost::Popup> popups = m_host.Popups();
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_NE(popups[0].thread, popups[1].thread);
    EXPECT_NE(popups[1].thread, popups[2].thread);
}

TEST_F(MessageTaskTest, StarAndDoubleStarReachEveryServerOfTheDomainOnce)
{
    for (const char* item : {"*", "**"}) {
        SCOPED_TRACE(item);
        TheEvents().Clear();
        TheNetwork() = FakeNetwork();
        // The first answer says there is more; the second repeats a name.
        TheNetwork().answers = {{ERROR_MORE_DATA, {L"PC1", L"PC2"}},
                                {ERROR_MORE_DATA, {L"pc2", L"PC3"}}};
        EXPECT_EQ(DeliverMessageTask(m_host, m_host, "Bye", nullptr, item), 1);
        std::vector<std::string> sends = EventsStartingWith("net.send");
        ASSERT_EQ(sends.size(), 3u);
        EXPECT_EQ(sends[0].substr(0, 16), "net.send to=PC1 ");
        EXPECT_EQ(sends[1].substr(0, 16), "net.send to=PC2 ");
        EXPECT_EQ(sends[2].substr(0, 16), "net.send to=PC3 ");
        // Level 100, every server type, the current domain; asked twice only.
        EXPECT_EQ(EventsStartingWith("net.enum"),
                  std::vector<std::string>(2, "net.enum level=100 type=4294967295 domain=(null)"));
        EXPECT_EQ(TheNetwork().buffersFreed, TheNetwork().buffersAllocated);
    }
}

TEST_F(MessageTaskTest, FailedEnumerationsSendNothing)
{
    for (DWORD status : {DWORD{ERROR_ACCESS_DENIED}, DWORD{2351}, DWORD{6118}, DWORD{53}}) {
        SCOPED_TRACE(status);
        TheEvents().Clear();
        TheNetwork() = FakeNetwork();
        TheNetwork().answers = {{status, {}}};
        EXPECT_EQ(NetSendBroadcast("x"), 1);
        EXPECT_TRUE(EventsStartingWith("net.send").empty());
        EXPECT_EQ(EventsStartingWith("net.enum").size(), 1u);
    }
}

TEST_F(MessageTaskTest, MissingNetworkLibraryOrEntryPointSkipsNetworkRecipientsSilently)
{
    struct Case {
        const char* what;
        bool present, hasSend, hasEnum;
        int netSend, broadcast;
    } cases[] = {
        {"no library", false, true, true, 0, 0},
        {"no NetMessageBufferSend", true, false, true, 0, 0},
        {"no NetServerEnum", true, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheEvents().Clear();
        TheNetwork() = FakeNetwork();
        TheNetwork().present = c.present;
        TheNetwork().hasSend = c.hasSend;
        TheNetwork().hasEnum = c.hasEnum;
        TheNetwork().answers = {{0, {L"PC1"}}};
        EXPECT_EQ(NetSend("x", "SERVER1"), c.netSend);
        EXPECT_EQ(NetSend("x", "*"), c.broadcast);
        EXPECT_EQ(NetSendBroadcast("x"), c.broadcast);

        // The task still works through its list and counts as executed.
        CRecordingHost host;
        EXPECT_EQ(DeliverMessageTask(host, host, "x", nullptr, "SERVER1, **, admin@example.com"), 1);
        // Only direct messages, and only when their entry point is there.
        EXPECT_EQ(EventsStartingWith("net.send").size(), c.netSend ? 2u : 0u);
        // The mail recipient after them is still reached.
        for (int i = 0; i < 50 && EventsStartingWith("mail ").empty(); ++i)
            Sleep(100);
        EXPECT_EQ(EventsStartingWith("mail ").size(), 1u);
    }
}

TEST_F(MessageTaskTest, TextsLongerThanTheHandOffBlocksAreCutNotOverrun)
{
    std::string text(1500, 'T');
    EXPECT_EQ(DeliverMessageTask(m_host, m_host, text.c_str(), nullptr, "., someone@example.com"), 1);
    WaitForEvents(2);
    std::string kept(1023, 'T');
    std::vector<CRecordingHost::Popup> popups = m_host.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, kept);
    EXPECT_EQ(EventsStartingWith("mail "),
              std::vector<std::string>{"mail to=someone@example.com text=" + kept});
}

}  // namespace

namespace {

// The program's binding finds the network library in the system folder with
// all four entry points (looked up only; none of them is called).
TEST(NetApiLibraryTest, SystemBindingFindsTheEntryPoints)
{
    NetApiEntryPoints entryPoints;
    HMODULE module = CNetApiLibrary::BindSystemLibrary(entryPoints);
    ASSERT_NE(module, nullptr);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    EXPECT_EQ(lstrcmpiA(path, (std::string(folder) + "\\netapi32.dll").c_str()), 0) << path;
    EXPECT_NE(entryPoints.MessageBufferSend, nullptr);
    EXPECT_NE(entryPoints.ServerEnum, nullptr);
    EXPECT_NE(entryPoints.QueryDisplayInformation, nullptr);
    EXPECT_NE(entryPoints.ApiBufferFree, nullptr);
    FreeLibrary(module);
}

}  // namespace
