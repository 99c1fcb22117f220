#include "NetBrowse.h"

#include "RuntimeEntryPoints.h"
#include "WideText.h"

#include <lm.h>

namespace {

NetBrowseBinder g_binder = &CNetBrowseLibrary::BindSystemLibrary;

template <typename Proc>
Proc Find(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

std::string ToAnsi(const wchar_t* text)
{
    if (text == nullptr)
        return std::string();
    char ansi[512] = "";
    WideToAnsi(text, ansi, sizeof(ansi));
    return ansi;
}

void FreeBuffer(const NetBrowseEntryPoints& entryPoints, void* buffer)
{
    if (buffer != nullptr && entryPoints.ApiBufferFree != nullptr)
        entryPoints.ApiBufferFree(buffer);
}

}  // namespace

CNetBrowseLibrary::CNetBrowseLibrary()
{
    ::SetLastError(0);
    m_hModule = g_binder(m_entryPoints);
    m_bLoaded = m_hModule != nullptr;
    if (!m_bLoaded) {
        m_dwLoadError = ::GetLastError();
        if (m_dwLoadError == 0)
            m_dwLoadError = ERROR_MOD_NOT_FOUND;
    }
}

CNetBrowseLibrary::~CNetBrowseLibrary()
{
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

// Loads the library by its full path in the system folder, never through
// the search path, and looks up the three entry points; any may be missing.
HMODULE CNetBrowseLibrary::BindSystemLibrary(NetBrowseEntryPoints& entryPoints)
{
    entryPoints = NetBrowseEntryPoints();
    HMODULE module = LoadSystemLibrary("netapi32");
    if (module == nullptr)
        return nullptr;
    entryPoints.ServerEnum = Find<BrowseServerEnumProc>(module, "NetServerEnum");
    entryPoints.QueryDisplayInformation =
        Find<BrowseQueryDisplayInformationProc>(module, "NetQueryDisplayInformation");
    entryPoints.ApiBufferFree = Find<BrowseApiBufferFreeProc>(module, "NetApiBufferFree");
    return module;
}

NetBrowseBinder CNetBrowseLibrary::SetBinder(NetBrowseBinder binder)
{
    NetBrowseBinder previous = g_binder;
    g_binder = binder != nullptr ? binder : &CNetBrowseLibrary::BindSystemLibrary;
    return previous;
}

// NetServerEnum takes no resume point: asked again after "more data" it
// starts over. So the second answer is the last one, and a name that both
// answers (or one answer twice) hold is listed once.
DWORD EnumerateComputers(const NetBrowseEntryPoints& entryPoints, std::vector<std::string>& names)
{
    if (entryPoints.ServerEnum == nullptr)
        return ERROR_PROC_NOT_FOUND;
    DWORD status = NERR_Success;
    for (int round = 0; round < 2; ++round) {
        LPBYTE buffer = nullptr;
        DWORD read = 0;
        DWORD total = 0;
        status = entryPoints.ServerEnum(nullptr, 100, &buffer, MAX_PREFERRED_LENGTH, &read,
                                        &total, SV_TYPE_ALL, nullptr, nullptr);
        if ((status == NERR_Success || status == ERROR_MORE_DATA) && buffer != nullptr) {
            const auto* servers = reinterpret_cast<const SERVER_INFO_100*>(buffer);
            for (DWORD i = 0; i < read; ++i) {
                std::string name = ToAnsi(servers[i].sv100_name);
                if (name.empty())
                    continue;
                bool known = false;
                for (const std::string& seen : names) {
                    if (::lstrcmpiA(seen.c_str(), name.c_str()) == 0) {
                        known = true;
                        break;
                    }
                }
                if (!known)
                    names.push_back(name);
            }
        }
        FreeBuffer(entryPoints, buffer);
        if (status != ERROR_MORE_DATA)
            break;
    }
    return status == ERROR_MORE_DATA ? NERR_Success : status;
}

// Each batch continues at the next index of its last entry. A batch that
// does not move the index on (no entries, or a next index of 0 or of the
// same value) ends the loop, so a faulty answer cannot repeat the list.
DWORD EnumerateUserAccounts(const NetBrowseEntryPoints& entryPoints,
                            std::vector<UserAccountRow>& rows)
{
    if (entryPoints.QueryDisplayInformation == nullptr)
        return ERROR_PROC_NOT_FOUND;
    DWORD index = 0;
    DWORD status = NERR_Success;
    for (int batch = 0; batch < kMaxUserBatches; ++batch) {
        DWORD returned = 0;
        void* buffer = nullptr;
        status = entryPoints.QueryDisplayInformation(nullptr, 1, index, 10, 24, &returned,
                                                     &buffer);
        if (status != NERR_Success && status != ERROR_MORE_DATA) {
            FreeBuffer(entryPoints, buffer);
            break;
        }
        DWORD next = 0;
        if (buffer != nullptr) {
            const auto* users = static_cast<const NET_DISPLAY_USER*>(buffer);
            for (DWORD i = 0; i < returned; ++i) {
                UserAccountRow row{ToAnsi(users[i].usri1_name), ToAnsi(users[i].usri1_full_name)};
                next = users[i].usri1_next_index;
                if (row.name.empty())
                    continue;
                bool known = false;
                for (const UserAccountRow& seen : rows) {
                    if (::lstrcmpiA(seen.name.c_str(), row.name.c_str()) == 0) {
                        known = true;
                        break;
                    }
                }
                if (!known)
                    rows.push_back(std::move(row));
            }
        }
        FreeBuffer(entryPoints, buffer);
        if (status != ERROR_MORE_DATA || returned == 0 || next == 0 || next == index)
            break;
        index = next;
    }
    return status;
}
