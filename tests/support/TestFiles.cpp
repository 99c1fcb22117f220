/*
 * Creates, fills, reads and removes files and folders for tests. CreateFreshFolder makes the new
 * folder for both CTempFolder, which removes it in its destructor, and TestScratchFolder, which
 * leaves that to a gtest listener when the test ends. Both removals go through RemoveFolderTree.
 * The helpers named OrFail report failures to gtest themselves; ReadWholeFile and WriteWholeFile
 * leave the result to the caller.
 */
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <mutex>

namespace {

// Removes the folders handed out by TestScratchFolder when their test ends.
class CScratchRemover : public ::testing::EmptyTestEventListener {
public:
    void Add(const std::string& path)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_folders.push_back(path);
    }
    // Takes the whole list under the lock and deletes after letting it go, so a slow removal does
    // not block Add. The swap also leaves the list empty for the next test.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::vector<std::string> folders;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            folders.swap(m_folders);
        }
        for (const std::string& folder : folders)
            RemoveFolderTree(folder);
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_folders;
};

// Appended once, at the first scratch folder; gtest owns it afterwards.
CScratchRemover& ScratchRemover()
{
    // The initialiser of a local static runs once, even when several threads arrive together, so
    // the listener is appended a single time.
    static CScratchRemover* remover = [] {
        auto* created = new CScratchRemover;
        ::testing::UnitTest::GetInstance()->listeners().Append(created);
        return created;
    }();
    return *remover;
}

}  // namespace

std::string TestProgramFolder()
{
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self, n);
    // Adding 1 keeps the backslash: "C:\t\a.exe" gives "C:\t\".
    return path.substr(0, path.rfind('\\') + 1);
}

CTempFolder::CTempFolder(const char* name) : m_path(CreateFreshFolder(name))
{
}

CTempFolder::~CTempFolder()
{
    // The path is empty when no folder could be made; then there is nothing to remove.
    if (!m_path.empty())
        RemoveFolderTree(m_path);
}

// Wine hands out process ids again soon, so the id alone does not make a
// name new: the number goes on until CreateDirectory makes a folder that was
// not there.
std::string CreateFreshFolder(const char* tag)
{
    static std::mutex lock;
    static unsigned counter = 0;
    // Guards the counter, which goes up on each attempt, so two threads never try the same name.
    std::lock_guard<std::mutex> hold(lock);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char name[MAX_PATH + 64];
        // With tag "x", process 12, uptime 3456 and counter 1, the last part is "x 12-3456-1\".
        // The temporary path already ends with a backslash.
        std::snprintf(name, sizeof name, "%s%s %lu-%llu-%u\\", temp, tag, GetCurrentProcessId(),
                      static_cast<unsigned long long>(GetTickCount64()), ++counter);
        if (CreateDirectoryA(name, nullptr))
            return name;
        // Only a taken name is worth another attempt. Another error, such as a missing temporary
        // folder, would just repeat.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    ADD_FAILURE() << "no fresh folder for " << tag;
    return std::string();
}

std::string TestScratchFolder(const char* tag)
{
    std::string path = CreateFreshFolder(tag);
    if (!path.empty())
        ScratchRemover().Add(path);
    return path;
}

void RemoveFolderTree(const std::string& path)
{
    std::string folder = path;
    // Callers pass paths with or without the trailing backslash. A path of backslashes alone ends
    // up empty and is refused below, since the search pattern would otherwise become "\*", the
    // root of the current drive.
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    if (folder.empty())
        return;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Following these entries would recurse without end or climb out to the parent folder.
            if (name == "." || name == "..")
                continue;
            const std::string full = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(full);
            } else {
                // DeleteFile refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(find, &found));
        // Must be closed before RemoveDirectoryA, because an open search keeps the folder in use.
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

std::string CreateUniqueFolder(const char* prefix)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char name[MAX_PATH];
    if (GetTempFileNameA(temp, prefix, 0, name) == 0)
        return std::string();
    // With 0 as its number, GetTempFileNameA creates an empty file to reserve the name. It has to
    // go before a folder can take that name.
    DeleteFileA(name);
    if (!CreateDirectoryA(name, nullptr))
        return std::string();
    return name;
}

std::string ReadWholeFile(const std::string& path)
{
    // Sharing everything lets this read a file that another program still has open for writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

bool WriteWholeFile(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    // A short write counts as a failure too.
    return ok && written == text.size();
}

std::vector<unsigned char> ReadBytesOrFail(const std::string& path)
{
    std::vector<unsigned char> bytes;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // ASSERT_NE needs a function returning void, so the check records the failure and the test
    // below does the return.
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << path;
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    if (!bytes.empty()) {
        EXPECT_TRUE(ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr));
        EXPECT_EQ(got, bytes.size());
    }
    CloseHandle(h);
    return bytes;
}

void WriteBytesOrFail(const std::string& path, const void* data, size_t size)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // On failure this returns from this function only; the calling test goes on unless it checks.
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    if (size > 0) {
        EXPECT_TRUE(WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr));
        EXPECT_EQ(written, size);
    }
    CloseHandle(h);
}

// Empty lines inside the text are kept: "a\r\n\r\nb" gives "a", "" and "b", while "a\r\n" gives
// just "a". An empty text gives no lines, and a lone CR or LF stays part of its line.
std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            if (start < text.size())
                lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
