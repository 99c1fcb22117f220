/*
 * Sets up and clears away what a test needs from Windows: files, registry values and child
 * processes. CTempFolder, CKeyKeeper and CProgram clean up in their destructors, so the order in
 * which a test declares them decides the order of the cleanup. EveryMinuteTask builds records that
 * WriteSchedule stores as raw bytes. For a program in another process, a test calls
 * CProgram::Start, finds its dialog with WaitForBoxOf, answers with PressBoxButton and collects
 * the exit code with Wait.
 */
#include "TaskerTestSupport.h"

#include <cstdio>
#include <cstring>

std::string TestProgramFolder()
{
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self, n);
    // The + 1 keeps the trailing backslash: "C:\t\a.exe" gives "C:\t\". Without a backslash npos +
    // 1 wraps to 0, and the result is empty.
    return path.substr(0, path.rfind('\\') + 1);
}

CTempFolder::CTempFolder(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test programs running at the same time apart. The closing backslash
    // lets file names be appended directly.
    m_path = std::string(temp) + name + " " + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(m_path.c_str(), nullptr);
}

CTempFolder::~CTempFolder()
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((m_path + "*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // This test also skips the "." and ".." entries.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((m_path + found.cFileName).c_str());
        } while (FindNextFileA(find, &found));
        // The search handle must be closed before RemoveDirectoryA, as it holds the folder open.
        FindClose(find);
    }
    RemoveDirectoryA(m_path.c_str());
}

std::string ReadWholeFile(const std::string& path)
{
    // Sharing everything lets a test read a file that another process still has open for writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    // A file that can't be opened gives the same empty string as an empty file.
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
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    // A short write counts as failure too.
    return ok && written == text.size();
}

TaskRecord EveryMinuteTask(const char* name, const std::string& command)
{
    TaskRecord task;
    // WriteSchedule copies the whole struct, so unused bytes and padding are zeroed to give the
    // same file each time.
    std::memset(&task, 0, sizeof(task));
    std::snprintf(task.Name, sizeof(task.Name), "%s", name);
    std::snprintf(task.Command, sizeof(task.Command), "%s", command.c_str());
    task.Active = 1;
    task.Days = 0x7F;
    task.Cycled = 1;
    task.Time = 1;
    task.ActIntervalEnd = 1439;
    task.Window = 3;
    task.ProcPriority = NORMAL_PRIORITY_CLASS;
    task.ExecLimit = -1;
    task.ExecCnt = -1;
    task.ExecDayLimit = -1;
    return task;
}

bool WriteSchedule(const std::string& path, const std::vector<TaskRecord>& tasks)
{
    std::string bytes;
    // Records follow each other with no header or separator, so two tasks give 2 *
    // sizeof(TaskRecord) bytes and none gives an empty file.
    for (const TaskRecord& task : tasks)
        bytes.append(reinterpret_cast<const char*>(&task), sizeof(task));
    return WriteWholeFile(path, bytes);
}

// Takes a snapshot of the key's values, which the destructor puts back. Create it before the test
// changes the key.
CKeyKeeper::CKeyKeeper(HKEY root, const char* path) : m_root(root), m_path(path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    m_existed = true;
    for (DWORD i = 0;; ++i) {
        char name[512];
        // RegEnumValueA overwrites both sizes with the lengths it found, so they are set afresh
        // for each value.
        DWORD nameSize = sizeof(name);
        BYTE data[4096];
        DWORD dataSize = sizeof(data);
        DWORD type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        m_values[name] = Value{type, std::vector<BYTE>(data, data + dataSize)};
    }
    RegCloseKey(key);
}

