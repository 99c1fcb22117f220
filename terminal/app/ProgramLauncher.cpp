#include "ProgramLauncher.h"

#include "HelpTopic.h"
#include "LaunchApplication.h"
#include "OpenDocument.h"

#include <vector>

namespace {

class CSystemProgramLauncher : public IProgramLauncher {
public:
    // The creation flags and window state of a task's program with a normal
    // window; CreateProcess may write into the command line, so it gets a
    // copy.
    DWORD Start(const std::string& application, const std::string& commandLine) override
    {
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(TaskShowCommand(0));
        PROCESS_INFORMATION process = {};
        if (!::CreateProcessA(application.c_str(), line.data(), nullptr, nullptr, FALSE,
                              TaskCreationFlags(0, NORMAL_PRIORITY_CLASS), nullptr, ".\\",
                              &startup, &process)) {
            DWORD code = ::GetLastError();
            return code != 0 ? code : ERROR_FILE_NOT_FOUND;
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return 0;
    }

    DWORD Open(const std::string& address, HWND owner) override
    {
        return OpenDocument(PlainLaunch(address.c_str()), owner);
    }
};

IProgramLauncher* g_launcher = nullptr;

}  // namespace

IProgramLauncher& SystemProgramLauncher()
{
    static CSystemProgramLauncher launcher;
    return launcher;
}

IProgramLauncher& CurrentProgramLauncher()
{
    return g_launcher != nullptr ? *g_launcher : SystemProgramLauncher();
}

IProgramLauncher* SetProgramLauncher(IProgramLauncher* launcher)
{
    IProgramLauncher* previous = g_launcher != nullptr ? g_launcher : &SystemProgramLauncher();
    g_launcher = launcher;
    return previous;
}

// The program folder is cut as for the help files: after the last '\', '/'
// or ':', a bare drive getting its '\'.
std::string ExecutiveProgramPath(const char* terminalPath)
{
    return HelpFolder(terminalPath) + "tasker.exe";
}

std::string ExecutiveCommandLine(const std::string& executivePath, bool systemSchedule)
{
    return "\"" + executivePath + "\"" + (systemSchedule ? " /s" : "");
}

std::string NotepadPath()
{
    const std::string folder = WindowsFolder();
    return folder.empty() ? std::string() : folder + "notepad.exe";
}

std::string NotepadCommandLine(const std::string& notepad, const std::string& logPath)
{
    return "\"" + notepad + "\" \"" + logPath + "\"";
}
