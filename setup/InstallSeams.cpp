/*
 * Decides where an installation reads and writes, and which functions carry out its outside
 * actions. One shared set of seams holds optional folder replacements, a registry redirection and
 * function pointers. The folder and key functions consult it on each call, so a change made
 * through CurrentInstallSeams takes effect from the next call.
 */
#include "InstallSeams.h"

#include "ComRegistration.h"
#include "InstallSteps.h"
#include "MessageDialog.h"
#include "ProcessStart.h"
#include "ServiceControl.h"
#include "SetupPaths.h"
#include "ShellUtils.h"
#include "TextUtils.h"

#include <shlobj.h>

namespace {

int ShowBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return ::MessageBoxA(owner, text, caption, type);
}

int ShowDialog(HWND owner, const char* text, const char* caption, unsigned style)
{
    return ShowMessageDialog(owner, text, caption, style);
}

DWORD StartService()
{
    return StartSystemService();
}

void CloseProgramsForReal()
{
    CloseRunningPrograms();
}

InstallSeams& Seams()
{
    // Built on the first call and kept until the process ends; callers get a reference to this one
    // object, not a copy.
    static InstallSeams seams = DefaultInstallSeams();
    return seams;
}

std::string ShellFolder(const std::string& replacement, int folderId)
{
    if (!replacement.empty())
        return WithBackslash(replacement);
    char path[MAX_PATH] = "";
    (void)GetSpecialFolderPath(path, sizeof(path), folderId);
    return WithBackslash(path);
}

// The key's place: its own, or the same path below the redirection root.
HKEY PlaceKey(HKEY root, const char* path, std::string& placed)
{
    const InstallSeams& seams = Seams();
    if (!seams.redirectRoot) {
        placed = path;
        return root;
    }
    // With redirectPath "Test", HKEY_LOCAL_MACHINE and "SOFTWARE\X" give "Test\HKLM\SOFTWARE\X". A
    // root other than HKEY_LOCAL_MACHINE lands under HKCU.
    placed = seams.redirectPath + (root == HKEY_LOCAL_MACHINE ? "\\HKLM\\" : "\\HKCU\\") + path;
    return seams.redirectRoot;
}

}  // namespace

InstallSeams DefaultInstallSeams()
{
    // Folders and redirectRoot keep their empty and null defaults, which select the real places.
    InstallSeams seams;
    seams.messageBox = ShowBox;
    seams.messageDialog = ShowDialog;
    seams.registerComServer = RegisterComServer;
    seams.closeRunningPrograms = CloseProgramsForReal;
    seams.runProgram = RunProgram;
    seams.startSystemService = StartService;
    return seams;
}

InstallSeams& CurrentInstallSeams()
{
    return Seams();
}

LONG CreateInstallKey(HKEY root, const char* path, REGSAM access, UniqueRegKey& key)
{
    std::string placed;
    HKEY base = PlaceKey(root, path, placed);
    // Missing parent keys are created too, so a redirected path needs no preparation.
    return ::RegCreateKeyExA(base, placed.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                             nullptr, key.Put(), nullptr);
}

LONG DeleteInstallKeyTree(HKEY root, const char* path)
{
    std::string placed;
    HKEY base = PlaceKey(root, path, placed);
    LONG rc = ::RegDeleteTreeA(base, placed.c_str());
    if (rc == ERROR_SUCCESS)
        rc = ::RegDeleteKeyA(base, placed.c_str());
    // Not found from either call means success, so it does not matter if the tree deletion already
    // removed the key itself.
    return rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : rc;
}

std::string InstallSourceFolder()
{
    const std::string& replacement = Seams().sourceFolder;
    if (!replacement.empty())
        return WithBackslash(replacement);
    return RunningProgramFolder();
}

std::string InstallProgramsFolder()
{
    return ShellFolder(Seams().programsFolder, CSIDL_PROGRAMS);
}

std::string InstallDesktopFolder()
{
    return ShellFolder(Seams().desktopFolder, CSIDL_DESKTOP);
}

std::string InstallCommonFilesFolder()
{
    // Returned as given, since callers append "\\NorvaneSoft Shared\\" with its own leading
    // backslash.
    if (!Seams().commonFilesFolder.empty())
        return Seams().commonFilesFolder;
    return SystemFolderSetting("CommonFilesDir", 2047, "C:\\Program Files\\Common Files");
}
