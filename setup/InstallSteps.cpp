#include "InstallSteps.h"

#include "ComRegistration.h"
#include "FileVersion.h"
#include "InstallRes.h"
#include "InstallSeams.h"
#include "MessageDialog.h"
#include "Privileges.h"
#include "ProcessStart.h"
#include "RestartReplace.h"
#include "ServiceControl.h"
#include "SetupPaths.h"
#include "ShellUtils.h"
#include "RegistryReader.h"
#include "TextUtils.h"
#include "ZubMessages.h"

#include <objbase.h>
#include <shlobj.h>

#include <cstring>
#include <vector>

namespace {

const char kSettingsKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4";
const char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kRunOnceKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
const char kRunServicesKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices";
const char kUninstallKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zub Scheduler";
const char kProductKey[] = "SOFTWARE\\NorvaneSoft\\Tarrow@Utilities\\Shell\\Zub Scheduler";
const char kRunValue[] = "ZubScheduler";
const char kContextMenuModule[] = "zubshext.dll";
const char kSharedModule[] = "pagext.dll";
const char kProfilesFile[] = "zub.pro";
// The Uninstall key's value that says the installation made the folder's
// "desktop.ini" (the uninstaller removes it only then).
const char kDesktopIniValue[] = "DesktopIni";
// A new file waits under its name with this suffix until every file is in
// place (or, for a module in use, until the next restart).
const char kStagedSuffix[] = ".0";

// The program files in copy order; the service program is last and only for
// the NT family.
const char* const kInstallFiles[] = {
    "zub.exe",  "zub.chm", "unsetup.exe",  "whatsnew.txt", "tasker.exe",  "kill.exe",
    "zub.pro",  "zub.wav", "zubshext.dll", "tips.txt",     "taskernt.exe",
};
constexpr int kCommonFileCount = 10;

struct Shortcut {
    const char* link;
    const char* description;
    const char* target;
};
const Shortcut kShortcuts[] = {
    {"Zub Scheduler.lnk", "Zub Scheduler", "zub.exe"},
    {"Zub Scheduler Help.lnk", "HTML Help File", "zub.chm"},
    {"Uninstall.lnk", "Uninstall", "unsetup.exe"},
    {"WhatsNew.lnk", "WhatsNew", "whatsnew.txt"},
};

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// A string of the running program's string table (the installation's own
// strings come with this library, InstallStrings.rc).
std::string LoadText(UINT id)
{
    char text[1024] = "";
    int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof(text));
    return std::string(text, length > 0 ? (size_t)length : 0);
}

void SimpleBeep()
{
    ::MessageBeep(0xFFFFFFFF);
}

LONG SetText(HKEY key, const char* name, const std::string& text)
{
    return ::RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)text.c_str(),
                            (DWORD)text.size() + 1);
}

