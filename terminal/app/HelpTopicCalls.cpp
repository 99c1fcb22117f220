#include "HelpTopicCalls.h"

#include "LaunchApplication.h"
#include "MessageDialog.h"
#include "TerminalCaptions.h"
#include "TextUtils.h"

#include <string>

namespace {

HelpTopicOpener g_opener = StartHelpTopic;

// The pages of the HTML help, by topic number.
const char* const kTopicPages[] = {"Zub_Main.htm", "Zub_Term.htm", "Creating.htm",
                                   "Credits.htm",  "Applicat.htm", "Security.htm",
                                   "FAQ.htm"};

constexpr UINT kHelpFileError = 7535;

// The program's folder with its separator; a bare drive gets a '\' after its
// ':'; empty when the path has no separator.
std::string ProgramFolder()
{
    char path[1300] = "";
    ::GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string folder = path;
    size_t cut = folder.find_last_of("\\/:");
    if (cut == std::string::npos)
        return {};
    folder.resize(cut + 1);
    if (folder.back() == ':')
        folder += '\\';
    return folder;
}

}  // namespace

HelpTopicOpener CurrentHelpTopicOpener()
{
    return g_opener;
}

HelpTopicOpener SetHelpTopicOpener(HelpTopicOpener opener)
{
    HelpTopicOpener previous = g_opener;
    g_opener = opener ? opener : StartHelpTopic;
    return previous;
}

// The HTML help viewer is started by its full path in the Windows folder,
// with the compiled help file and page quoted as one argument.
int StartHelpTopic(HWND owner, int htmlHelp, int topic)
{
    std::string folder = ProgramFolder();
    if (!htmlHelp)
        return ::WinHelpA(owner, (folder + "Zub.hlp").c_str(), HELP_CONTEXT, (ULONG_PTR)topic);
    const char* page = topic >= 0 && topic < (int)std::size(kTopicPages) ? kTopicPages[topic]
                                                                          : kTopicPages[0];
    char windows[MAX_PATH] = "";
    ::GetWindowsDirectoryA(windows, sizeof(windows));
    std::string command = FormatText("\"%s\\hh.exe\" \"%sZub.chm::/%s\"", windows,
                                     folder.c_str(), page);
    if (LaunchApplication(command.c_str(), "", "", 0, 0, 0, "", "", "", 0) == 0)
        return 0;
    char text[512] = "";
    ::LoadStringA(GetModuleHandleA(nullptr), kHelpFileError, text, sizeof(text));
    return ShowMessageDialog(nullptr, text, GetTerminalCaptions().error, MB_OK | MB_ICONERROR);
}
