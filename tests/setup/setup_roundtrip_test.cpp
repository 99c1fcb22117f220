// The product installed and removed as a person does it, in the test
// prefix: the real setup.exe from the build's distribution folder
// (build/dist, every file as it ships), its wizard driven by messages from
// this program (folder typed, Next and Finish pressed); the installed
// executive and Terminal started, the installed help file opened at the
// topic the help commands name; then the real unsetup.exe from the installed
// folder answered No and Yes. What the programs leave is read from the
// files, the registry, the service control manager and the windows. The
// restart is not carried out (the prefix is shared with the other tests):
// the deletions left for it are read from the pending rename list.
#include "CompiledHelp.h"
#include "GuiTestSupport.h"
#include "HelpTopic.h"
#include "PagextIds.h"
#include "RecordingHelpViewer.h"
#include "ServiceControl.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestRegistry.h"
#include "ZubMessages.h"
#include "ZubShExtIds.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kTarget[] = "C:\\Program Files\\Zub Scheduler\\";
const char kSettingsKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4";
const char kUserScheduler[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Scheduler";
const char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kRunServicesKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices";
const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zub Scheduler";
const char kProductKey[] = "SOFTWARE\\NorvaneSoft\\Tarrow@Utilities\\Shell\\Zub Scheduler";
const char kEventSource[] =
    "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Zub Scheduler";
const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kSavedTrees[] = "Software\\Zub Round Trip Test";

const char* const kInstalled[] = {"zub.exe",  "zub.chm", "unsetup.exe",  "whatsnew.txt",
                                  "tasker.exe", "kill.exe", "zub.pro",    "zub.wav",
                                  "zubshext.dll", "tips.txt", "taskernt.exe"};

std::vector<BYTE> BinaryValue(HKEY root, const std::string& path, const char* name)
{
    std::vector<BYTE> data(16);
    DWORD size = (DWORD)data.size();
    DWORD type = 0;
    if (RegGetValueA(root, path.c_str(), name, RRF_RT_ANY, &type, data.data(), &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY)
        return {};
    data.resize(size);
    return data;
}

std::string ShellFolder(int id)
{
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path);
    std::string folder = path;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

// The pending renames: pairs of source and destination (empty: delete).
std::vector<std::pair<std::string, std::string>> PendingRenames()
{
    std::vector<char> data(1 << 16, '\0');
    DWORD size = (DWORD)data.size() - 2;
    HKEY key = nullptr;
    std::vector<std::pair<std::string, std::string>> pairs;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return pairs;
    if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr, (BYTE*)data.data(),
                         &size) != ERROR_SUCCESS)
        size = 0;
    RegCloseKey(key);
    std::vector<std::string> items;
    for (size_t i = 0; i < size;) {
        items.push_back(data.data() + i);
        i += items.back().size() + 1;
    }
    for (size_t i = 0; i + 1 < items.size(); i += 2)
        pairs.push_back({items[i], items[i + 1]});
    return pairs;
}

bool DeletionPending(const std::string& path)
{
    std::string wanted = path;
    CharLowerA(wanted.data());
    for (auto& [source, destination] : PendingRenames()) {
        std::string lower = source;
        CharLowerA(lower.data());
        if (destination.empty() && lower.size() >= wanted.size() &&
            lower.compare(lower.size() - wanted.size(), wanted.size(), wanted) == 0)
            return true;
    }
    return false;
}

DWORD ServiceState()
{
    ServiceConfigBlock config;
    DWORD state = 0;
    return QueryServiceState(kSystemServiceName, config, state) == ERROR_SUCCESS ? state : 0;
}

HWND Sheet(DWORD process)
{
    HWND sheet = FindProcessWindow(process, "#32770", true);
    return sheet && SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0) ? sheet : nullptr;
}

HWND Page(HWND sheet)
{
    return (HWND)SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
}

int PageIndex(HWND sheet)
{
    return (int)SendMessageA(sheet, PSM_HWNDTOINDEX, (WPARAM)Page(sheet), 0);
}

