// Opening a topic of the Terminal's help files ("Zub.chm", HTML help, and
// "Zub.hlp", WinHelp) beside the program file. The viewers are started by
// their full path in the Windows folder, never through the search path.
#pragma once

#include <windows.h>

#include <string>

// The HTML help topics by number.
enum HelpTopicNumber {
    kHelpGeneral = 0,
    kHelpTerminalOptions = 1,
    kHelpCreating = 2,
    kHelpCredits = 3,
    kHelpApplication = 4,
    kHelpSecurity = 5,
    kHelpFaq = 6,
};

// Starts a help viewer and shows the failure message: the product starts the
// program and shows the box; tests replace both.
class IHelpViewer {
public:
    virtual ~IHelpViewer() = default;
    // Starts a command line whose program is a quoted full path.
    // 0 or the system error code.
    [[nodiscard]] virtual DWORD Start(const std::string& commandLine) = 0;
    // Shows the failure message without owner; the box's result.
    virtual int ShowFailure(const char* text, const char* caption) = 0;
};

// The program launcher and a plain error box.
IHelpViewer& SystemHelpViewer();

// The viewer in force: the system's unless a test replaced it.
IHelpViewer& CurrentHelpViewer();
// Replaces the viewer in force (tests only; nullptr restores the system's);
// returns the previous one.
IHelpViewer* SetHelpViewer(IHelpViewer* viewer);

// The folder of a program path, cut after its last '\', '/' or ':' (a bare
// drive gets a '\' after its ':'); empty for a path without a separator.
std::string HelpFolder(const char* programPath);

// The Windows folder with its closing '\', where the help viewers and
// notepad are; empty when it cannot be had.
std::string WindowsFolder();

// The page of an HTML help topic; nullptr for a number outside 0-6.
const char* HelpPage(int topic);

// The command line that opens a topic: hh.exe with the quoted
// "<folder>Zub.chm::/<page>", or winhlp32.exe with the context number and
// the quoted "<folder>Zub.hlp". Empty for an unknown HTML topic.
std::string HelpCommandLine(const std::string& windowsFolder, const std::string& helpFolder,
                            bool htmlHelp, int topic);

// Opens a topic of the help files beside this program. 0 when the viewer
// started; otherwise the failure message is shown and its result returned
// (ERROR_INVALID_PARAMETER, without a message, for an unknown HTML topic).
int OpenHelpTopic(HWND owner, int htmlHelp, int topic, IHelpViewer& viewer = CurrentHelpViewer());
