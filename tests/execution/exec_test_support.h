// Shared pieces of the execution tests: the helper program, scratch folders
// and reading the helper's log.
#pragma once

#include "TaskRecord.h"

#include <windows.h>

#include <string>
#include <vector>

namespace exectest {

// An active task of the type with its command, start-up folder and fallback,
// at normal priority; every other field 0.
TaskRecord MakeTask(const std::string& name, int type, const std::string& command,
                    const std::string& startUp = "", const std::string& onFail = "");

// Full path of zub_exec_helper.exe (next to the test program).
std::string HelperPath();

// A new empty folder under the temporary folder that no earlier test program
// made, removed when the test ends; ends with a backslash.
std::string MakeScratchFolder(const char* tag);

// The text in double quotes.
std::string Quoted(const std::string& text);

// A command line that runs the helper logging to logFile, with extra
// arguments appended verbatim.
std::string HelperCommand(const std::string& logFile, const std::string& extra = "");

// The helper's log lines (empty when there is no log yet).
std::vector<std::string> ReadLog(const std::string& logFile);

// Waits until the log has a line equal to `line` (or, with prefix, starting
// with it); returns that line or "" after the timeout.
std::string WaitForLine(const std::string& logFile, const std::string& line,
                        DWORD timeoutMs, bool prefix = false);

// The value after "key " on the first such line, or "".
std::string LogValue(const std::vector<std::string>& lines, const std::string& key);

bool HasLine(const std::vector<std::string>& lines, const std::string& line);

// The helper's process from its "pid" line, opened to wait on and query;
// nullptr (and a failure) when that process is no helper.
HANDLE OpenLoggedProcess(const std::string& logFile, DWORD timeoutMs);

// True when the process has ended within the timeout.
bool EndsWithin(HANDLE process, DWORD timeoutMs);

// Case-insensitive comparison of two folder paths, trailing separators aside.
bool SameFolder(std::string a, std::string b);

// Waits for the helper logging to logFile to end and checks that it ran as
// the fallback (with the argument "fallback") in this process's current
// folder, where every fallback command starts.
void ExpectFallbackRanInCurrentFolder(const std::string& logFile);

// A file type of this test process only (under HKLM\Software\Classes: Wine
// reads associations from there), whose verbs run the helper logging to log:
// "open" (the default) and "print" log their verb, "linger" stays running.
// Removed again by the destructor.
class ScopedFileType {
public:
    explicit ScopedFileType(const std::string& log);
    ~ScopedFileType();
    ScopedFileType(const ScopedFileType&) = delete;
    ScopedFileType& operator=(const ScopedFileType&) = delete;
    bool Registered() const { return m_registered; }
    const std::string& Extension() const { return m_extension; }

private:
    static bool SetClassValue(const std::string& subKey, const std::string& value);
    std::string m_extension;
    std::string m_progId;
    bool m_registered = false;
};

// Creates an empty file; true on success.
bool MakeEmptyFile(const std::string& path);

// Milliseconds on a monotonic clock.
ULONGLONG NowMs();

}  // namespace exectest
