#include "NetApiLibrary.h"

#include "RuntimeEntryPoints.h"

#include <lm.h>

namespace {

NetApiBinder g_binder = &CNetApiLibrary::BindSystemLibrary;

template <typename Proc>
Proc Find(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// Statuses after which an enumeration holds usable names.
bool IsUsableEnumeration(DWORD status)
{
    return status == NERR_Success || status == ERROR_MORE_DATA;
}

bool ContainsName(const std::vector<std::wstring>& names, const wchar_t* name)
{
    for (const std::wstring& seen : names)
        if (::lstrcmpiW(seen.c_str(), name) == 0)
            return true;
    return false;
}

}  // namespace

// A binder that loads nothing and leaves the last error at 0 still counts as
// a failure to load: the module was not found.
CNetApiLibrary::CNetApiLibrary()
{
    ::SetLastError(0);
    m_module = g_binder(m_entryPoints);
    if (m_module == nullptr) {
        m_loadError = ::GetLastError();
        if (m_loadError == 0)
            m_loadError = ERROR_MOD_NOT_FOUND;
    }
}

CNetApiLibrary::~CNetApiLibrary()
{
    if (m_module != nullptr)
        ::FreeLibrary(m_module);
}

// Loads the network library by its full path in the system folder (never by
// bare name, so no copy in the program's or the current folder is picked up)
// and looks up the entry points; any of them may be missing.
HMODULE CNetApiLibrary::BindSystemLibrary(NetApiEntryPoints& entryPoints)
{
    entryPoints = NetApiEntryPoints();
    HMODULE module = LoadSystemLibrary("netapi32");
    if (module == nullptr)
        return nullptr;
    entryPoints.MessageBufferSend =
        Find<NetMessageBufferSendProc>(module, "NetMessageBufferSend");
    entryPoints.ServerEnum = Find<NetServerEnumProc>(module, "NetServerEnum");
    entryPoints.QueryDisplayInformation =
        Find<NetQueryDisplayInformationProc>(module, "NetQueryDisplayInformation");
    entryPoints.ApiBufferFree = Find<NetApiBufferFreeProc>(module, "NetApiBufferFree");
    return module;
}

NetApiBinder CNetApiLibrary::SetBinder(NetApiBinder binder)
{
    NetApiBinder previous = g_binder;
    g_binder = binder != nullptr ? binder : &CNetApiLibrary::BindSystemLibrary;
    return previous;
}

// Access denied, an invalid computer, no browser servers and every other
// failure give no names.
std::vector<std::wstring> CNetApiLibrary::EnumerateDomainServers() const
{
    std::vector<std::wstring> names;
    (void)EnumerateServerNames(m_entryPoints, names);
    return names;
}

// NetServerEnum takes no resume point: asked again after "more data" it
// starts over. So the second answer is the last one, and a browser that keeps
// answering "more data" cannot hold the caller for ever; a name that both
// answers (or one answer twice) hold is kept once, so no computer is reached
// twice.
DWORD EnumerateServerNames(const NetApiEntryPoints& entryPoints, std::vector<std::wstring>& names)
{
    if (entryPoints.ServerEnum == nullptr)
        return ERROR_PROC_NOT_FOUND;
    DWORD status = NERR_Success;
    for (int attempt = 0; attempt < 2; ++attempt) {
        LPBYTE buffer = nullptr;
        DWORD read = 0;
        DWORD total = 0;
        status = entryPoints.ServerEnum(nullptr, 100, &buffer, MAX_PREFERRED_LENGTH, &read,
                                        &total, SV_TYPE_ALL, nullptr, nullptr);
        if (IsUsableEnumeration(status) && buffer != nullptr) {
            const auto* servers = reinterpret_cast<const SERVER_INFO_100*>(buffer);
            for (DWORD i = 0; i < read; ++i) {
                const wchar_t* name = servers[i].sv100_name;
                if (name != nullptr && *name != L'\0' && !ContainsName(names, name))
                    names.emplace_back(name);
            }
        }
        if (buffer != nullptr && entryPoints.ApiBufferFree != nullptr)
            entryPoints.ApiBufferFree(buffer);
        if (status != ERROR_MORE_DATA)
            break;
    }
    return status == ERROR_MORE_DATA ? NERR_Success : status;
}