// The message box of the process with this caption (the wizard sheet is a
// dialog of the same class).
ForeignBox WaitForCaptionedBox(DWORD process, const char* caption, DWORD timeoutMs)
{
    struct Search {
        DWORD process;
        const char* caption;
        HWND found;
    } search{process, caption, nullptr};
    WaitFor(
        [&] {
            EnumWindows(
                [](HWND window, LPARAM lp) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(lp);
                    DWORD owner = 0;
                    GetWindowThreadProcessId(window, &owner);
                    char title[256] = "";
                    GetWindowTextA(window, title, sizeof(title));
                    if (owner == s->process && IsWindowVisible(window) &&
                        std::string(title) == s->caption) {
                        s->found = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                (LPARAM)&search);
            return search.found != nullptr;
        },
        timeoutMs);
    ForeignBox box;
    box.window = search.found;
    if (box.window) {
        char text[1024] = "";
        GetDlgItemTextA(box.window, 0xFFFF, text, sizeof(text));
        box.caption = caption;
        box.text = text;
    }
    return box;
}

// The user executive answers messages once its start (with the first
// start's wait for the Terminal) is over.
bool ExecutiveResponds()
{
    HWND window = FindWindowA(kZubWindowClass, kZubWindowTitle);
    DWORD_PTR answer = 0;
    return window && SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer);
}

// The full path of the program that made the window; empty when unknown.
std::string ProgramOf(HWND window)
{
    DWORD process = 0;
    if (!window || !GetWindowThreadProcessId(window, &process))
        return std::string();
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle)
        return std::string();
    char path[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    std::string result;
    if (QueryFullProcessImageNameA(handle, 0, path, &size))
        result.assign(path, size);
    CloseHandle(handle);
    return result;
}

bool SamePath(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// Every file under the folder (with a trailing backslash), sub-folders
// included.
void FilesUnder(const std::string& folder, std::vector<std::string>& files)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            FilesUnder(folder + name + "\\", files);
        else
            files.push_back(folder + name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void SnapshotBox(HWND window, const char* label)
{
    RECT area;
    if (GetWindowRect(window, &area))
        SaveScreenSnapshot(area, label);
}

// Copies a key tree aside and puts it back at the end, so the product's
// settings that other tests rely on come back after the removal.
class CTreeKeeper {
public:
    CTreeKeeper(HKEY root, const char* path, const char* slot) : m_root(root), m_path(path)
    {
        m_slot = std::string(kSavedTrees) + "\\" + slot;
        RegDeleteTreeA(HKEY_CURRENT_USER, m_slot.c_str());
        HKEY source = nullptr;
        if (RegOpenKeyExA(root, path, 0, KEY_READ, &source) != ERROR_SUCCESS)
            return;
        HKEY copy = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, m_slot.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &copy, nullptr) == ERROR_SUCCESS) {
            m_saved = RegCopyTreeA(source, nullptr, copy) == ERROR_SUCCESS;
            RegCloseKey(copy);
        }
        RegCloseKey(source);
    }
    ~CTreeKeeper()
    {
        RegDeleteTreeA(m_root, m_path.c_str());
        RegDeleteKeyA(m_root, m_path.c_str());
        if (m_saved) {
            HKEY copy = nullptr;
            HKEY target = nullptr;
            if (RegOpenKeyExA(HKEY_CURRENT_USER, m_slot.c_str(), 0, KEY_READ, &copy) ==
                    ERROR_SUCCESS &&
                RegCreateKeyExA(m_root, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &target, nullptr) == ERROR_SUCCESS)
                RegCopyTreeA(copy, nullptr, target);
            if (copy)
                RegCloseKey(copy);
            if (target)
                RegCloseKey(target);
        }
        RegDeleteTreeA(HKEY_CURRENT_USER, m_slot.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, m_slot.c_str());
    }

private:
    HKEY m_root;
    std::string m_path;
    std::string m_slot;
    bool m_saved = false;
};

