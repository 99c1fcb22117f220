// Starts the programs that the main window's commands run, the user
// executive and the log viewer, and opens the web pages and mail links of
// its web commands. Each program is started by its full path as the
// application name, with a command line whose program path is quoted, so a
// folder with blanks never runs a program of a shorter name. The product
// starts the program or opens the address; a test replaces the launcher to
// see what would start.
#pragma once

#include <windows.h>

#include <string>

class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    // Starts the program in the Terminal's current folder with a normal
    // window and normal priority, as the task launcher starts a task's
    // program. 0, or the system error code of the start.
    [[nodiscard]] virtual DWORD Start(const std::string& application,
                                      const std::string& commandLine) = 0;
    // Opens the address (a web page or a "mailto:" link) through the shell,
    // as a document task opens its document: in the Terminal's current
    // folder, with a normal window, no fallback and no time limit. 0, or the
    // system error code.
    [[nodiscard]] virtual DWORD Open(const std::string& address, HWND owner) = 0;
};

// The launcher that starts the program.
IProgramLauncher& SystemProgramLauncher();
// The launcher in force: the system's unless a test replaced it.
IProgramLauncher& CurrentProgramLauncher();
// Replaces the launcher in force (tests only; nullptr restores the system's);
// returns the previous one.
IProgramLauncher* SetProgramLauncher(IProgramLauncher* launcher);

// The user executive beside the Terminal: the folder of the program path
// followed by "tasker.exe".
std::string ExecutiveProgramPath(const char* terminalPath);
// Its command line: the quoted path, and " /s" for the System Schedule.
std::string ExecutiveCommandLine(const std::string& executivePath, bool systemSchedule);

// Notepad in the Windows folder; empty when the folder cannot be had.
std::string NotepadPath();
// Notepad's command line for a log: the quoted program and the quoted path.
std::string NotepadCommandLine(const std::string& notepad, const std::string& logPath);
