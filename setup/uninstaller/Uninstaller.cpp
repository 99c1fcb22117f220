#include "Uninstaller.h"

#include "ComRegistration.h"
#include "Privileges.h"
#include "ProcessStart.h"
#include "RestartReplace.h"
#include "ServiceControl.h"
#include "SetupPaths.h"
#include "ShellUtils.h"
#include "TextUtils.h"
#include "UninstallRes.h"
#include "UniqueHandle.h"
#include "ZubShExtRegistration.h"
#include "RegistryKey.h"
#include "RegistryReader.h"
#include "ZubMessages.h"

#include <shellapi.h>
#include <shlobj.h>

namespace {

const char* const kUninstallFiles[] = {
    "zub.exe",  "zub.hlp", "zub.chm",  "unsetup.exe",  "whatsnew.txt", "tasker.exe",
    "zub.cnt",  "kill.exe", "zub.pro", "zub.wav",      "zubshext.dll", "tips.txt",
    "taskernt.exe",
};

const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zub Scheduler";

const char kTerminalTitle[] = "Zub Scheduler 8";

// A key and what is deleted in it: a value, or subkeys.
struct Deletion {
    HKEY root;
    const char* key;
    const char* value;     // a value name, or null
    const char* subkey;    // a subkey, or null
};

const Deletion kDeletions[] = {
    {HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "ZubScheduler", nullptr},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices",
     "ZubScheduler", nullptr},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "Scheduler"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "Terminal"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar0"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar1"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar2"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar3"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar4"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar5"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar6"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar7"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar8"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Bar9"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "ToolBar-Summary"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\NorvaneSoft\\Tarrow@Utilities\\Shell", nullptr, "Zub Scheduler"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Dovrin", nullptr, "Zub Scheduler 4"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Dovrin\\Zub Scheduler 4", nullptr, "Scheduler"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Dovrin", nullptr, "Zub Scheduler 4"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", nullptr,
     "Zub Scheduler"},
};

std::string LoadText(UINT id)
{
    char text[1024] = "";
    int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof(text));
    return std::string(text, length > 0 ? (size_t)length : 0);
}


