/*
 * Starts programs and looks at them from outside. CProgram keeps one process at a time for a test
 * to wait on or kill, while RunProgram runs one to its end and collects its output.
 * FindProcessWindow picks a window by its owning process; WaitForBoxOf uses it to wait for a
 * message box and copy its texts, and PressBoxButton answers that box. STILL_ACTIVE stands for no
 * exit code throughout.
 */
#include "TestProcesses.h"

#include "TestFiles.h"

#include <cstring>
#include <thread>

CProgram::~CProgram()
{
    Kill();
}

bool CProgram::Start(const std::string& program, const std::string& arguments)
{
    // Ends and closes an earlier process first, as m_info has room for one.
    Kill();
    // The program is taken from the command line, so the quotes keep a path with spaces in one
    // piece.
    std::string command = "\"" + program + "\"";
    if (!arguments.empty())
        command += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &m_info) != 0;
}

// Gives STILL_ACTIVE both when nothing was started and when the time runs out. The handles stay
// open, so it can be called again.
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
    // A process that has already ended is left with its own exit code; 99 marks one stopped here.
    // TerminateProcess only begins the ending, hence the wait of up to five seconds.
    if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_info.hProcess, 99);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
    // Cleared so that a repeated Kill, such as the destructor's, does not close the handles twice.
    m_info = {};
}

DWORD RunProgram(const std::string& program, const std::string& arguments,
                 std::string* output, DWORD timeoutMs)
{
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return STILL_ACTIVE;
    // Both ends were created inheritable, but the child needs just the writing one.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    std::string command = "\"" + program + "\"";
    if (!arguments.empty())
        command += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    BOOL created = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE,
                                  CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    // The child has its own copy by now. While this one stayed open, the reader would never see
    // the end of the pipe and the join below would hang.
    CloseHandle(writeEnd);
    if (!created) {
        CloseHandle(readEnd);
        return STILL_ACTIVE;
    }
    std::string text;
    // Reads while the process runs: a child that fills the pipe with nobody reading would block
    // until the timeout.
    std::thread reader([&] {
        char buffer[1024];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0)
            text.append(buffer, got);
    });
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, STILL_ACTIVE);
    WaitForSingleObject(process.hProcess, 5000);
    // The thread writes to text until it ends, so text may be used only after the join.
    reader.join();
    CloseHandle(readEnd);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (output != nullptr)
        *output = text;
    return code;
}

namespace {

// What to look for, and the result. A null className or title matches every window.
struct WindowSearch {
    DWORD processId;
    const char* className;
    bool visibleOnly;
    const char* title;
    HWND found;
};

// Returning TRUE goes on to the next window; FALSE stops the enumeration at the first match.
BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || (search->visibleOnly && !IsWindowVisible(window)))
        return TRUE;
    char className[64] = {};
    GetClassNameA(window, className, sizeof(className));
    if (search->className != nullptr && std::strcmp(className, search->className) != 0)
        return TRUE;
    char title[256] = {};
    GetWindowTextA(window, title, sizeof(title));
    if (search->title != nullptr && std::strcmp(title, search->title) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const char* className, bool visibleOnly,
                       const char* title)
{
    WindowSearch search = {processId, className, visibleOnly, title, nullptr};
    EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

ForeignBox WaitForBoxOf(DWORD processId, DWORD timeoutMs)
{
    ForeignBox box;
    HWND found = nullptr;
    // The last search leaves its window in found, so a null afterwards means that the time ran out
    // and the box is returned without a window.
    WaitFor(
        [&] {
            found = FindProcessWindow(processId, "#32770", true);
            return found != nullptr;
        },
        timeoutMs);
    if (found == nullptr)
        return box;
    box.window = found;
    char text[2048] = {};
    GetWindowTextA(found, text, sizeof(text));
    box.caption = text;
    text[0] = '\0';
    // The text of a message box is its static control 0xFFFF.
    GetDlgItemTextA(found, 0xFFFF, text, sizeof(text));
    box.text = text;
    return box;
}

void PressBoxButton(const ForeignBox& box, int button)
{
    // Posted rather than sent, so the test does not wait for the other process to handle the
    // click. A box that was never found is ignored.
    if (box.window != nullptr)
        PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

bool MutexExists(const char* name)
{
    // Opening never creates the mutex, and closing the handle at once keeps this check from
    // prolonging its life.
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name);
    if (mutex == nullptr)
        return false;
    CloseHandle(mutex);
    return true;
}

std::string TouchCommand(const std::string& marker)
{
    // Both parts are quoted, so folders with spaces stay whole.
    return "\"" + TestProgramFolder() + "zub_test_touch.exe\" \"" + marker + "\"";
}
