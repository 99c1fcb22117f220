#include "NetApiLibrary.h"

#include "RuntimeEntryPoints.h"

#include <lm.h>

namespace {

NetApiBinder g_binder = &CNetApiLibrary::BindSystemLibrary;

// Statuses after which an enumeration holds no usable names.
bool IsUsableEnumeration(DWORD status)
{
    return status == NERR_Success || status == ERROR_MORE_DATA;
}

}  // namespace

CNetApiLibrary::CNetApiLibrary()
{
    m_module = g_binder(m_entryPoints);
}

CNetApiLibrary::~CNetApiLibrary()
{
    if (m_module != nullptr)
        FreeLibrary(m_module);
}

// Loads the network library by its full path in the system folder (never by
// bare name, so no copy in the program's or the current folder is picked up)
// and looks up the three entry points; any of them may be missing.
HMODULE CNetApiLibrary::BindSystemLibrary(NetApiEntryPoints& entryPoints)
{
    entryPoints = NetApiEntryPoints();
    HMODULE module = LoadSystemLibrary("netapi32");
    if (module == nullptr)
        return nullptr;
    entryPoints.MessageBufferSend = reinterpret_cast<NetMessageBufferSendProc>(
        reinterpret_cast<void*>(GetProcAddress(module, "NetMessageBufferSend")));
    entryPoints.ServerEnum = reinterpret_cast<NetServerEnumProc>(
        reinterpret_cast<void*>(GetProcAddress(module, "NetServerEnum")));
    entryPoints.ApiBufferFree = reinterpret_cast<NetApiBufferFreeProc>(
        reinterpret_cast<void*>(GetProcAddress(module, "NetApiBufferFree")));
    return module;
}

NetApiBinder CNetApiLibrary::SetBinder(NetApiBinder binder)
{
    NetApiBinder previous = g_binder;
    g_binder = binder != nullptr ? binder : &CNetApiLibrary::BindSystemLibrary;
    return previous;
}

// Lists the servers of the current domain (information level 100, every
// server type, no length limit). A "more data" answer is taken once: its
// names are used and the enumeration is asked a second time, then the loop
// ends whatever the answer, so a browser that keeps answering "more data"
// cannot hold the task for ever. A name that comes back twice (in one answer
// or in both) is kept once, so no computer is reached twice. Access denied,
// an invalid computer, no browser servers and every other failure give no
// names.
std::vector<std::wstring> CNetApiLibrary::EnumerateDomainServers() const
{
    std::vector<std::wstring> names;
    if (m_entryPoints.ServerEnum == nullptr)
        return names;

    for (int attempt = 0; attempt < 2; ++attempt) {
        LPBYTE buffer = nullptr;
        DWORD read = 0;
        DWORD total = 0;
        DWORD status = m_entryPoints.ServerEnum(nullptr, 100, &buffer, MAX_PREFERRED_LENGTH,
                                                &read, &total, SV_TYPE_ALL, nullptr, nullptr);
        if (IsUsableEnumeration(status) && buffer != nullptr) {
            const SERVER_INFO_100* servers = reinterpret_cast<const SERVER_INFO_100*>(buffer);
            for (DWORD i = 0; i < read; ++i) {
                const wchar_t* name = servers[i].sv100_name;
                if (name == nullptr || *name == L'\0')
                    continue;
                bool known = false;
                for (const std::wstring& seen : names) {
                    if (lstrcmpiW(seen.c_str(), name) == 0) {
                        known = true;
                        break;
                    }
                }
                if (!known)
                    names.emplace_back(name);
            }
        }
        if (buffer != nullptr && m_entryPoints.ApiBufferFree != nullptr)
            m_entryPoints.ApiBufferFree(buffer);
        if (status != ERROR_MORE_DATA)
            break;
    }
    return names;
}
