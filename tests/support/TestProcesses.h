// Other processes: started and waited for, and their windows and message
// boxes found and answered.
#pragma once

#include <windows.h>

#include <string>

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

// Waits until the wall clock is between seconds 12 and 35 of a minute that is
// not the last of its hour: an executive started now runs its start-up tick
// at once (the tick runs mid-minute only, from second 11 to 49), and an hour
// does not turn meanwhile. False when no such moment came within timeoutMs.
inline bool WaitForMidMinute(DWORD timeoutMs = 90000)
{
    return WaitFor(
        [] {
            SYSTEMTIME now;
            GetLocalTime(&now);
            return now.wSecond >= 12 && now.wSecond <= 35 && now.wMinute != 59;
        },
        timeoutMs);
}

// Whether a named mutex exists (a program that holds one is running).
bool MutexExists(const char* name);

// The command line of the test helper that appends a line to the marker
// file: a task's command whose run a test can see.
std::string TouchCommand(const std::string& marker);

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

// Runs the program (quoted) with the arguments, without a console window,
// and waits up to timeoutMs. Returns the exit code; STILL_ACTIVE when it
// could not start or did not end in time (it is then terminated). output
// receives what it wrote to its standard output and error.
DWORD RunProgram(const std::string& program, const std::string& arguments,
                 std::string* output, DWORD timeoutMs);

// The first top-level window of the process with this class (any class when
// null) and, when given, this title (only a visible one when visibleOnly);
// null when there is none.
HWND FindProcessWindow(DWORD processId, const char* className, bool visibleOnly,
                       const char* title = nullptr);

// Whether a mutex of this name exists (one this process may open).
bool MutexExists(const char* name);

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
