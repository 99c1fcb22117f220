/*
 * Shared support for the tests that start programs: it builds task records and helper command
 * lines, and reads back what the helper logged. The log is the link between the two processes, so
 * waiting means polling the file until a line appears. A process id taken from a log becomes a
 * handle only after a check that it names the helper. A scoped object registers a temporary
 * document type whose verbs start the same helper.
 */
#include "exec_test_support.h"

#include "TestFiles.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace exectest {

TaskRecord MakeTask(const std::string& name, int type, const std::string& command,
                    const std::string& startUp, const std::string& onFail)
{
    // Fields that aren't set below stay zero.
    TaskRecord task{};
    CopyText(task.Name, sizeof task.Name, name.c_str());
    CopyText(task.Command, sizeof task.Command, command.c_str());
    CopyText(task.StartUp, sizeof task.StartUp, startUp.c_str());
    CopyText(task.OnFail, sizeof task.OnFail, onFail.c_str());
    // The field is eight bits wide, so the type must lie between -128 and 127.
    task.Type = static_cast<int8_t>(type);
    task.Active = 1;
    task.ProcPriority = NORMAL_PRIORITY_CLASS;
    return task;
}

std::string HelperPath()
{
    // The two parts are simply joined, so the folder has to end with a separator.
    return TestProgramFolder() + "zub_exec_helper.exe";
}

std::string MakeScratchFolder(const char* tag)
{
    return TestScratchFolder((std::string("zub-") + tag).c_str());
}

// Quotes inside the text aren't escaped, so it must not contain any.
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Extra text is appended unquoted, so it can hold several options, and an argument with blanks
// must bring its own quotes. For "a.log" and "--window" the command ends in --log "a.log"
// --window.
std::string HelperCommand(const std::string& logFile, const std::string& extra)
{
    std::string command = Quoted(HelperPath()) + " --log " + Quoted(logFile);
    if (!extra.empty())
        command += " " + extra;
    return command;
}

std::vector<std::string> ReadLog(const std::string& logFile)
{
    std::vector<std::string> lines;
    // Full sharing lets the helper go on appending while the log is read. A log that doesn't exist
    // yet gives no lines, the same as an empty one.
    HANDLE file = CreateFileA(logFile.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lines;
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The helper ends its lines with CR LF and getline removes only the LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Returns the whole matching line, or an empty string when time runs out. With prefix set, the
// line need only begin with the wanted text.
std::string WaitForLine(const std::string& logFile, const std::string& wanted,
                        DWORD timeoutMs, bool prefix)
{
    ULONGLONG end = NowMs() + timeoutMs;
    for (;;) {
        for (const std::string& line : ReadLog(logFile)) {
            if (prefix ? line.rfind(wanted, 0) == 0 : line == wanted)
                return line;
        }
        // Tested after the log is read, so even a timeout of 0 looks once.
        if (NowMs() >= end)
            return "";
        Sleep(50);
    }
}

// Takes the first line that begins with the key and a blank: "cwd C:\T" gives "C:\T" for "cwd". A
// missing key and an empty value both give an empty string.
std::string LogValue(const std::vector<std::string>& lines, const std::string& key)
{
    for (const std::string& line : lines) {
        if (line.rfind(key + " ", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The caller owns the returned handle and must close it. Null means that no pid line came in time,
// the process couldn't be opened, or it wasn't the helper.
HANDLE OpenLoggedProcess(const std::string& logFile, DWORD timeoutMs)
{
    std::string line = WaitForLine(logFile, "pid ", timeoutMs, true);
    if (line.empty())
        return nullptr;
    // Skips the four characters of "pid ".
    DWORD pid = static_cast<DWORD>(std::strtoul(line.c_str() + 4, nullptr, 10));
    // The rights cover waiting for the process, asking for its image name and terminating it.
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION |
                                     PROCESS_TERMINATE,
                                 FALSE, pid);
    if (process == nullptr)
        return nullptr;
    // Wine hands out process ids again soon: a number from an older log can
    // name another program by now (a test program that is then ended with the
    // helper). Only the helper itself is handed out.
    char image[MAX_PATH * 2] = {};
    DWORD size = sizeof image;
    if (!QueryFullProcessImageNameA(process, 0, image, &size) ||
        lstrcmpiA(image, HelperPath().c_str()) != 0) {
        CloseHandle(process);
        // Records the failure without leaving the function, which couldn't use a fatal assertion
        // because it returns a value.
        ADD_FAILURE() << "pid " << pid << " of " << logFile << " is " << image
                      << ", not the helper";
        return nullptr;
    }
    return process;
}

bool EndsWithin(HANDLE process, DWORD timeoutMs)
{
    return WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0;
}

// The parameters are copies, so trimming them leaves the caller's strings alone. Both sides lose
// all trailing separators, so "C:\" and "c:" count as the same folder.
bool SameFolder(std::string a, std::string b)
{
    while (!a.empty() && (a.back() == '\\' || a.back() == '/'))
        a.pop_back();
    while (!b.empty() && (b.back() == '\\' || b.back() == '/'))
        b.pop_back();
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

void ExpectFallbackRanInCurrentFolder(const std::string& logFile)
{
    // Once "exit" is there the helper has written its last line, so the log read next is complete.
    ASSERT_NE(WaitForLine(logFile, "exit", 15000), "");
    std::vector<std::string> lines = ReadLog(logFile);
    EXPECT_TRUE(HasLine(lines, "arg fallback"));
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_TRUE(SameFolder(LogValue(lines, "cwd"), current)) << LogValue(lines, "cwd");
}

ScopedFileType::ScopedFileType(const std::string& log)
{
    // The counter separates objects within one process, and the process id separates test programs
    // running side by side.
    static int counter = 0;
    char name[64];
    ++counter;
    std::snprintf(name, sizeof name, ".zubt%lu_%d", GetCurrentProcessId(), counter);
    m_extension = name;
    std::snprintf(name, sizeof name, "ZubExecTest%lu_%d.Document", GetCurrentProcessId(),
                  counter);
    m_progId = name;
    m_registered = SetClassValue(m_extension, m_progId);
    // The first two verbs make the helper end at once; the third keeps it running for a minute.
    const char* verbs[][2] = {{"open", "--sleep 0 verb-open"},
                              {"print", "--sleep 0 verb-print"},
                              {"linger", "--sleep 60000 verb-linger"}};
    for (auto& verb : verbs) {
        // The shell replaces %1 with the document's path; the quotes keep a path with blanks as
        // one argument.
        std::string command = HelperCommand(log, verb[1]) + " \"%1\"";
        m_registered =
            SetClassValue(m_progId + "\\shell\\" + verb[0] + "\\command", command) &&
            m_registered;
    }
}

ScopedFileType::~ScopedFileType()
{
    // Removes each key with everything below it, including what a partly failed registration left.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("Software\\Classes\\" + m_extension).c_str());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("Software\\Classes\\" + m_progId).c_str());
}

bool ScopedFileType::SetClassValue(const std::string& subKey, const std::string& value)
{
    HKEY key = nullptr;
    std::string path = "Software\\Classes\\" + subKey;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // A null name sets the key's default value. The size includes the terminator, as REG_SZ data
    // requires.
    LONG rc = RegSetValueExA(key, nullptr, 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool MakeEmptyFile(const std::string& path)
{
    // An existing file is emptied, not kept.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

ULONGLONG NowMs()
{
    // Counts from system start, so changing the clock doesn't disturb timeouts, and 64 bits avoid
    // the wrap after about 49 days.
    return GetTickCount64();
}

}  // namespace exectest
