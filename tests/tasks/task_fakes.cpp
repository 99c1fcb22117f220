/*
 * Stands in for the network and shut-down calls with fakes that record, and with guards that fail
 * a test reaching those calls before fakes are installed. The guards go in during static
 * initialisation; a CFakeSeams object then resets the shared state, swaps in the fakes and
 * restores the earlier calls when it is destroyed. The fakes are plain functions, so they take
 * their settings from globals and TheNetwork() and write what they saw to TheEvents(). A test must
 * make its settings after constructing CFakeSeams, whose constructor clears them.
 */
#include "task_fakes.h"

#include <gtest/gtest.h>
#include <lm.h>

#include <cstring>
#include <set>

namespace {

std::string Narrow(LPCWSTR text)
{
    if (text == nullptr)
        return "(null)";
    // With -1 as the input length the count includes the terminating zero, so "PC2" gives 4. A
    // failed conversion gives 0; the string then holds a single zero byte and is cut to empty
    // below.
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(length > 0 ? static_cast<size_t>(length) : 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::set<std::string> g_refusedPrivileges;
bool g_failExit = false;
bool g_failInitiate = false;

// ----- network library fakes -----

DWORD WINAPI FakeMessageBufferSend(LPCWSTR server, LPCWSTR name, LPCWSTR from, LPBYTE buffer,
                                   DWORD length)
{
    // The text is read up to its terminating zero, whatever length says; length is only recorded.
    std::string text = Narrow(reinterpret_cast<LPCWSTR>(buffer));
    TheEvents().Add("net.send to=" + Narrow(name) + " server=" + Narrow(server) +
                    " from=" + Narrow(from) + " bytes=" + std::to_string(length) +
                    " text=" + text);
    return NERR_Success;
}

DWORD WINAPI FakeServerEnum(LPCWSTR, DWORD level, LPBYTE* buffer, DWORD, LPDWORD read,
                            LPDWORD total, DWORD type, LPCWSTR domain, LPDWORD)
{
    FakeNetwork& network = TheNetwork();
    TheEvents().Add("net.enum level=" + std::to_string(level) + " type=" +
                    std::to_string(type) + " domain=" + Narrow(domain));
    *buffer = nullptr;
    *read = *total = 0;
    if (network.answers.empty())
        return 6118;
    size_t index = static_cast<size_t>(network.enumerations);
    // With two answers, the first three calls use indexes 0, 1 and 1. A call without answers has
    // already returned and is not counted.
    if (index >= network.answers.size())
        index = network.answers.size() - 1;
    ++network.enumerations;
    const FakeNetwork::Answer& answer = network.answers[index];
    // A failing status leaves the buffer null and both counts 0, so there is nothing to free.
    // ERROR_MORE_DATA still delivers its names.
    if (answer.status != NERR_Success && answer.status != ERROR_MORE_DATA)
        return answer.status;
    // One block: the entries, then the names they point to.
    size_t bytes = answer.names.size() * sizeof(SERVER_INFO_100);
    for (const std::wstring& name : answer.names)
        bytes += (name.size() + 1) * sizeof(wchar_t);
    // The extra byte keeps the size above zero: an answer without names still hands out a block
    // that must be freed.
    BYTE* block = new BYTE[bytes + 1];
    SERVER_INFO_100* entries = reinterpret_cast<SERVER_INFO_100*>(block);
    wchar_t* names = reinterpret_cast<wchar_t*>(block + answer.names.size() * sizeof(SERVER_INFO_100));
    for (size_t i = 0; i < answer.names.size(); ++i) {
        entries[i].sv100_platform_id = 500;
        entries[i].sv100_name = names;
        std::memcpy(names, answer.names[i].c_str(), (answer.names[i].size() + 1) * sizeof(wchar_t));
        // For "PC2" and "PC3" each name takes 4 characters with its zero, so the second entry
        // points 4 characters after the first.
        names += answer.names[i].size() + 1;
    }
    ++network.buffersAllocated;
    *buffer = block;
    *read = static_cast<DWORD>(answer.names.size());
    *total = *read;
    return answer.status;
}

DWORD WINAPI FakeApiBufferFree(LPVOID buffer)
{
    // The cast matches the new BYTE[] in FakeServerEnum. A null buffer is counted as freed too, so
    // comparing buffersFreed with buffersAllocated also reveals a surplus call.
    delete[] static_cast<BYTE*>(buffer);
    ++TheNetwork().buffersFreed;
    return NERR_Success;
}

HMODULE FakeBinder(NetApiEntryPoints& entryPoints)
{
    FakeNetwork& network = TheNetwork();
    ++network.bindings;
    // Cleared first, so that an export switched off in TheNetwork() stays null.
    entryPoints = NetApiEntryPoints();
    if (!network.present)
        return nullptr;
    if (network.hasSend)
        entryPoints.MessageBufferSend = &FakeMessageBufferSend;
    if (network.hasEnum)
        entryPoints.ServerEnum = &FakeServerEnum;
    if (network.hasFree)
        entryPoints.ApiBufferFree = &FakeApiBufferFree;
    // No module was loaded, so the handle is null here as well; only the entry points differ from
    // the case above.
    return nullptr;
}

// ----- shut-down fakes -----

BOOL FakeEnablePrivilege(const char* name)
{
    // Recorded before the refusal is looked up, so refused requests show in the log too.
    TheEvents().Add(std::string("privilege ") + name);
    return g_refusedPrivileges.count(name) == 0;
}

BOOL FakeExitWindows(UINT flags)
{
    TheEvents().Add("exit flags=" + std::to_string(flags));
    return !g_failExit;
}

BOOL FakeInitiateShutdown(const char* computer, const char* notice, DWORD timeout, BOOL force,
                          BOOL restart)
{
    // Tests compare this text literally, so the order of its parts matters. BOOL values appear as
    // numbers, as in "initiate PC3 restart=0 timeout=20 force=1".
    TheEvents().Add(std::string("initiate ") + computer + " restart=" + std::to_string(restart) +
                    " timeout=" + std::to_string(timeout) + " force=" + std::to_string(force) +
                    " notice=" + notice);
    return !g_failInitiate;
}

void FakeWait(DWORD milliseconds)
{
    // Returns at once: the wait appears in the log but costs the test no time.
    TheEvents().Add("wait " + std::to_string(milliseconds));
}

// ----- guards: in force from before main until a test installs its fakes -----
// Should a test forget to install the fakes, the calls fail and the test
// fails; the real library and the real shut-down are never reached.

BOOL GuardEnablePrivilege(const char*)
{
    ADD_FAILURE() << "a privilege was requested without fakes installed";
    return FALSE;
}

BOOL GuardExitWindows(UINT)
{
    ADD_FAILURE() << "ExitWindowsEx reached without fakes installed";
    return FALSE;
}

BOOL GuardInitiateShutdown(const char*, const char*, DWORD, BOOL, BOOL)
{
    ADD_FAILURE() << "InitiateSystemShutdown reached without fakes installed";
    return FALSE;
}

void GuardWait(DWORD) {}

HMODULE GuardBinder(NetApiEntryPoints& entryPoints)
{
    ADD_FAILURE() << "the network library was bound without fakes installed";
    entryPoints = NetApiEntryPoints();
    return nullptr;
}

const ShutdownCalls kGuardCalls = {&GuardEnablePrivilege, &GuardExitWindows,
                                   &GuardInitiateShutdown, &GuardWait};

// The variable exists to run this lambda before main; its value is merely checked by the
// CFakeSeams constructor.
const bool g_guardsInstalled = [] {
    SetShutdownCalls(kGuardCalls);
    CNetApiLibrary::SetBinder(&GuardBinder);
    return true;
}();

}  // namespace

// ----- event log -----

void CEventLog::Add(const std::string& event)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_events.push_back(event);
    }
    // Notified after the lock is released, so a woken waiter can take it without blocking on this
    // thread.
    m_changed.notify_all();
}