// The build's distribution folder, as a user gets it.
class RoundTripTest : public testing::Test {
public:
    // Ends what the installation started and removes what the removal
    // leaves for the restart or keeps (the shared property page).
    void CleanUp();

protected:
    void SetUp() override
    {
        m_dist = TestProgramFolder() + "..\\dist\\";
        for (const char* name : kInstalled)
            ASSERT_TRUE(PathExists(m_dist + name)) << name << " in the distribution folder";
        ASSERT_TRUE(PathExists(m_dist + "setup.exe"));
        ASSERT_TRUE(PathExists(m_dist + "pagext.dll"));
        m_programs = ShellFolder(CSIDL_PROGRAMS) + "Tarrow@Utilities\\Zub Scheduler\\";
        m_desktop = ShellFolder(CSIDL_DESKTOP);
        char common[MAX_PATH] = "";
        SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES_COMMON, nullptr, SHGFP_TYPE_CURRENT, common);
        m_shared = std::string(common) + "\\NorvaneSoft Shared\\";
    }

    // Runs setup.exe and takes the wizard to its last page (or cancels on
    // the first when cancel is set).
    void RunInstaller(bool cancel)
    {
        CProgram setup;
        ASSERT_TRUE(setup.Start(m_dist + "setup.exe", ""));
        HWND sheet = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (sheet = Sheet(setup.Id())) != nullptr; }, 30000));
        HWND page = Page(sheet);
        ASSERT_TRUE(WaitFor([&] { return PageIndex(sheet) == 0; }, 10000));
        SendMessageA(GetDlgItem(page, 501), WM_SETTEXT, 0, (LPARAM)kTarget);
        if (cancel) {
            PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            ForeignBox box = WaitForCaptionedBox(setup.Id(), "Warning", 20000);
            ASSERT_NE(box.window, nullptr);
            EXPECT_EQ(box.caption, "Warning");
            EXPECT_EQ(box.text, "Zub Scheduler is not completely installed on your computer.\t "
                                "\r\nAre you sure you want to quit Setup ?");
            SnapshotBox(box.window, "quit-question");
            PressBoxButton(box, IDYES);
            EXPECT_EQ(setup.Wait(30000), 0u);
            return;
        }
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        ASSERT_TRUE(WaitFor([&] { return PageIndex(sheet) == 1; }, 20000));
        page = Page(sheet);
        HWND list = GetDlgItem(page, 1012);
        for (int row = 0; row < 3; ++row)
            ASSERT_EQ(SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) &
                          LVIS_STATEIMAGEMASK,
                      (LRESULT)INDEXTOSTATEIMAGEMASK(2))
                << "row " << row << " checked (the prefix's user is an administrator)";
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        // The installation runs: closing, copying, regsvr32, the service.
        ASSERT_TRUE(WaitFor([&] { return PageIndex(sheet) == 2; }, 180000))
            << "the installation reached the last page";
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        EXPECT_EQ(setup.Wait(60000), 0u);
    }

    // Runs the installed unsetup.exe, checks its question and answers it.
    DWORD RunUninstaller(int answer, const char* label)
    {
        CProgram unsetup;
        if (!unsetup.Start(std::string(kTarget) + "unsetup.exe", "")) {
            ADD_FAILURE() << "unsetup.exe did not start";
            return STILL_ACTIVE;
        }
        ForeignBox box = WaitForBoxOf(unsetup.Id(), 30000);
        EXPECT_NE(box.window, nullptr);
        if (!box.window)
            return STILL_ACTIVE;
        EXPECT_EQ(box.caption, "Zub Scheduler 8 Uninstall");
        EXPECT_EQ(box.text,
                  "Do you want to uninstall the Zub Scheduler ?\r\n\n-   You must have enough "
                  "privileges to uninstall System Scheduler under Windows NT/2000/XP.\r\n-   "
                  "Uninstall will DELETE ALL files in the Zub Scheduler folder.");
        SnapshotBox(box.window, label);
        PressBoxButton(box, answer);
        return unsetup.Wait(180000);
    }

    std::string m_dist;
    std::string m_programs;
    std::string m_desktop;
    std::string m_shared;
};

void EndProcessOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE handle = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process);
    if (!handle)
        return;
    TerminateProcess(handle, 0);
    WaitForSingleObject(handle, 10000);
    CloseHandle(handle);
}

void RoundTripTest::CleanUp()
{
    for (int i = 0; i < 10; ++i) {
        HWND window = FindWindowA(kZubWindowClass, kZubWindowTitle);
        if (!window)
            window = FindWindowA(nullptr, "Zub Scheduler 8");
        if (!window)
            break;
        EndProcessOf(window);
    }
    const std::string service = std::string(kTarget) + "taskernt.exe";
    if (ServiceState() != 0 && PathExists(service))
        RunProgram(service, "/u", nullptr, 60000);
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string regsvr32 = std::string(system) + "\\regsvr32.exe";
    for (const std::string& module : {m_shared + "pagext.dll", std::string(kTarget) + "zubshext.dll"})
        if (PathExists(module))
            RunProgram(regsvr32, "/u /s \"" + module + "\"", nullptr, 60000);
    RemoveFolderTree(m_shared);
    RemoveFolderTree(kTarget);
    RemoveFolderTree(ShellFolder(CSIDL_PROGRAMS) + "Tarrow@Utilities");
    DeleteFileA((m_desktop + "Zub Scheduler.lnk").c_str());
}

}  // namespace

// Cancel on the first page quits after the question and leaves nothing, not
// even an empty Uninstall key.
TEST_F(RoundTripTest, CancelLeavesNothing)
{
    ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    RunInstaller(true);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(PathExists(kTarget));
    EXPECT_FALSE(PathExists(m_programs));
}

