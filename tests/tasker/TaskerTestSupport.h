// Helpers of the user executive's tests: folders, schedule files, the
// Scheduler key kept as it was, and message boxes of other processes.
#pragma once

#include "TaskRecord.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// The folder of the test program, with a trailing backslash.
std::string TestProgramFolder();

// A fresh folder under the temporary folder, removed with its files at the
// end of the scope.
class CTempFolder {
public:
    explicit CTempFolder(const char* name);
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    // The folder with a trailing backslash.
    const std::string& Path() const { return m_path; }
    std::string File(const char* name) const { return m_path + name; }

private:
    std::string m_path;
};

// The whole text of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::string& text);

// A program task cycled every minute, all day, on every weekday, hidden.
TaskRecord EveryMinuteTask(const char* name, const std::string& command);
// Writes the records as a schedule file.
bool WriteSchedule(const std::string& path, const std::vector<TaskRecord>& tasks);

// Keeps every value of a key as it was and puts them back at the end of the
// scope (values added meanwhile are deleted).
class CKeyKeeper {
public:
    CKeyKeeper(HKEY root, const char* path);
    ~CKeyKeeper();
    CKeyKeeper(const CKeyKeeper&) = delete;
    CKeyKeeper& operator=(const CKeyKeeper&) = delete;

private:
    struct Value {
        DWORD type;
        std::vector<BYTE> data;
    };
    HKEY m_root;
    std::string m_path;
    bool m_existed = false;
    std::map<std::string, Value> m_values;
};

void SetStringValue(HKEY root, const char* path, const char* name, const std::string& value);
void SetDwordValue(HKEY root, const char* path, const char* name, DWORD value);
void DeleteValue(HKEY root, const char* path, const char* name);
// The stored DWORD, or 99 when it is missing.
DWORD GetDwordValue(HKEY root, const char* path, const char* name);

// Waits up to timeoutMs (pumping this thread's messages) until the condition
// holds; true when it did.
template <typename Condition>
bool WaitFor(Condition condition, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(50);
    }
}

// A message box of another process: its caption and text.
struct ForeignBox {
    HWND window = nullptr;
    std::string caption;
    std::string text;
};
// The first message box a process shows within timeoutMs.
ForeignBox WaitForBoxOf(DWORD processId, DWORD timeoutMs);
// Presses the box's button (OK, Yes, Retry...).
void PressBoxButton(const ForeignBox& box, int button);

// A program started as a separate process; ended at the end of the scope
// when it still runs.
class CProgram {
public:
    CProgram() = default;
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;
    // Starts the program (quoted) with the arguments; false when it cannot.
    bool Start(const std::string& program, const std::string& arguments);
    // The exit code, or STILL_ACTIVE when it did not end within timeoutMs.
    DWORD Wait(DWORD timeoutMs);
    bool IsRunning();
    DWORD Id() const { return m_info.dwProcessId; }
    void Kill();

private:
    PROCESS_INFORMATION m_info = {};
};