CKeyKeeper::~CKeyKeeper()
{
    // A key that wasn't there at the start is removed rather than emptied.
    if (!m_existed) {
        RegDeleteKeyA(m_root, m_path.c_str());
        return;
    }
    HKEY key = nullptr;
    // This opens the key, or creates it again if the test deleted it.
    if (RegCreateKeyExA(m_root, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    // Names are gathered before deleting, because a deletion shifts the indexes: with a, b and c,
    // removing a at 0 moves b to 0, and index 1 would then yield c.
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameSize = sizeof(name);
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    for (const std::string& name : names)
        RegDeleteValueA(key, name.c_str());
    for (const auto& [name, value] : m_values)
        RegSetValueExA(key, name.c_str(), 0, value.type, value.data.data(),
                       static_cast<DWORD>(value.data.size()));
    RegCloseKey(key);
}

void SetStringValue(HKEY root, const char* path, const char* name, const std::string& value)
{
    // The stored size includes the terminating null, so "ab" takes 3 bytes.
    RegSetKeyValueA(root, path, name, REG_SZ, value.c_str(),
                    static_cast<DWORD>(value.size() + 1));
}

void SetDwordValue(HKEY root, const char* path, const char* name, DWORD value)
{
    RegSetKeyValueA(root, path, name, REG_DWORD, &value, sizeof(value));
}

void DeleteValue(HKEY root, const char* path, const char* name)
{
    RegDeleteKeyValueA(root, path, name);
}

DWORD GetDwordValue(HKEY root, const char* path, const char* name)
{
    // 99 marks a value that is missing or not a DWORD; a stored 99 looks the same to the caller.
    DWORD value = 99;
    DWORD size = sizeof(value);
    if (RegGetValueA(root, path, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return 99;
    return value;
}

namespace {

struct BoxSearch {
    DWORD processId;
    HWND found;
};

// Returning TRUE moves EnumWindows on to the next window, and FALSE stops it at the first match.
BOOL CALLBACK FindBox(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<BoxSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window))
        return TRUE;
    char className[64] = {};
    GetClassNameA(window, className, sizeof(className));
    // "#32770" is the system's window class for dialogs, which message boxes use.
    if (std::strcmp(className, "#32770") != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

ForeignBox WaitForBoxOf(DWORD processId, DWORD timeoutMs)
{
    ForeignBox box;
    BoxSearch search = {processId, nullptr};
    WaitFor(
        [&] {
            // Each poll starts from null, so a box that closed in the meantime is not reported.
            search.found = nullptr;
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    if (search.found == nullptr)
        return box;
    box.window = search.found;
    char text[2048] = {};
    GetWindowTextA(search.found, text, sizeof(text));
    box.caption = text;
    text[0] = '\0';
    // The text of a message box is its static control 0xFFFF.
    GetDlgItemTextA(search.found, 0xFFFF, text, sizeof(text));
    box.text = text;
    return box;
}

void PressBoxButton(const ForeignBox& box, int button)
{
    // Posting returns at once, without waiting for the other process to handle the click. A null
    // window, as after a timed-out WaitForBoxOf, is ignored.
    if (box.window != nullptr)
        PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

CProgram::~CProgram()
{
    Kill();
}

bool CProgram::Start(const std::string& program, const std::string& arguments)
{
    // One object holds one process, so an earlier one is ended and its handles closed before
    // m_info is filled again.
    Kill();
    // The quotes keep a program path with spaces together as one argument.
    std::string command = "\"" + program + "\"";
    if (!arguments.empty())
        command += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &m_info) != 0;
}

// Returns the exit code, or STILL_ACTIVE if nothing was started or the timeout passed. The handles
// stay open, so Wait can be called again.
DWORD CProgram::Wait(DWORD timeoutMs)
{
    if (m_info.hProcess == nullptr)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(m_info.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

bool CProgram::IsRunning()
{
    return m_info.hProcess != nullptr && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

void CProgram::Kill()
{
    if (m_info.hProcess == nullptr)
        return;
    if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_info.hProcess, 99);
        // TerminateProcess only starts the ending, so this gives the process up to five seconds to
        // be gone.
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
    // Clearing the handles makes a second Kill, such as the destructor's, do nothing.
    m_info = {};
}
