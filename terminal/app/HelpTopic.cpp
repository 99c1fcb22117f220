/*
 * Turns a topic number into a viewer's command line and runs it through a replaceable viewer
 * object. Opening a topic finds the program's and the Windows folder, builds the command line from
 * them, starts it and shows a message if that fails. The replaceable viewer is a plain global
 * pointer, not owned here, so a replacement must outlive its use.
 */
#include "HelpTopic.h"

#include "HelpPages.h"
#include "HelpTopicRes.h"
#include "LaunchApplication.h"
#include "TerminalText.h"

namespace {

class CSystemHelpViewer : public IHelpViewer {
public:
    // The task launcher with no start folder, no fallback, no other account
    // and normal priority.
    DWORD Start(const std::string& commandLine) override
    {
        return LaunchApplication({.commandLine = commandLine.c_str()});
    }

    int ShowFailure(const char* text, const char* caption) override
    {
        return ::MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR);
    }
};

std::string ThisProgramPath()
{
    char path[MAX_PATH];
    DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof(path));
    // A length equal to the buffer size means the path was cut, and a cut path would name the
    // wrong folder.
    if (length == 0 || length >= sizeof(path))
        return std::string();
    return std::string(path, length);
}

IHelpViewer* g_viewer = nullptr;

}  // namespace

IHelpViewer& SystemHelpViewer()
{
    static CSystemHelpViewer viewer;
    return viewer;
}

IHelpViewer& CurrentHelpViewer()
{
    return g_viewer != nullptr ? *g_viewer : SystemHelpViewer();
}

IHelpViewer* SetHelpViewer(IHelpViewer* viewer)
{
    // Never null, so a caller can hand the result back later to restore what was in force.
    IHelpViewer* previous = g_viewer != nullptr ? g_viewer : &SystemHelpViewer();
    g_viewer = viewer;
    return previous;
}

std::string HelpFolder(const char* programPath)
{
    std::string path = programPath != nullptr ? programPath : "";
    size_t cut = path.find_last_of("\\/:");
    if (cut == std::string::npos)
        return std::string();
    // The separator stays: "C:\Zub\a.exe" gives "C:\Zub\", and "C:a.exe" gives "C:" and then
    // "C:\".
    std::string folder = path.substr(0, cut + 1);
    if (path[cut] == ':')
        folder += '\\';
    return folder;
}

std::string WindowsFolder()
{
    char folder[MAX_PATH];
    UINT length = ::GetWindowsDirectoryA(folder, sizeof(folder));
    if (length == 0 || length >= sizeof(folder))
        return std::string();
    std::string result(folder, length);
    // A root folder such as "C:\" already ends in the separator; others do not.
    if (result.back() != '\\')
        result += '\\';
    return result;
}

const char* HelpPage(int topic)
{
    if (topic < 0 || topic >= kHelpPageCount)
        return nullptr;
    return kHelpPages[topic];
}

std::string HelpCommandLine(const std::string& windowsFolder, const std::string& helpFolder,
                            bool htmlHelp, int topic)
{
    if (htmlHelp) {
        const char* page = HelpPage(topic);
        if (page == nullptr)
            return std::string();
        return "\"" + windowsFolder + "hh.exe\" \"" + helpFolder + "Zub.chm::/" + page + "\"";
    }
    // The topic number goes in unchecked here; only HTML topics are looked up in the page table.
    return "\"" + windowsFolder + "winhlp32.exe\" -n " + std::to_string(topic) + " \"" +
           helpFolder + "Zub.hlp\"";
}

// WinHelp is started the same way as HTML help, so that neither viewer is
// looked up through the search path; a failure of either shows the message
// that points to the other kind of help.
int OpenHelpTopic(HWND /*owner*/, int htmlHelp, int topic, IHelpViewer& viewer)
{
    const std::string commandLine = HelpCommandLine(
        WindowsFolder(), HelpFolder(ThisProgramPath().c_str()), htmlHelp != 0, topic);
    // Tested before the start, so an unknown topic never reaches the viewer.
    if (commandLine.empty())
        return ERROR_INVALID_PARAMETER;
    if (viewer.Start(commandLine) == 0)
        return 0;
    const std::string text = LoadTerminalText(IDS_HELP_OPEN_FAILED);
    return viewer.ShowFailure(text.c_str(), "Error");
}