std::vector<std::string> CEventLog::Events() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_events;
}

bool CEventLog::WaitForCount(size_t count, DWORD timeoutMs) const
{
    std::unique_lock<std::mutex> hold(m_lock);
    // Returns true at once if the count is already reached, and false if it is still short at the
    // timeout. The condition is tested again after each wake-up, so a spurious one does no harm.
    return m_changed.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_events.size() >= count; });
}

void CEventLog::Clear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_events.clear();
}

CEventLog& TheEvents()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static CEventLog events;
    return events;
}

FakeNetwork& TheNetwork()
{
    static FakeNetwork network;
    return network;
}

// ----- installing the fakes -----

CFakeSeams::CFakeSeams()
{
    EXPECT_TRUE(g_guardsInstalled);
    TheEvents().Clear();
    TheNetwork() = FakeNetwork();
    g_refusedPrivileges.clear();
    g_failExit = false;
    g_failInitiate = false;
    m_calls = {&FakeEnablePrivilege, &FakeExitWindows, &FakeInitiateShutdown, &FakeWait};
    m_previousCalls = SetShutdownCalls(m_calls);
    m_previousBinder = CNetApiLibrary::SetBinder(&FakeBinder);
}

CFakeSeams::~CFakeSeams()
{
    // Each object puts back what it found, so nested ones must end in the reverse order of their
    // creation.
    SetShutdownCalls(m_previousCalls);
    CNetApiLibrary::SetBinder(m_previousBinder);
}

void CFakeSeams::RefusePrivilege(const char* name)
{
    g_refusedPrivileges.insert(name);
}

void CFakeSeams::FailExitWindows(bool fail)
{
    g_failExit = fail;
}

void CFakeSeams::FailInitiateShutdown(bool fail)
{
    g_failInitiate = fail;
}

// ----- host and sender -----

int CRecordingHost::ShowPopupMessage(HWND owner, const char* text, int style)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_popups.push_back({owner, text, style, GetCurrentThreadId()});
    }
    // The popup list's lock is released before the event log takes its own, so the two are not
    // held together here.
    TheEvents().Add(std::string("popup style=") + std::to_string(style) + " text=" + text);
    return popupResult;
}

void CRecordingHost::QueueMessageMail(const char* address, const char* text)
{
    TheEvents().Add(std::string("mail to=") + address + " text=" + text);
}

std::vector<CRecordingHost::Popup> CRecordingHost::Popups() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_popups;
}

void CRecordingSender::WriteOutAndStop()
{
    // Changed before the event is added, so a thread that has read the event from the log also
    // sees the flag.
    running = false;
    TheEvents().Add("sender stop");
}

void CRecordingSender::StartAgain()
{
    if (running)
        return;
    running = true;
    TheEvents().Add("sender start");
}