TEST_F(RoundTripTest, InstallThenUninstallNoChangesNothingYesRemovesTheProduct)
{
    CTreeKeeper userSettings(HKEY_CURRENT_USER, kSettingsKey, "HKCU");
    CTreeKeeper systemSettings(HKEY_LOCAL_MACHINE, kSettingsKey, "HKLM");
    CKeyKeeper pending(HKEY_LOCAL_MACHINE, kSessionManager);
    struct Cleaner {
        RoundTripTest* test;
        ~Cleaner() { test->CleanUp(); }
    } cleaner{this};
    ASSERT_EQ(ServiceState(), 0u) << "no service before the installation";

    RunInstaller(false);
    if (HasFatalFailure())
        return;

    // The files, desktop.ini with its attributes.
    for (const char* name : kInstalled)
        EXPECT_EQ(ReadWholeFile(std::string(kTarget) + name), ReadWholeFile(m_dist + name)) << name;
    EXPECT_FALSE(PathExists(std::string(kTarget) + "setup.exe"));
    const std::string ini = std::string(kTarget) + "desktop.ini";
    EXPECT_EQ(ReadWholeFile(ini),
              std::string("[.ShellClassInfo]\r\nIconFile=") + kTarget + "zub.exe\r\nIconIndex=11");
    EXPECT_EQ(GetFileAttributesA(ini.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              (DWORD)(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

    // The settings: the user's schedule path deleted, the System Schedule in
    // the program folder; the Run value quoted.
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kUserScheduler, "Active", 9), 1u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kUserScheduler, "AutoStart", 9), 1u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kUserScheduler, "Warn", 9), 0u);
    EXPECT_EQ(GetTextValue(HKEY_CURRENT_USER, kUserScheduler, "DAT"), "<missing>");
    EXPECT_EQ(GetTextValue(HKEY_LOCAL_MACHINE, kUserScheduler, "DAT"),
              std::string(kTarget) + "System.zsf");
    EXPECT_EQ(GetTextValue(HKEY_CURRENT_USER, kRunKey, "ZubScheduler"),
              std::string("\"") + kTarget + "tasker.exe\"");
    EXPECT_EQ(GetTextValue(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"),
              std::string("\"") + kTarget + "unsetup.exe\"");
    EXPECT_EQ(GetTextValue(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName"), "Zub Scheduler");
    EXPECT_EQ(GetTextValue(HKEY_LOCAL_MACHINE, kProductKey, "command"),
              std::string("\"") + kTarget + "Zub.exe\" /ADD %1");
    const std::vector<BYTE> one = {1, 0, 0, 0};
    const std::vector<BYTE> zero = {0, 0, 0, 0};
    EXPECT_EQ(BinaryValue(HKEY_LOCAL_MACHINE, kProductKey, "for_files"), one);
    EXPECT_EQ(BinaryValue(HKEY_LOCAL_MACHINE, kProductKey, "for_folders"), one);
    EXPECT_EQ(BinaryValue(HKEY_LOCAL_MACHINE, kProductKey, "for_drives"), zero);

    // The service with its event source, and both shell extensions.
    EXPECT_TRUE(WaitFor([] { return ServiceState() == SERVICE_RUNNING; }, 60000))
        << "service state " << ServiceState();
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kEventSource));
    const std::string zubshext = std::string("CLSID\\") + kZubShExtClassIdText + "\\InprocServer32";
    EXPECT_EQ(GetTextValue(HKEY_CLASSES_ROOT, zubshext, nullptr),
              std::string(kTarget) + "zubshext.dll");
    EXPECT_EQ(GetTextValue(HKEY_CLASSES_ROOT, kZubShExtHandlerKey, nullptr), kZubShExtClassIdText);
    const std::string pagext = std::string("CLSID\\") + kTarrowClassIdText + "\\InprocServer32";
    EXPECT_EQ(GetTextValue(HKEY_CLASSES_ROOT, pagext, nullptr), m_shared + "pagext.dll");

    // Four Start-menu links and the desktop link.
    for (const char* link : {"Zub Scheduler.lnk", "Zub Scheduler Help.lnk", "Uninstall.lnk",
                             "WhatsNew.lnk"})
        EXPECT_TRUE(PathExists(m_programs + link)) << link;
    EXPECT_TRUE(PathExists(m_desktop + "Zub Scheduler.lnk"));

    // Finish started the installed user executive; its first start opens the
    // installed Terminal.
    EXPECT_TRUE(WaitFor([] { return FindWindowA(kZubWindowClass, kZubWindowTitle) != nullptr; },
                        60000));
    EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Zub Scheduler 8") != nullptr; }, 60000));
    EXPECT_TRUE(SamePath(ProgramOf(FindWindowA(kZubWindowClass, kZubWindowTitle)),
                         std::string(kTarget) + "tasker.exe"))
        << ProgramOf(FindWindowA(kZubWindowClass, kZubWindowTitle));
    EXPECT_TRUE(SamePath(ProgramOf(FindWindowA(nullptr, "Zub Scheduler 8")),
                         std::string(kTarget) + "zub.exe"))
        << ProgramOf(FindWindowA(nullptr, "Zub Scheduler 8"));

    // Help: the Terminal opens the help file beside its program. Through the
    // help seam the command names the file and its General topic; beside the
    // installed Terminal that topic is in the installed help file.
    {
        RecordingHelpViewer viewer;
        ASSERT_EQ(OpenHelpTopic(nullptr, 1, kHelpGeneral, viewer), 0);
        ASSERT_EQ(viewer.commandLines.size(), 1u);
        const std::string beside = "\"" + WindowsFolder() + "hh.exe\" \"" + TestProgramFolder();
        const std::string& command = viewer.commandLines[0];
        ASSERT_EQ(command.rfind(beside, 0), 0u) << command;
        ASSERT_EQ(command.back(), '"') << command;
        const std::string topic = command.substr(beside.size(), command.size() - beside.size() - 1);
        EXPECT_TRUE(SamePath(topic, "zub.chm::/General.htm")) << topic;
        bool found = false;
        const std::string page = ReadHelpLocation(std::string(kTarget) + topic, &found);
        EXPECT_TRUE(found) << topic << " in the installed help file";
        EXPECT_NE(page.find("<title>Zub Scheduler"), std::string::npos) << page;
        EXPECT_EQ(page, ReadHelpLocation(m_dist + topic)) << "the shipped page";
        (void)ReadHelpLocation(std::string(kTarget) + "zub.chm::/NoSuchPage.htm", &found);
        EXPECT_FALSE(found);
    }

    // A person removes the product later, once the executive's first start
    // is over (an executive still starting writes its settings when it
    // finally ends).
    EXPECT_TRUE(WaitFor(ExecutiveResponds, 120000));

    // "No" changes nothing.
    EXPECT_EQ(RunUninstaller(IDNO, "question"), 1u);
    EXPECT_TRUE(PathExists(std::string(kTarget) + "zub.exe"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_EQ(ServiceState(), (DWORD)SERVICE_RUNNING);
    EXPECT_NE(FindWindowA(kZubWindowClass, kZubWindowTitle), nullptr);

    // "Yes" removes the product.
    EXPECT_EQ(RunUninstaller(IDYES, "question-yes"), 0u);
    EXPECT_EQ(ServiceState(), 0u) << "the service is gone";
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kEventSource));
    EXPECT_TRUE(WaitFor([] { return FindWindowA(kZubWindowClass, kZubWindowTitle) == nullptr; },
                        90000))
        << "tasker closed";
    EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Zub Scheduler 8") == nullptr; }, 30000))
        << "the Terminal closed";
    for (const char* name : kInstalled) {
        std::string path = std::string(kTarget) + name;
        EXPECT_TRUE(!PathExists(path) || DeletionPending(path)) << name;
    }
    EXPECT_TRUE(!PathExists(ini) || DeletionPending(ini));
    EXPECT_TRUE(DeletionPending("\\Zub Scheduler")) << "the folder goes at the restart";
    // Nothing else of the product stays in its folder but the user's data:
    // the schedules made there (the first start's User Schedule and the
    // System Schedule) are not program files and stay, and with them the
    // folder.
    std::vector<std::string> left;
    FilesUnder(kTarget, left);
    for (const std::string& path : left) {
        const bool schedule = path.size() > 4 && SamePath(path.substr(path.size() - 4), ".zsf");
        EXPECT_TRUE(schedule || DeletionPending(path)) << path << " stays after the restart";
    }

    EXPECT_EQ(GetTextValue(HKEY_CURRENT_USER, kRunKey, "ZubScheduler"), "<missing>");
    EXPECT_EQ(GetTextValue(HKEY_LOCAL_MACHINE, kRunServicesKey, "ZubScheduler"), "<missing>");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kSettingsKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kProductKey));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\NorvaneSoft\\Tarrow@Utilities\\Shell"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, zubshext));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kZubShExtHandlerKey));
    EXPECT_FALSE(PathExists(m_programs));
    // The shared property page and the installer's desktop link stay.
    EXPECT_EQ(GetTextValue(HKEY_CLASSES_ROOT, pagext, nullptr), m_shared + "pagext.dll");
    EXPECT_TRUE(PathExists(m_shared + "pagext.dll"));
    EXPECT_TRUE(PathExists(m_desktop + "Zub Scheduler.lnk"));
}