void PostCloseWhileFound(const char* className, const char* title)
{
    for (int i = 0; i < 100; ++i) {
        HWND window = ::FindWindowA(className, title);
        if (!window)
            break;
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

bool ServiceExists()
{
    ServiceConfigBlock config;
    DWORD state = 0;
    return QueryServiceState(kSystemServiceName, config, state) == ERROR_SUCCESS;
}

void DeleteFileNowOrAtRestart(const std::string& path)
{
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!::DeleteFileA(path.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        (void)MoveFileAtRestart(path.c_str(), nullptr);
}

// Every file of the Start-menu folder, then the folder when it is empty.
void DeleteStartMenuFolder()
{
    char programs[MAX_PATH + 1] = "";
    if (FAILED(GetSpecialFolderPath(programs, sizeof(programs), CSIDL_PROGRAMS)) || !programs[0])
        return;
    std::string folder = WithBackslash(programs) + "Tarrow@Utilities\\Zub Scheduler";
    std::string pattern = folder + "\\*.*";
    pattern.push_back('\0');  // the list ends with two zeros
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = pattern.c_str();
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_FILESONLY | FOF_NOERRORUI;
    (void)::SHFileOperationA(&operation);
    ::RemoveDirectoryA(folder.c_str());
}

void DeleteDesktopLink()
{
    char desktop[MAX_PATH + 1] = "";
    if (FAILED(GetSpecialFolderPath(desktop, sizeof(desktop), CSIDL_DESKTOP)) || !desktop[0])
        return;
    ::DeleteFileA((WithBackslash(desktop) + "Zub Terminal.lnk").c_str());
}

void ReportFailure(const std::string& text)
{
    ::MessageBeep(MB_ICONHAND);
    ::MessageBoxA(nullptr, text.c_str(), LoadText(IDS_UNSETUP_CAPTION).c_str(),
                  MB_ICONERROR | MB_OK);
}

// The installation's record: the folder its "UninstallString" names
// (empty when no installation is registered) and whether the installer made
// the folder's "desktop.ini".
struct InstalledProduct {
    std::string folder;
    bool madeDesktopIni = false;
};

InstalledProduct ReadInstalledProduct()
{
    InstalledProduct product;
    RegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return product;
    RegistryReader reader(key.Get());
    std::string line;
    if (reader.Text({.name = "UninstallString", .size = 4096}, line))
        product.folder = FolderOfUninstallString(line);
    product.madeDesktopIni = reader.Dword({.name = "DesktopIni", .defaultValue = 0, .flag = true}) != 0;
    return product;
}

// The service box names the cause; it speaks of privileges only to a user
// without them.
std::string ServiceFailureText(const std::string& detail)
{
    UINT id = IsUserAdmin() ? IDS_UNSETUP_SERVICE_NOT_REMOVED : IDS_UNSETUP_SERVICE_FAILED;
    return FormatText(LoadText(id).c_str(), detail.c_str());
}

}  // namespace

int UninstallFileCount()
{
    return (int)(sizeof(kUninstallFiles) / sizeof(kUninstallFiles[0]));
}

const char* UninstallFileName(int index)
{
    return index >= 0 && index < UninstallFileCount() ? kUninstallFiles[index] : nullptr;
}

int CloseProgramsAndRemoveService(const char* programFolder, DWORD* removalExit)
{
    PostCloseWhileFound(kZubWindowClass, kZubWindowTitle);
    PostCloseWhileFound(nullptr, kTerminalTitle);
    if (removalExit)
        *removalExit = 1;
    if (!IsWindowsNT())
        return 0;
    std::string line = "\"" + WithBackslash(programFolder ? programFolder : "") + "taskernt.exe\" /u";
    int started = RunProgramAndWait(line.c_str(), SW_HIDE, removalExit);
    ::Sleep(2000);
    return started;
}

// Each key is opened (created when absent) for writing; the deletion is made
// only when it could be opened. A key is deleted only without subkeys, so
// the table names subkeys before their parents.
void DeleteProductRegistry()
{
    for (const Deletion& d : kDeletions) {
        UniqueRegKey key;
        if (::RegCreateKeyExA(d.root, d.key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, key.Put(), nullptr) != ERROR_SUCCESS)
            continue;
        if (d.value)
            ::RegDeleteValueA(key.Get(), d.value);
        else
            ::RegDeleteKeyA(key.Get(), d.subkey);
    }
}

// The uninstaller removes only the installation it belongs to: run from
// any other folder, or with no installation registered, it says so and
// changes nothing. Then the question, then the removal. The service removal
// and the extension's unregistration are checked: when either failed, the
// user is told once the rest is done.
int UninstallerMain()
{
    const std::string folder = RunningProgramFolder();
    const InstalledProduct product = ReadInstalledProduct();
    if (product.folder.empty() || !IsSameFolder(product.folder, folder)) {
        ::MessageBeep(MB_ICONHAND);
        std::string text =
            product.folder.empty()
                ? FormatText(LoadText(IDS_UNSETUP_NOT_INSTALLED).c_str(), folder.c_str())
                : FormatText(LoadText(IDS_UNSETUP_OTHER_FOLDER).c_str(), folder.c_str(),
                             product.folder.c_str());
        ::MessageBoxA(nullptr, text.c_str(), LoadText(IDS_UNSETUP_CAPTION).c_str(),
                      MB_ICONERROR | MB_OK);
        return kUninstallRefused;
    }
    ::MessageBeep(0xFFFFFFFF);
    if (::MessageBoxA(nullptr, LoadText(IDS_UNSETUP_QUESTION).c_str(),
                      LoadText(IDS_UNSETUP_CAPTION).c_str(),
                      MB_ICONQUESTION | MB_YESNO) != IDYES)
        return 1;

    const bool serviceBefore = IsWindowsNT() && ServiceExists();
    DWORD removal = 1;
    int started = CloseProgramsAndRemoveService(folder.c_str(), &removal);
    std::string serviceFailure;
    if (serviceBefore && ServiceExists())
        serviceFailure = started != 0 ? "taskernt.exe could not be started (" +
                                            std::to_string(removal) + ")"
                                      : "taskernt.exe /u ended with code " + std::to_string(removal);

    // A module that is gone (or that regsvr32 cannot unload) leaves its
    // registration to be removed here.
    const std::string extension = folder + "zubshext.dll";
    const bool extensionThere = ::GetFileAttributesA(extension.c_str()) != INVALID_FILE_ATTRIBUTES;
    DWORD unregistered = extensionThere ? RegisterComServer(extension.c_str(), 0) : 0;
    if (!extensionThere || unregistered != 0) {
        if (SUCCEEDED(UnregisterContextMenuExtension()))
            unregistered = 0;
    }

    for (int i = 0; i < UninstallFileCount(); ++i)
        DeleteFileNowOrAtRestart(folder + UninstallFileName(i));
    // The folder's "desktop.ini" goes only when the installer made it: one
    // that was there before is the user's.
    if (product.madeDesktopIni)
        DeleteFileNowOrAtRestart(folder + "desktop.ini");

    std::string bare = folder;
    if (!bare.empty() && (bare.back() == '\\' || bare.back() == '/'))
        bare.pop_back();
    ::SetFileAttributesA(bare.c_str(), FILE_ATTRIBUTE_NORMAL);
    (void)MoveFileAtRestart(bare.c_str(), nullptr);

    DeleteProductRegistry();
    DeleteStartMenuFolder();
    DeleteDesktopLink();

    if (!serviceFailure.empty())
        ReportFailure(ServiceFailureText(serviceFailure));
    if (extensionThere && unregistered != 0)
        ReportFailure(FormatText(LoadText(IDS_UNSETUP_EXTENSION_FAILED).c_str(), extension.c_str(),
                                 (unsigned long)unregistered));
    return 0;
}
