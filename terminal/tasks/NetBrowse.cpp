#include "NetBrowse.h"

#include "WideText.h"

#include <lm.h>

namespace {

std::string ToAnsi(const wchar_t* text)
{
    if (text == nullptr)
        return std::string();
    char ansi[512] = "";
    WideToAnsi(text, ansi, sizeof(ansi));
    return ansi;
}

// Two wide names may come out as one ANSI name; the list shows it once.
bool ContainsName(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& seen : names)
        if (::lstrcmpiA(seen.c_str(), name.c_str()) == 0)
            return true;
    return false;
}

bool ContainsAccount(const std::vector<UserAccountRow>& rows, const std::string& name)
{
    for (const UserAccountRow& seen : rows)
        if (::lstrcmpiA(seen.name.c_str(), name.c_str()) == 0)
            return true;
    return false;
}

}  // namespace

DWORD EnumerateComputers(const NetApiEntryPoints& entryPoints, std::vector<std::string>& names)
{
    std::vector<std::wstring> wide;
    DWORD status = EnumerateServerNames(entryPoints, wide);
    for (const std::wstring& server : wide) {
        std::string name = ToAnsi(server.c_str());
        if (!name.empty() && !ContainsName(names, name))
            names.push_back(name);
    }
    return status;
}

// Each batch continues at the next index of its last entry. A batch that
// does not move the index on (no entries, or a next index of 0 or of the
// same value) ends the loop, so a faulty answer cannot repeat the list.
DWORD EnumerateUserAccounts(const NetApiEntryPoints& entryPoints,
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
        DWORD next = 0;
        if ((status == NERR_Success || status == ERROR_MORE_DATA) && buffer != nullptr) {
            const auto* users = static_cast<const NET_DISPLAY_USER*>(buffer);
            for (DWORD i = 0; i < returned; ++i) {
                UserAccountRow row{ToAnsi(users[i].usri1_name), ToAnsi(users[i].usri1_full_name)};
                next = users[i].usri1_next_index;
                if (!row.name.empty() && !ContainsAccount(rows, row.name))
                    rows.push_back(std::move(row));
            }
        }
        if (buffer != nullptr && entryPoints.ApiBufferFree != nullptr)
            entryPoints.ApiBufferFree(buffer);
        if (status != ERROR_MORE_DATA || returned == 0 || next == 0 || next == index)
            break;
        index = next;
    }
    return status;
}