LONG SetDword(HKEY key, const char* name, DWORD value)
{
    return ::RegSetValueExA(key, name, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
}

LONG SetFlag(HKEY key, const char* name, DWORD value)
{
    return ::RegSetValueExA(key, name, 0, REG_BINARY, (const BYTE*)&value, sizeof(value));
}

bool FileExists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ClearAttributes(const std::string& path)
{
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

void MakeFolderPath(const std::string& folder)
{
    std::vector<char> path(folder.begin(), folder.end());
    path.push_back('\0');
    (void)CreateDirectoryPath(path.data());
}

// The user's Scheduler values: active, started at logon, no warning; the
// schedule path is deleted, so the user executive's next start is its first
// (it then starts the Terminal, which proposes a schedule).
void WriteUserSettings()
{
    UniqueRegKey key;
    if (CreateInstallKey(HKEY_CURRENT_USER, kSchedulerKeyPath, KEY_SET_VALUE, key) != ERROR_SUCCESS)
        return;
    SetDword(key.Get(), "Active", 1);
    SetDword(key.Get(), "AutoStart", 1);
    SetDword(key.Get(), "Warn", 0);
    ::RegDeleteValueA(key.Get(), "DAT");
}

void WriteRunValue(const std::string& target)
{
    UniqueRegKey key;
    if (CreateInstallKey(HKEY_CURRENT_USER, kRunKey, KEY_SET_VALUE, key) == ERROR_SUCCESS)
        SetText(key.Get(), kRunValue, Quoted(target + "tasker.exe"));
}

// The text of the "desktop.ini" an installation writes into its folder.
std::string DesktopIniText(const std::string& target)
{
    return "[.ShellClassInfo]\r\nIconFile=" + target + "zub.exe\r\nIconIndex=11";
}

// Whether the folder's "desktop.ini" holds exactly what an installation
// writes (one the user changed or wrote is the user's).
bool DesktopIniIsOurs(const std::string& target)
{
    UniqueFile file(::CreateFileA((target + "desktop.ini").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    const std::string expected = DesktopIniText(target);
    std::string text(expected.size() + 1, '\0');
    DWORD read = 0;
    if (!::ReadFile(file.Get(), text.data(), (DWORD)text.size(), &read, nullptr))
        return false;
    text.resize(read);
    return text == expected;
}

// The uninstaller's entry. The mark of a "desktop.ini" made by an
// installation stays only while the product stays in the same folder and
// the file is still the one it wrote.
void WriteUninstallKey(const std::string& target, bool desktopIniWritten)
{
    UniqueRegKey key;
    if (CreateInstallKey(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_QUERY_VALUE | KEY_SET_VALUE,
                         key) != ERROR_SUCCESS)
        return;
    RegistryReader reader(key.Get());
    std::string previous;
    reader.Text({.name = "UninstallString", .size = 4096}, previous);
    const bool marked =
        reader.Dword({.name = kDesktopIniValue, .defaultValue = 0, .flag = true}) != 0;
    SetText(key.Get(), "UninstallString", Quoted(target + "unsetup.exe"));
    SetText(key.Get(), "DisplayName", "Zub Scheduler");
    if (desktopIniWritten ||
        (marked && IsSameFolder(FolderOfUninstallString(previous), target) &&
         DesktopIniIsOurs(target)))
        SetDword(key.Get(), kDesktopIniValue, 1);
    else
        ::RegDeleteValueA(key.Get(), kDesktopIniValue);
}

// The entry the utilities line's property page reads: the Terminal with
// "/ADD" for files and folders, not for drives.
void WriteProductEntry(const std::string& target)
{
    UniqueRegKey key;
    if (CreateInstallKey(HKEY_LOCAL_MACHINE, kProductKey, KEY_SET_VALUE, key) != ERROR_SUCCESS)
        return;
    SetText(key.Get(), "command", Quoted(target + "Zub.exe") + " /ADD %1");
    SetText(key.Get(), "icon", target + "Zub.exe, -12");
    SetText(key.Get(), "description", LoadText(IDS_INSTALL_PRODUCT_DESCRIPTION));
    SetText(key.Get(), "extension", "*");
    SetFlag(key.Get(), "for_files", 1);
    SetFlag(key.Get(), "for_folders", 1);
    SetFlag(key.Get(), "for_drives", 0);
}

void DeleteRunOnceValue()
{
    UniqueRegKey key;
    if (CreateInstallKey(HKEY_CURRENT_USER, kRunOnceKey, KEY_SET_VALUE, key) == ERROR_SUCCESS)
        ::RegDeleteValueA(key.Get(), "KillZubF");
}

// The Terminal's saved bar layout: an older layout would not fit this
// version's bars.
void DeleteSavedBarState()
{
    UniqueRegKey key;
    if (CreateInstallKey(HKEY_CURRENT_USER, kSettingsKey, KEY_SET_VALUE, key) != ERROR_SUCCESS)
        return;
    ::RegDeleteValueA(key.Get(), "ToolBar");
    key.Reset();
    for (int bar = 0; bar <= 10; ++bar) {
        std::string name = std::string(kSettingsKey) + "\\ToolBar-" +
                           (bar < 10 ? "Bar" + std::to_string(bar) : std::string("Summary"));
        (void)DeleteInstallKeyTree(HKEY_CURRENT_USER, name.c_str());
    }
}

void CreateShortcuts(const InstallParams& params, const std::string& target)
{
    HRESULT com = ::CoInitialize(nullptr);
    std::string programs = InstallProgramsFolder();
    std::string startMenu = programs.empty() ? std::string()
                                             : programs + "Tarrow@Utilities\\Zub Scheduler\\";
    if (params.startMenuIcons && !startMenu.empty())
        MakeFolderPath(startMenu);
    if (SUCCEEDED(com) && !startMenu.empty()) {
        if (params.startMenuIcons) {
            for (const Shortcut& s : kShortcuts)
                (void)CreateShellLink((target + s.target).c_str(), (startMenu + s.link).c_str(),
                                      s.description);
        }
        if (params.desktopIcon) {
            std::string desktop = InstallDesktopFolder();
            if (!desktop.empty())
                (void)CreateShellLink((target + "Zub.exe").c_str(),
                                      (desktop + "Zub Scheduler.lnk").c_str(), "Zub Scheduler");
        }
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
}

// The old context-menu extension is unregistered and renamed to ".bak" so
// that the new one can take its name even while Explorer holds the old one
// loaded; the backup stays until the new files are in place. True when the
// module is out of the way (renamed, or there was none).
bool MoveContextMenuExtensionAside(const std::string& target, bool* hadModule)
{
    const InstallSeams& seams = CurrentInstallSeams();
    std::string module = target + kContextMenuModule;
    std::string backup = module + ".bak";
    *hadModule = FileExists(module);
    (void)seams.registerComServer(module.c_str(), 0);
    ClearAttributes(module);
    ClearAttributes(backup);
    ::DeleteFileA(backup.c_str());
    bool moved = ::MoveFileA(module.c_str(), backup.c_str()) != FALSE;
    if (!moved)
        moved = ::GetLastError() == ERROR_FILE_NOT_FOUND;
    return moved;
}

// The backup of the old context-menu extension goes once the new one is in
// place (at the next restart while it is loaded).
void DropContextMenuBackup(const std::string& target)
{
    std::string backup = target + kContextMenuModule + ".bak";
    if (!::DeleteFileA(backup.c_str()) && FileExists(backup))
        (void)MoveFileAtRestart(backup.c_str(), nullptr);
}

// The old context-menu extension back under its name and registered again.
void PutBackContextMenuExtension(const std::string& target)
{
    std::string module = target + kContextMenuModule;
    std::string backup = module + ".bak";
    if (!FileExists(module) && FileExists(backup))
        ::MoveFileA(backup.c_str(), module.c_str());
    if (FileExists(module))
        (void)CurrentInstallSeams().registerComServer(module.c_str(), 1);
}

// The user's profiles are kept: the shipped file goes only where none is.
bool KeepsInstalledFile(const char* name, const std::string& target)
{
    return std::strcmp(name, kProfilesFile) == 0 && FileExists(target + name);
}

// The first file that cannot be installed: its source cannot be read, or
// its installed copy cannot be replaced (a running program, a file another
// program holds, a folder of that name). Null when every one can. The
// context-menu extension is left out: one in use is replaced at restart, and
// a missing one does not stop the installation.
const char* FirstFileNotReplaceable(const InstallParams& params, const std::string& source,
                                    const std::string& target)
{
    for (int i = 0; i < InstallFileCount(params.osFamily); ++i) {
        const char* name = InstallFileName(i);
        if (std::strcmp(name, kContextMenuModule) == 0 || KeepsInstalledFile(name, target))
            continue;
        UniqueFile from(::CreateFileA((source + name).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!from)
            return name;
        std::string to = target + name;
        DWORD attributes = ::GetFileAttributesA(to.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            continue;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return name;
        ClearAttributes(to);
        UniqueFile installed(::CreateFileA(to.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!installed)
            return name;
    }
    return nullptr;
}

void ReportCopyFailure(HWND owner, const char* name)
{
    SimpleBeep();
    std::string text = FormatText(LoadText(IDS_INSTALL_COPY_FAILED).c_str(), name);
    CurrentInstallSeams().messageBox(owner, text.c_str(), LoadText(IDS_INSTALL_ERROR).c_str(),
                                     MB_ICONERROR);
}

// Copies every program file beside its place under a staged name. Null when
// all are there (a missing context-menu extension is skipped), else the name
// of the file that could not be copied; the staged copies of a failed round
// are deleted again.
const char* StageProgramFiles(const InstallParams& params, const std::string& source,
                              const std::string& target, std::vector<std::string>& staged)
{
    for (int i = 0; i < InstallFileCount(params.osFamily); ++i) {
        const char* name = InstallFileName(i);
        if (KeepsInstalledFile(name, target))
            continue;
        std::string pending = target + name + kStagedSuffix;
        ClearAttributes(pending);
        if (::CopyFileA((source + name).c_str(), pending.c_str(), FALSE)) {
            staged.push_back(name);
            continue;
        }
        if (std::strcmp(name, kContextMenuModule) == 0)
            continue;
        for (const std::string& done : staged)
            ::DeleteFileA((target + done + kStagedSuffix).c_str());
        staged.clear();
        return name;
    }
    return nullptr;
}

// Puts the staged files under their names. A context-menu extension that
// could not be moved aside (in use) is replaced at the next restart. Null
// when done, else the name of the file that could not be put in place.
const char* PlaceStagedFiles(const std::string& target, const std::vector<std::string>& staged,
                             bool extensionMovedAside)
{
    for (const std::string& name : staged) {
        std::string to = target + name;
        std::string pending = to + kStagedSuffix;
        bool isExtension = name == kContextMenuModule;
        if (isExtension && !extensionMovedAside) {
            (void)MoveFileAtRestart(pending.c_str(), to.c_str());
            continue;
        }
        ClearAttributes(to);
        if (::MoveFileExA(pending.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
            continue;
        if (isExtension) {
            (void)MoveFileAtRestart(pending.c_str(), to.c_str());
            continue;
        }
        for (const std::string& rest : staged)
            ::DeleteFileA((target + rest + kStagedSuffix).c_str());
        return name.c_str();
    }
    return nullptr;
}

// What an installation closes and what it finds before it copies, so that
// one that cannot finish leaves things as they were.
struct InstallationState {
    bool executiveRan = false;
    bool serviceRan = false;
    bool firstInstallation = false;  // no program file of the product was in the folder
    std::string createdFolder;       // the outermost folder the installation created
    bool desktopIniWritten = false;
};

InstallationState FindInstallationState(const std::string& target)
{
    InstallationState state;
    state.executiveRan = ::FindWindowA(kZubWindowClass, kZubWindowTitle) != nullptr;
    if (IsWindowsNT()) {
        ServiceConfigBlock config;
        DWORD serviceState = 0;
        state.serviceRan = QueryServiceState(kSystemServiceName, config, serviceState) == 0 &&
                           serviceState != SERVICE_STOPPED;
    }
    state.firstInstallation = true;
    for (int i = 0; i < InstallFileCount(kOsFamilyWindowsNT); ++i)
        if (FileExists(target + InstallFileName(i)))
            state.firstInstallation = false;
    // The outermost folder of the target's path that is not there yet.
    std::string folder = target;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    while (!folder.empty() && !FileExists(folder)) {
        state.createdFolder = folder;
        size_t cut = folder.find_last_of("\\/");
        if (cut == std::string::npos || cut < 3)
            break;
        folder.resize(cut);
    }
    return state;
}

// An installation that cannot finish: what it put in place on a first
// installation goes again (so nothing is left without an uninstaller), the
// old context-menu extension comes back, and what it stopped runs again.
void UndoInstallation(const InstallationState& state, const std::string& target,
                      const std::vector<std::string>& placed, bool extensionMovedAside)
{
    const InstallSeams& seams = CurrentInstallSeams();
    if (state.firstInstallation) {
        for (const std::string& name : placed) {
            ClearAttributes(target + name);
            ::DeleteFileA((target + name).c_str());
        }
    }
    if (extensionMovedAside)
        PutBackContextMenuExtension(target);
    if (state.desktopIniWritten) {
        ClearAttributes(target + "desktop.ini");
        ::DeleteFileA((target + "desktop.ini").c_str());
    }
    if (!state.createdFolder.empty()) {
        // The created folders from the innermost out, each only when empty.
        std::string folder = target;
        while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
            folder.pop_back();
        while (folder.size() >= state.createdFolder.size() && ::RemoveDirectoryA(folder.c_str())) {
            size_t cut = folder.find_last_of("\\/");
            if (cut == std::string::npos)
                break;
            folder.resize(cut);
        }
    }
    if (state.executiveRan)
        (void)seams.runProgram(Quoted(target + "tasker.exe").c_str(), SW_SHOWNORMAL);
    if (state.serviceRan)
        (void)seams.startSystemService();
}

// The paths whose pending restart deletions and moves an installation
// withdraws: every file it installs, "desktop.ini", and the folder itself.
std::vector<std::string> InstalledPaths(const std::string& target)
{
    std::vector<std::string> paths;
    for (int i = 0; i < InstallFileCount(kOsFamilyWindowsNT); ++i)
        paths.push_back(target + InstallFileName(i));
    paths.push_back(target + "desktop.ini");
    std::string folder = target;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    paths.push_back(folder);
    return paths;
}

// The message dialog of a System Scheduler step that failed. True when the
// user chose Continue.
bool ContinueAfterSystemFailure(HWND owner)
{
    SimpleBeep();
    int answer = CurrentInstallSeams().messageDialog(owner,
                                                     LoadText(IDS_INSTALL_SYSTEM_REGISTRY).c_str(),
                                                     LoadText(IDS_INSTALL_ERROR).c_str(),
                                                     MB_ICONEXCLAMATION | MBX_CONTINUEABORT);
    return answer != -1 && (answer & MBX_BUTTON_MASK) == IDMBX_CONTINUE;
}

// A shared extension that could not be copied is shown; the installed one
// stays and the installation goes on.
void ReportSharedCopyFailure(HWND owner, const std::string& module)
{
    SimpleBeep();
    std::string text = FormatText(LoadText(IDS_INSTALL_SHARED_NOT_COPIED).c_str(), module.c_str());
    CurrentInstallSeams().messageBox(owner, text.c_str(), LoadText(IDS_INSTALL_ERROR).c_str(),
                                     MB_ICONERROR);
}

// A registration that regsvr32 refused is shown; the installation goes on.
void ReportRegistrationFailure(HWND owner, const std::string& module, DWORD code)
{
    SimpleBeep();
    std::string text = FormatText(LoadText(IDS_INSTALL_REGISTRATION_FAILED).c_str(),
                                  module.c_str(), (unsigned long)code);
    CurrentInstallSeams().messageBox(owner, text.c_str(), LoadText(IDS_INSTALL_ERROR).c_str(),
                                     MB_ICONERROR);
}

}  // namespace

int InstallFileCount(BYTE osFamily)
{
    return osFamily == kOsFamilyWindowsNT ? kCommonFileCount + 1 : kCommonFileCount;
}

const char* InstallFileName(int index)
{
    constexpr int count = (int)(sizeof(kInstallFiles) / sizeof(kInstallFiles[0]));
    return index >= 0 && index < count ? kInstallFiles[index] : nullptr;
}

// The steps, in order: the version question, closing the running programs,
// the folder with its desktop.ini, pending restart deletions of the files
// withdrawn, the check that every file can be installed, the files copied
// beside their places, the old context-menu extension moved aside and the
// files put in place, the user's settings, the Run value, the Uninstall
// key, the product entry, the RunOnce value and the saved bar layout
// deleted, the shortcuts, the System Scheduler (settings, then the service
// on NT or the RunServices value on 9x), the context-menu extension,
// "setup.exe" removed from the target, and the shared property-page
// extension. Until the files are in place a failure changes nothing for
// good: see UndoInstallation.
int InstallProduct(const InstallParams& params)
{
    const InstallSeams& seams = CurrentInstallSeams();
    const std::string source = InstallSourceFolder();
    const std::string target = WithBackslash(params.targetFolder);

    if (IsSameOrNewerVersion((target + "zub.exe").c_str(), (source + "zub.exe").c_str()) == 0) {
        int answer = seams.messageBox(params.owner, LoadText(IDS_INSTALL_NEWER_PRODUCT).c_str(),
                                      LoadText(IDS_INSTALL_WARNING).c_str(),
                                      MB_ICONEXCLAMATION | MB_YESNO);
        if (answer != IDYES)
            return kInstallStopped;
    }

    InstallationState state = FindInstallationState(target);
    seams.closeRunningPrograms();

    MakeFolderPath(target);
    state.desktopIniWritten = WriteFolderDesktopIni(target.c_str());
    (void)WithdrawRestartOperations(InstalledPaths(target));

    std::vector<std::string> staged;
    const char* failed = FirstFileNotReplaceable(params, source, target);
    if (!failed)
        failed = StageProgramFiles(params, source, target, staged);
    if (failed) {
        ReportCopyFailure(params.owner, failed);
        UndoInstallation(state, target, {}, false);
        return kInstallStopped;
    }
    bool hadExtension = false;
    bool movedAside = MoveContextMenuExtensionAside(target, &hadExtension);
    failed = PlaceStagedFiles(target, staged, movedAside);
    if (failed) {
        ReportCopyFailure(params.owner, failed);
        UndoInstallation(state, target, staged, movedAside && hadExtension);
        return kInstallStopped;
    }
    DropContextMenuBackup(target);

    WriteUserSettings();
    WriteRunValue(target);
    WriteUninstallKey(target, state.desktopIniWritten);
    WriteProductEntry(target);
    DeleteRunOnceValue();
    DeleteSavedBarState();
    CreateShortcuts(params, target);

    if (params.systemScheduler) {
        if (InitSystemSchedulerSettings(target.c_str()) != 0 &&
            !ContinueAfterSystemFailure(params.owner))
            return kInstallSettingsAborted;
        int rc = params.osFamily == kOsFamilyWindows9x ? SetRunServicesEntry(target.c_str(), 1)
                                                        : RegisterSystemService(target.c_str());
        if (rc != 0 && !ContinueAfterSystemFailure(params.owner))
            return kInstallServiceAborted;
    }

    if (params.contextMenuItem) {
        std::string module = target + kContextMenuModule;
        DWORD rc = seams.registerComServer(module.c_str(), 1);
        if (rc != 0)
            ReportRegistrationFailure(params.owner, module, rc);
    }

    ::DeleteFileA((target + "setup.exe").c_str());

    if (params.sharedShellExtension) {
        DWORD registration = 0;
        const std::string shared =
            InstallCommonFilesFolder() + "\\NorvaneSoft Shared\\" + kSharedModule;
        int rc = InstallSharedShellExtension(source.c_str(), params.owner, &registration);
        if (rc == kSharedExtensionNotRegistered)
            ReportRegistrationFailure(params.owner, shared, registration);
        else if (rc == kSharedExtensionNotCopied)
            ReportSharedCopyFailure(params.owner, shared);
    }
    return kInstallDone;
}

int StartInstalledPrograms(const InstallParams& params)
{
    const InstallSeams& seams = CurrentInstallSeams();
    std::string line = Quoted(WithBackslash(params.targetFolder) + "tasker.exe");
    SimpleBeep();
    ::SetCurrentDirectoryA("\\");
    (void)seams.runProgram(line.c_str(), SW_SHOWNORMAL);
    if (params.systemScheduler) {
        if (params.osFamily == kOsFamilyWindowsNT)
            (void)seams.startSystemService();
        else
            (void)seams.runProgram((line + " /s").c_str(), SW_SHOWNORMAL);
    }
    return 0;
}

void CloseRunningPrograms()
{
    auto closeAll = [](const char* className, const char* title) {
        for (int i = 0; i < 100; ++i) {
            HWND window = ::FindWindowA(className, title);
            if (!window)
                break;
            ::PostMessageA(window, WM_CLOSE, 0, 0);
        }
    };
    closeAll(kZubWindowClass, kZubWindowTitle);
    for (int n = 1; n <= 7; ++n)
        closeAll(nullptr, ("Zub Scheduler " + std::to_string(n)).c_str());
    if (IsWindowsNT())
        (void)StopSystemService();
    ::Sleep(2000);
}

bool WriteFolderDesktopIni(const char* targetFolder)
{
    std::string target = WithBackslash(targetFolder);
    UniqueFile file(::CreateFileA((target + "desktop.ini").c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, nullptr));
    if (!file)
        return false;
    std::string text = DesktopIniText(target);
    DWORD written = 0;
    ::WriteFile(file.Get(), text.data(), (DWORD)text.size(), &written, nullptr);
    return true;
}

int InitSystemSchedulerSettings(const char* targetFolder)
{
    UniqueRegKey key;
    if (CreateInstallKey(HKEY_LOCAL_MACHINE, kSchedulerKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE,
                         key) != ERROR_SUCCESS)
        return 1;
    char stored[261] = "";
    DWORD type = 0;
    DWORD size = 260;
    if (::RegQueryValueExA(key.Get(), "DAT", nullptr, &type, (BYTE*)stored, &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ && size > 0 && stored[0] != '\0')
        return 0;
    if (SetText(key.Get(), "DAT", WithBackslash(targetFolder) + "System.zsf") != ERROR_SUCCESS)
        return 2;
    SetDword(key.Get(), "Active", 1);
    SetDword(key.Get(), "AutoStart", 1);
    SetDword(key.Get(), "Warn", 0);
    return 0;
}

int SetRunServicesEntry(const char* targetFolder, int flag)
{
    UniqueRegKey key;
    if (CreateInstallKey(HKEY_LOCAL_MACHINE, kRunServicesKey, KEY_SET_VALUE, key) != ERROR_SUCCESS)
        return 1;
    if (flag) {
        if (SetText(key.Get(), kRunValue, Quoted(WithBackslash(targetFolder) + "tasker.exe") +
                                              " /s") != ERROR_SUCCESS)
            return 2;
    } else {
        ::RegDeleteValueA(key.Get(), kRunValue);
    }
    return 0;
}

int RegisterSystemService(const char* targetFolder, std::string* detail)
{
    std::string program = Quoted(WithBackslash(targetFolder) + "taskernt.exe");
    DWORD removed = 0;
    int removeStart = RunProgramAndWait((program + " /u").c_str(), SW_MINIMIZE, &removed);
    ::SleepEx(1000, TRUE);
    DWORD registered = 0;
    int registerStart = RunProgramAndWait((program + " /r").c_str(), SW_MINIMIZE, &registered);
    if (detail) {
        auto code = [](int start, DWORD exitCode) {
            return start != 0 ? "not started (" + std::to_string(exitCode) + ")"
                              : "exit code " + std::to_string(exitCode);
        };
        *detail = "/u " + code(removeStart, removed) + ", /r " + code(registerStart, registered);
    }
    if (registerStart != 0)
        return kServiceProgramNotStarted;
    if (registered == kProgramStillRunning)
        return kServiceProgramStillRunning;
    return registered == 1 ? kServiceRegistered : kServiceNotRegistered;
}

int InstallSharedShellExtension(const char* sourceFolder, HWND owner, DWORD* registration)
{
    const InstallSeams& seams = CurrentInstallSeams();
    std::string shared = InstallCommonFilesFolder() + "\\NorvaneSoft Shared\\";
    MakeFolderPath(shared);
    std::string installed = shared + kSharedModule;
    std::string incoming = WithBackslash(sourceFolder) + kSharedModule;
    std::string backup = installed + ".bak";
    ClearAttributes(installed);
    ClearAttributes(backup);

    if (IsSameOrNewerVersion(installed.c_str(), incoming.c_str()) == 0) {
        int answer = seams.messageBox(owner, LoadText(IDS_INSTALL_NEWER_SHELL_EXTENSION).c_str(),
                                      LoadText(IDS_INSTALL_WARNING).c_str(),
                                      MB_ICONWARNING | MB_YESNO);
        if (answer != IDYES)
            return kSharedExtensionDeclined;
    }

    // The new module is copied beside the old one first: a copy that fails
    // leaves the installed module as it was.
    std::string staged = installed + kStagedSuffix;
    ClearAttributes(staged);
    if (!::CopyFileA(incoming.c_str(), staged.c_str(), FALSE))
        return kSharedExtensionNotCopied;
    (void)WithdrawRestartOperations({installed, staged});
    if (!::MoveFileExA(staged.c_str(), installed.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        // A module that Explorer holds cannot be replaced but can be
        // renamed; failing that, the new one takes its place at restart.
        if (::MoveFileExA(installed.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            if (::MoveFileA(staged.c_str(), installed.c_str())) {
                if (!::DeleteFileA(backup.c_str()))
                    (void)MoveFileAtRestart(backup.c_str(), nullptr);
            } else {
                ::MoveFileA(backup.c_str(), installed.c_str());
                (void)MoveFileAtRestart(staged.c_str(), installed.c_str());
            }
        } else {
            (void)MoveFileAtRestart(staged.c_str(), installed.c_str());
        }
    }

    DWORD rc = seams.registerComServer(installed.c_str(), 1);
    if (registration)
        *registration = rc;
    return rc == 0 ? kSharedExtensionDone : kSharedExtensionNotRegistered;
}
