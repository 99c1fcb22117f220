// The installation steps against a fresh scratch install: program files from
// a scratch source folder into a scratch target folder, every registry key
// redirected below a scratch key, the Start menu and desktop in scratch
// folders, and boxes, COM registration and program starts recorded. The
// service program's registration runs for real (its exit codes are read),
// as does regsvr32 where a test says so.
#include "ComRegistration.h"
#include "InstallParams.h"
#include "InstallSeams.h"
#include "InstallSteps.h"
#include "RestartReplace.h"
#include "TargetFolder.h"
#include "MessageDialog.h"
#include "ProcessStart.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Keeps its own copies of the texts, because the caller's buffers may be gone by the time a test
// looks. Message dialogs are recorded in the same form.
struct Box {
    std::string text;
    std::string caption;
    UINT type;
};
struct Registration {
    std::string module;
    // 0 when the module was to be unregistered, 1 when it was to be registered.
    int flag;
};

// The recorders are plain functions without access to the fixture, so what they note lives at
// namespace scope. SetUp empties it before each test.
std::vector<Box> g_boxes;
std::deque<int> g_answers;  // the answers of the next boxes and dialogs
std::vector<Box> g_dialogs;
std::vector<Registration> g_registrations;
std::vector<std::pair<std::string, int>> g_started;
int g_serviceStarts = 0;
int g_closes = 0;

// Hands out the scripted answers in order and gives the fallback once they are used up. With
// g_answers = {IDNO} the first box gets IDNO and a second one gets IDOK, so an unexpected box does
// not block the run but still appears in g_boxes.
int NextAnswer(int fallback)
{
    if (g_answers.empty())
        return fallback;
    int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

int RecordBox(HWND, const char* text, const char* caption, UINT type)
{
    g_boxes.push_back({text, caption, type});
    return NextAnswer(IDOK);
}

// Draws on the same queue as the boxes, so a test that expects both has to list the answers in the
// order in which they appear. Without an answer the installation is told to continue.
int RecordDialog(HWND, const char* text, const char* caption, unsigned style)
{
    g_dialogs.push_back({text, caption, style});
    return NextAnswer(IDMBX_CONTINUE);
}

// Notes the request and reports 0, the code for success, without loading the module; nothing is
// registered on the machine.
DWORD RecordRegistration(const char* module, int flag)
{
    g_registrations.push_back({module, flag});
    return 0;
}

// The command line is kept word for word, quotes and switches included, because the tests compare
// it as a whole.
int RecordStart(const char* commandLine, int showState)
{
    g_started.push_back({commandLine, showState});
    return 0;
}

DWORD RecordServiceStart()
{
    ++g_serviceStarts;
    return 0;
}

void RecordClose()
{
    ++g_closes;
}

const char kScratchKey[] = "Software\\Zub Install Test";

// Gives the place where a redirected key ends up. The hive's name becomes a level of the path:
// Key("HKLM", "X") is "Software\Zub Install Test\HKLM\X". Settings meant for HKEY_LOCAL_MACHINE
// are therefore looked up under HKEY_CURRENT_USER in these tests.
std::string Key(const char* hive, const char* path)
{
    return std::string(kScratchKey) + "\\" + hive + "\\" + path;
}

// The scratch key's values and keys (under HKEY_CURRENT_USER).
std::string TextValue(const std::string& path, const char* name)
{
    // An absent value comes back as the text "<missing>", which the tests compare with; an empty
    // value stays distinguishable from it.
    return GetTextValue(HKEY_CURRENT_USER, path, name);
}

// The value's type and bytes (type 0 when absent).
std::pair<DWORD, std::vector<BYTE>> RawValue(const std::string& path, const char* name)
{
    // REG_NONE is 0, so a test can check for an absent value by comparing the first member of the
    // pair with 0.
    DWORD type = REG_NONE;
    std::vector<BYTE> data = GetRawValue(HKEY_CURRENT_USER, path.c_str(), name, &type);
    return {type, data};
}

bool KeyExists(const std::string& path)
{
    return KeyExists(HKEY_CURRENT_USER, path);
}

// SetUp writes "content of" and the name into each of these, so that a comparison after the
// installation also notices two files that were swapped.
const char* const kTextFiles[] = {"zub.chm", "unsetup.exe", "whatsnew.txt", "kill.exe",
                                  "zub.pro", "zub.wav",     "tips.txt"};

// A scratch installation: the source folder holds the product's files (small
// versioned modules as "zub.exe" and "pagext.dll", the real service program
// or a stand-in as "taskernt.exe", text files for the rest), and the seams
// point every folder root and key into scratch places.
class InstallTest : public testing::Test {
protected:
    // The order matters: the source folder is filled first, leftovers in the scratch key are
    // removed next, and then the seams are switched over. The parameters come last, with every
    // option turned on; a test turns off what it does not want.
    void SetUp() override
    {
        g_boxes.clear();
        g_dialogs.clear();
        g_answers.clear();
        g_registrations.clear();
        g_started.clear();
        g_serviceStarts = 0;
        g_closes = 0;

        m_source = TestScratchFolder("zsrc");
        std::string roots = TestScratchFolder("zroot");
        // Neither this folder nor its parent "Program Files" is created here, so a first
        // installation has to make both. The tests that need an existing target create the two
        // levels themselves.
        m_target = roots + "Program Files\\Zub Scheduler\\";
        m_programs = roots + "Programs\\";
        m_desktop = roots + "Desktop\\";
        m_common = roots + "Common Files";
        // The Start menu and desktop folders exist on a real system before any installation, so
        // they are made in advance, unlike the target and the common folder.
        ASSERT_TRUE(CreateDirectoryA(m_programs.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA(m_desktop.c_str(), nullptr));

        const std::string bin = TestProgramFolder();
        // Three modules with version 8.20, since the installer compares version resources before
        // it replaces some files. A test that wants an older or newer offer puts another module
        // over one of them.
        Put(bin + "version_8_20_0.dll", "zub.exe");
        Put(bin + "version_8_20_0.dll", "pagext.dll");
        Put(bin + "version_8_20_0.dll", "zubshext.dll");
        Put(bin + "zub_test_touch.exe", "tasker.exe");
        Put(bin + "taskernt.exe", "taskernt.exe");
        for (const char* name : kTextFiles)
            ASSERT_TRUE(WriteWholeFile(m_source + name, std::string("content of ") + name));
        // The installer's own program lies in the source folder as it would in a distribution; a
        // test checks that no copy of it stays in the target.
        ASSERT_TRUE(WriteWholeFile(m_source + "setup.exe", "the installer"));

        // Clears what an interrupted earlier run may have left. The result is ignored, because
        // normally the key does not exist.
        RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey);
        // A copy by value, taken before the reference below changes the same object. TearDown
        // assigns it back, which would restore nothing if this line came after the changes.
        m_previous = CurrentInstallSeams();
        InstallSeams& seams = CurrentInstallSeams();
        seams.sourceFolder = m_source;
        seams.programsFolder = m_programs;
        seams.desktopFolder = m_desktop;
        seams.commonFilesFolder = m_common;
        seams.redirectRoot = HKEY_CURRENT_USER;
        seams.redirectPath = kScratchKey;
        seams.messageBox = RecordBox;
        seams.messageDialog = RecordDialog;
        seams.registerComServer = RecordRegistration;
        // The real function would ask the Zub programs running on this machine to close. The tests
        // only count that the installation got as far as calling it.
        seams.closeRunningPrograms = RecordClose;
        seams.runProgram = RecordStart;
        seams.startSystemService = RecordServiceStart;

        m_params.owner = nullptr;
        m_params.systemScheduler = 1;
        m_params.desktopIcon = 1;
        m_params.startMenuIcons = 1;
        m_params.contextMenuItem = 1;
        m_params.sharedShellExtension = 1;
        m_params.osFamily = kOsFamilyWindowsNT;
        // The folder is passed without its final backslash here; another test passes it with one,
        // and both forms must lead to the same places.
        SetTarget(m_target.substr(0, m_target.size() - 1));  // without its '\'
    }

    void TearDown() override
    {
        // Runs after a failed ASSERT in the test body too, so that later tests do not inherit the
        // recorders or the redirection.
        CurrentInstallSeams() = m_previous;
        RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey);
    }

    // Replaces a file of that name if there is one, which lets a test exchange what SetUp put
    // there. The ASSERT leaves this helper only: the test is marked as failed but its body goes
    // on.
    void Put(const std::string& from, const char* name)
    {
        ASSERT_TRUE(CopyFileA(from.c_str(), (m_source + name).c_str(), FALSE)) << from;
    }

    void SetTarget(const std::string& folder)
    {
        // Copies at most MAX_PATH - 1 characters and adds the terminator; a longer path would be
        // cut without notice.
        lstrcpynA(m_params.targetFolder, folder.c_str(), MAX_PATH);
    }

    std::string m_source;
    std::string m_target;
    std::string m_programs;
    std::string m_desktop;
    std::string m_common;
    InstallParams m_params;
    InstallSeams m_previous;
};

// Both lie below the scratch key in the current user's hive, the one named HKLM included, so they
// are read through HKEY_CURRENT_USER.
const std::string kUserScheduler = Key("HKCU", kSchedulerKeyPath);
const std::string kSystemScheduler = Key("HKLM", kSchedulerKeyPath);
const std::string kUninstall =
    Key("HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zub Scheduler");
const std::string kProduct =
    Key("HKLM", "SOFTWARE\\NorvaneSoft\\Tarrow@Utilities\\Shell\\Zub Scheduler");

}  // namespace

TEST_F(InstallTest, AFreshInstallationPutsFilesSettingsShortcutsAndExtensionsInPlace)
{
    // What an earlier installation and the Terminal left behind.
    ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kUserScheduler.c_str(), "DAT", "C:\\old.zsf"),
              ERROR_SUCCESS);
    ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER,
                             Key("HKCU", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce")
                                 .c_str(),
                             "KillZubF", "x"),
              ERROR_SUCCESS);
    // Toolbar state that the installation has to remove: a value and two subkeys. The "Terminal"
    // subkey beside them is the control, since a deletion of the whole branch would take it along.
    const std::string settings = Key("HKCU", "SOFTWARE\\Dovrin\\Zub Scheduler 4");
    ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, settings.c_str(), "ToolBar", 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, (settings + "\\ToolBar-Bar3").c_str(), "x", 1),
              ERROR_SUCCESS);
    ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, (settings + "\\ToolBar-Summary").c_str(), "x", 1),
              ERROR_SUCCESS);
    ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, (settings + "\\Terminal").c_str(), "Kept", 1),
              ERROR_SUCCESS);

    m_params.systemScheduler = 0;  // the service has a test of its own
    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(g_dialogs.empty());
    EXPECT_EQ(g_closes, 1);

    // Files, the NT family's service program included; the installer's own
    // copy in the target is removed.
    for (int i = 0; i < InstallFileCount(kOsFamilyWindowsNT); ++i) {
        SCOPED_TRACE(InstallFileName(i));
        EXPECT_EQ(ReadWholeFile(m_target + InstallFileName(i)),
                  ReadWholeFile(m_source + InstallFileName(i)));
    }
    EXPECT_FALSE(PathExists(m_target + "setup.exe"));
    EXPECT_EQ(ReadWholeFile(m_target + "desktop.ini"),
              "[.ShellClassInfo]\r\nIconFile=" + m_target + "zub.exe\r\nIconIndex=11");
    DWORD attributes = GetFileAttributesA((m_target + "desktop.ini").c_str());
    // Masks out the other attributes, since Windows may set the archive bit on a new file.
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              (DWORD)(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

    // The user's settings: the schedule path is gone (the first-run trigger).
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kUserScheduler.c_str(), "Active", 9), 1u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kUserScheduler.c_str(), "AutoStart", 9), 1u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kUserScheduler.c_str(), "Warn", 9), 0u);
    EXPECT_EQ(TextValue(kUserScheduler, "DAT"), "<missing>");
    EXPECT_EQ(TextValue(Key("HKCU", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"),
                        "ZubScheduler"),
              "\"" + m_target + "tasker.exe\"");
    EXPECT_EQ(TextValue(Key("HKCU", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce"),
                        "KillZubF"),
              "<missing>");
    EXPECT_EQ(RawValue(settings, "ToolBar").first, 0u);
    EXPECT_FALSE(KeyExists(settings + "\\ToolBar-Bar3"));
    EXPECT_FALSE(KeyExists(settings + "\\ToolBar-Summary"));
    EXPECT_TRUE(KeyExists(settings + "\\Terminal"));

    // The Uninstall key and the product entry of the utilities line.
    const std::string uninstall =
        Key("HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zub Scheduler");
    EXPECT_EQ(TextValue(uninstall, "UninstallString"), "\"" + m_target + "unsetup.exe\"");
    EXPECT_EQ(TextValue(uninstall, "DisplayName"), "Zub Scheduler");
    // The command is compared letter by letter, so "Zub.exe" needs its capital here although the
    // file is called zub.exe; Windows itself ignores the difference.
    EXPECT_EQ(TextValue(kProduct, "command"), "\"" + m_target + "Zub.exe\" /ADD %1");
    EXPECT_EQ(TextValue(kProduct, "icon"), m_target + "Zub.exe, -12");
    EXPECT_EQ(TextValue(kProduct, "description"), "Add to the Zub Schedule");
    EXPECT_EQ(TextValue(kProduct, "extension"), "*");
    // The flags are stored as binary data and not as DWORDs, so the expected bytes are spelled out
    // low byte first: 1 is 01 00 00 00.
    const std::vector<BYTE> one = {1, 0, 0, 0};
    const std::vector<BYTE> zero = {0, 0, 0, 0};
    EXPECT_EQ(RawValue(kProduct, "for_files"), std::make_pair((DWORD)REG_BINARY, one));
    EXPECT_EQ(RawValue(kProduct, "for_folders"), std::make_pair((DWORD)REG_BINARY, one));
    EXPECT_EQ(RawValue(kProduct, "for_drives"), std::make_pair((DWORD)REG_BINARY, zero));
    // Without the System Scheduler nothing of it is written.
    EXPECT_FALSE(KeyExists(kSystemScheduler));

    // Four Start-menu links and the desktop link.
    const std::string menu = m_programs + "Tarrow@Utilities\\Zub Scheduler\\";
    for (const char* link : {"Zub Scheduler.lnk", "Zub Scheduler Help.lnk", "Uninstall.lnk",
                             "WhatsNew.lnk"})
        EXPECT_TRUE(PathExists(menu + link)) << link;
    EXPECT_TRUE(PathExists(m_desktop + "Zub Scheduler.lnk"));

    // The old context-menu extension unregistered, the new one registered,
    // and the shared property page put into the common folder and registered.
    const std::string shared = m_common + "\\NorvaneSoft Shared\\pagext.dll";
    // The ASSERT protects the indexing below. The order counts as well: the old extension has to
    // be unregistered before the new one is registered, because both have the same path and the
    // reverse order would undo the new registration.
    ASSERT_EQ(g_registrations.size(), 3u);
    EXPECT_EQ(g_registrations[0].module, m_target + "zubshext.dll");
    EXPECT_EQ(g_registrations[0].flag, 0);
    EXPECT_EQ(g_registrations[1].module, m_target + "zubshext.dll");
    EXPECT_EQ(g_registrations[1].flag, 1);
    EXPECT_EQ(g_registrations[2].module, shared);
    EXPECT_EQ(g_registrations[2].flag, 1);
    EXPECT_EQ(ReadWholeFile(shared), ReadWholeFile(m_source + "pagext.dll"));

    // Finishing starts the user executive from the target folder.
    EXPECT_EQ(StartInstalledPrograms(m_params), 0);
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_EQ(g_started[0].first, "\"" + m_target + "tasker.exe\"");
    EXPECT_EQ(g_started[0].second, SW_SHOWNORMAL);
    // The system scheduler was turned off, so finishing must not ask for its service.
    EXPECT_EQ(g_serviceStarts, 0);
}

TEST_F(InstallTest, WithoutOptionsNoShortcutsOrExtensionsAndAnExistingDesktopIniStays)
{
    m_params.systemScheduler = 0;
    m_params.desktopIcon = 0;
    m_params.startMenuIcons = 0;
    m_params.contextMenuItem = 0;
    m_params.sharedShellExtension = 0;
    // With its final backslash this time; the checks below would miss the files if a second one
    // were added or the folder were cut.
    SetTarget(m_target);
    // CreateDirectoryA makes one level at a time, so the parent comes first. The search starts at
    // size - 2 to step over the final backslash: "...\Program Files\Zub Scheduler\" is cut to
    // "...\Program Files".
    ASSERT_TRUE(CreateDirectoryA(m_target.substr(0, m_target.rfind('\\', m_target.size() - 2)).c_str(),
                                 nullptr));
    ASSERT_TRUE(CreateDirectoryA(m_target.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(m_target + "desktop.ini", "[.ShellClassInfo]\r\nmine"));

    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    EXPECT_EQ(ReadWholeFile(m_target + "desktop.ini"), "[.ShellClassInfo]\r\nmine");
    // Type 0 means that no record was written. The record marks a desktop.ini made by the
    // installation, and this one was there before.
    EXPECT_EQ(RawValue(kUninstall, "DesktopIni").first, 0u) << "the file is the user's";
    EXPECT_FALSE(PathExists(m_programs + "Tarrow@Utilities"));
    EXPECT_FALSE(PathExists(m_desktop + "Zub Scheduler.lnk"));
    // Only the old context-menu extension is unregistered.
    ASSERT_EQ(g_registrations.size(), 1u);
    EXPECT_EQ(g_registrations[0].flag, 0);
    EXPECT_FALSE(PathExists(m_common + "\\NorvaneSoft Shared"));
}

TEST_F(InstallTest, TheWindows9xFamilyRunsTheSystemScheduleThroughRunServices)
{
    m_params.osFamily = kOsFamilyWindows9x;
    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    // The service program is for the NT family. The next check shows that the rest of the list is
    // still copied.
    EXPECT_FALSE(PathExists(m_target + "taskernt.exe"));
    EXPECT_TRUE(PathExists(m_target + "tips.txt"));
    EXPECT_EQ(TextValue(Key("HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices"),
                        "ZubScheduler"),
              "\"" + m_target + "tasker.exe\" /s");
    EXPECT_EQ(TextValue(kSystemScheduler, "DAT"), m_target + "System.zsf");
    EXPECT_TRUE(g_dialogs.empty());

    EXPECT_EQ(StartInstalledPrograms(m_params), 0);
    // The user executive comes first and the system one second, told apart by "/s". No service is
    // started on this family.
    ASSERT_EQ(g_started.size(), 2u);
    EXPECT_EQ(g_started[1].first, "\"" + m_target + "tasker.exe\" /s");
    EXPECT_EQ(g_serviceStarts, 0);

    // With 0 as its second argument the same function takes the entry out again.
    EXPECT_EQ(SetRunServicesEntry(m_target.c_str(), 0), 0);
    EXPECT_EQ(TextValue(Key("HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices"),
                        "ZubScheduler"),
              "<missing>");
}

TEST_F(InstallTest, ARegisteredSystemScheduleIsKeptWithItsSettings)
{
    // A folder ending in a slash keeps it and gets no backslash.
    const std::string slashed = m_target.substr(0, m_target.size() - 1) + "/";
    // Calls the step directly and not through InstallProduct, so that the three runs below differ
    // in nothing but the folder and the stored "DAT".
    EXPECT_EQ(InitSystemSchedulerSettings(slashed.c_str()), 0);
    EXPECT_EQ(TextValue(kSystemScheduler, "DAT"), slashed + "System.zsf");
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSystemScheduler.c_str(), "Active", 9), 1u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSystemScheduler.c_str(), "AutoStart", 9), 1u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSystemScheduler.c_str(), "Warn", 9), 0u);

    ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kSystemScheduler.c_str(), "DAT", "D:\\Mine.zsf"),
              ERROR_SUCCESS);
    ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, kSystemScheduler.c_str(), "Active", 0),
              ERROR_SUCCESS);
    ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, kSystemScheduler.c_str(), "Warn", 1),
              ERROR_SUCCESS);
    // The other folder makes a rewrite visible: had the step replaced the path, "DAT" would now
    // point below m_target. Since the stored path counts as an existing schedule, Active and Warn
    // keep the user's values too.
    EXPECT_EQ(InitSystemSchedulerSettings(m_target.c_str()), 0);
    EXPECT_EQ(TextValue(kSystemScheduler, "DAT"), "D:\\Mine.zsf");
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSystemScheduler.c_str(), "Active", 9), 0u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSystemScheduler.c_str(), "Warn", 9), 1u);

    // An empty "DAT" counts as none.
    ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kSystemScheduler.c_str(), "DAT", ""),
              ERROR_SUCCESS);
    EXPECT_EQ(InitSystemSchedulerSettings(m_target.c_str()), 0);
    EXPECT_EQ(TextValue(kSystemScheduler, "DAT"), m_target + "System.zsf");
}

TEST_F(InstallTest, TheVersionQuestionStopsOrGoesOn)
{
    ASSERT_TRUE(CreateDirectoryA(m_target.substr(0, m_target.rfind('\\', m_target.size() - 2)).c_str(),
                                 nullptr));
    ASSERT_TRUE(CreateDirectoryA(m_target.c_str(), nullptr));
    // The installed program has version 8.20 and the offered one 8.2. The minor numbers are
    // compared as 20 against 2, so the offer is older and the question has to come up.
    ASSERT_TRUE(CopyFileA((TestProgramFolder() + "version_8_20_0.dll").c_str(),
                          (m_target + "zub.exe").c_str(), FALSE));
    Put(TestProgramFolder() + "version_8_2_0.dll", "zub.exe");
    m_params.systemScheduler = 0;

    g_answers = {IDNO};
    EXPECT_EQ(InstallProduct(m_params), kInstallStopped);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "Newer version of the Zub Scheduler is already installed. Do you "
                               "want to install older version?");
    EXPECT_EQ(g_boxes[0].caption, "Warning");
    EXPECT_EQ(g_boxes[0].type, (UINT)(MB_ICONEXCLAMATION | MB_YESNO));
    // The question is asked before anything is touched: no program was asked to close, no file was
    // copied and no setting was written.
    EXPECT_EQ(g_closes, 0);
    EXPECT_FALSE(PathExists(m_target + "tasker.exe"));
    EXPECT_FALSE(KeyExists(kUserScheduler));

    // A failed box is no consent either.
    g_answers = {-1};
    EXPECT_EQ(InstallProduct(m_params), kInstallStopped);

    // The installation goes ahead on IDYES, and the older program then replaces the newer one.
    g_answers = {IDYES};
    EXPECT_EQ(InstallProduct(m_params), kInstallDone);
    EXPECT_EQ(ReadWholeFile(m_target + "zub.exe"), ReadWholeFile(m_source + "zub.exe"));
}

TEST_F(InstallTest, AFileThatCannotBeCopiedStopsWithItsNameButAMissingExtensionDoesNot)
{
    m_params.systemScheduler = 0;
    // Two files are missing, but the box may name just one. kill.exe is required and stops the
    // installation, while the extension is optional.
    ASSERT_TRUE(DeleteFileA((m_source + "zubshext.dll").c_str()));
    ASSERT_TRUE(DeleteFileA((m_source + "kill.exe").c_str()));

    EXPECT_EQ(InstallProduct(m_params), kInstallStopped);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text,
              "Unable to install software. There was an error while copying the file "
              "\"kill.exe\".\n\nIt is recommended to uninstall previous version of Zub Scheduler "
              "if you use one. Also make sure that you have specified valid target path.");
    EXPECT_EQ(g_boxes[0].caption, "Error");
    EXPECT_EQ(g_boxes[0].type, (UINT)MB_ICONERROR);
    // A first installation that cannot finish leaves nothing behind: no
    // program file, no desktop.ini, not even the folder it made.
    EXPECT_FALSE(PathExists(m_target + "zub.exe"));
    EXPECT_FALSE(PathExists(m_target));
    EXPECT_FALSE(KeyExists(kUserScheduler));

    g_boxes.clear();
    // kill.exe alone is put back. The second run succeeds with the extension still missing, which
    // shows that its absence was not what stopped the first.
    ASSERT_TRUE(WriteWholeFile(m_source + "kill.exe", "kill"));
    EXPECT_EQ(InstallProduct(m_params), kInstallDone);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_FALSE(PathExists(m_target + "zubshext.dll"));
}

TEST_F(InstallTest, AContextMenuExtensionThatRegsvr32RefusesIsReported)
{
    // The real regsvr32 on a module that is not there: exit code 3.
    CurrentInstallSeams().registerComServer = RegisterComServer;
    m_params.systemScheduler = 0;
    // Leaves the context-menu extension as the one module that goes through the real regsvr32, so
    // that the single box below can be traced to it.
    m_params.sharedShellExtension = 0;
    ASSERT_TRUE(DeleteFileA((m_source + "zubshext.dll").c_str()));

    // A refused extension is reported but does not undo or stop the installation, hence the result
    // is still done.
    EXPECT_EQ(InstallProduct(m_params), kInstallDone);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "Unable to register the shell extension \"" + m_target +
                                   "zubshext.dll\" (regsvr32 ended with code 3).");
    EXPECT_EQ(g_boxes[0].caption, "Error");
    EXPECT_EQ(g_boxes[0].type, (UINT)MB_ICONERROR);
}

TEST_F(InstallTest, TheSharedExtensionAsksBeforeAnOlderOneReplacesANewerOne)
{
    const std::string shared = m_common + "\\NorvaneSoft Shared\\";
    ASSERT_TRUE(CreateDirectoryA(m_common.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(shared.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA((TestProgramFolder() + "version_8_20_0.dll").c_str(),
                          (shared + "pagext.dll").c_str(), FALSE));
    // Offers version 5.0 against the installed 8.20, so the step has to ask.
    Put(TestProgramFolder() + "version_5_0_0.dll", "pagext.dll");

    g_answers = {IDNO};
    EXPECT_EQ(InstallSharedShellExtension(m_source.c_str(), nullptr), kSharedExtensionDeclined);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "Newer version of the Tarrow@Utilities Shell Extension is already "
                               "installed. Do you want to install older version?");
    EXPECT_EQ(g_boxes[0].caption, "Warning");
    EXPECT_EQ(g_boxes[0].type, (UINT)(MB_ICONWARNING | MB_YESNO));
    // After IDNO neither the file nor its registration may change; the comparison below covers the
    // file.
    EXPECT_TRUE(g_registrations.empty());
    EXPECT_EQ(ReadWholeFile(shared + "pagext.dll"),
              ReadWholeFile(TestProgramFolder() + "version_8_20_0.dll"));

    g_answers = {IDYES};
    // A number that the step would not report here, so the 0 checked below proves that the step
    // stored its registration code.
    DWORD registration = 99;
    EXPECT_EQ(InstallSharedShellExtension(m_source.c_str(), nullptr, &registration),
              kSharedExtensionDone);
    EXPECT_EQ(registration, 0u);
    EXPECT_EQ(ReadWholeFile(shared + "pagext.dll"), ReadWholeFile(m_source + "pagext.dll"));
    ASSERT_EQ(g_registrations.size(), 1u);
    EXPECT_EQ(g_registrations[0].module, shared + "pagext.dll");
}

TEST_F(InstallTest, AServiceProgramThatFailsGivesTheMessageDialogAndAbortStops)
{
    // A stand-in that ends with 0 for "/r" as for "/u", the service program's
    // code for a failed registration.
    Put(TestProgramFolder() + "zub_test_terminal.exe", "taskernt.exe");

    // One answer is enough, since the dialog about the service is the only question this run
    // should bring up.
    g_answers = {IDABORT};
    EXPECT_EQ(InstallProduct(m_params), kInstallServiceAborted);
    ASSERT_EQ(g_dialogs.size(), 1u);
    EXPECT_EQ(g_dialogs[0].text, "There was an error while accessing System Registry.\nSystem "
                                 "Scheduler hasn't been installed properly.");
    EXPECT_EQ(g_dialogs[0].caption, "Error");
    EXPECT_EQ(g_dialogs[0].type, (UINT)(MB_ICONEXCLAMATION | MBX_CONTINUEABORT));
    // The system settings are written before the service is registered, so they are present
    // although the user aborted at that point.
    EXPECT_EQ(TextValue(kSystemScheduler, "DAT"), m_target + "System.zsf");
    // The steps after it did not run.
    EXPECT_EQ(g_registrations.size(), 1u);

    g_dialogs.clear();
    g_registrations.clear();
    g_answers = {IDMBX_CONTINUE};
    EXPECT_EQ(InstallProduct(m_params), kInstallDone);
    EXPECT_EQ(g_dialogs.size(), 1u);
    EXPECT_EQ(g_registrations.size(), 3u);

    std::string detail;
    // The service program's codes run against the usual custom: 0 is failure and 1 is success, as
    // the test with the real program shows. A check for a code other than 0 would get the result
    // backwards.
    EXPECT_EQ(RegisterSystemService(m_target.c_str(), &detail), kServiceNotRegistered);
    EXPECT_EQ(detail, "/u exit code 0, /r exit code 0");
    // A folder without the program is told apart from a program that ran and failed.
    EXPECT_EQ(RegisterSystemService((m_source + "nowhere").c_str(), &detail),
              kServiceProgramNotStarted);
}

// The real service program registers the service "Zub Scheduler" from the
// target folder; the test removes it again.
TEST_F(InstallTest, TheSystemSchedulerRegistersTheRealService)
{
    // A destructor does the removal because a failed ASSERT leaves the test body at once. It is
    // set up before the installation, and it runs before TearDown, while the service is registered
    // with the real system and not below the scratch key.
    struct ServiceRemover {
        std::string program;
        ~ServiceRemover()
        {
            // The path contains spaces, so it is quoted in the command line. The result is
            // ignored, as the service may not have been registered at all.
            DWORD code = 0;
            (void)RunProgramAndWait(("\"" + program + "\" /u").c_str(), SW_HIDE, &code);
        }
    } remover{m_target + "taskernt.exe"};
    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    EXPECT_TRUE(g_dialogs.empty());
    EXPECT_EQ(TextValue(kSystemScheduler, "DAT"), m_target + "System.zsf");

    // The service manager is the machine's own and is not redirected; opening it with full access
    // takes administrator rights.
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    ASSERT_NE(manager, nullptr);
    SC_HANDLE service = OpenServiceA(manager, kSystemServiceName, SERVICE_QUERY_CONFIG);
    ASSERT_NE(service, nullptr);
    // The system writes the structure and its strings into one block, and the pointers in the
    // structure lead back into that block. 8192 bytes is the largest size this call needs. The
    // path is copied into a string below, so it does not depend on the block afterwards.
    std::vector<BYTE> block(8192);
    DWORD needed = 0;
    ASSERT_TRUE(QueryServiceConfigA(service, (QUERY_SERVICE_CONFIGA*)block.data(),
                                    (DWORD)block.size(), &needed));
    std::string binary = ((QUERY_SERVICE_CONFIGA*)block.data())->lpBinaryPathName;
    // A search and not a comparison, because the registered command may have quotes or switches
    // around the path.
    EXPECT_NE(binary.find(m_target + "taskernt.exe"), std::string::npos) << binary;
    // Both handles are closed before the service is registered again below: Windows keeps a
    // deleted service until the last handle to it is closed, and its name could not be used anew
    // until then.
    CloseServiceHandle(service);
    CloseServiceHandle(manager);

    EXPECT_EQ(StartInstalledPrograms(m_params), 0);
    EXPECT_EQ(g_serviceStarts, 1);

    // Registering over the registered service replaces it.
    std::string detail;
    EXPECT_EQ(RegisterSystemService(m_target.c_str(), &detail), kServiceRegistered);
    // "/u" ends with 1 because the service from the installation above was there to remove, and
    // "/r" then registers it afresh.
    EXPECT_EQ(detail, "/u exit code 1, /r exit code 1");
}

// A context-menu extension that Explorer holds cannot be renamed aside: the
// new one waits beside it as ".0" and replaces it at the next restart.
TEST_F(InstallTest, AContextMenuExtensionInUseIsReplacedAtTheNextRestart)
{
    m_params.systemScheduler = 0;
    ASSERT_TRUE(CreateDirectoryA(m_target.substr(0, m_target.rfind('\\', m_target.size() - 2)).c_str(),
                                 nullptr));
    ASSERT_TRUE(CreateDirectoryA(m_target.c_str(), nullptr));
    const std::string module = m_target + "zubshext.dll";
    ASSERT_TRUE(WriteWholeFile(module, "the loaded extension"));
    // The handle shares reading but neither writing nor deleting. The file can still be read,
    // while renaming, replacing and deleting fail as long as the handle is open.
    HANDLE held = CreateFileA(module.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    // A held extension does not stop the installation, whereas a held program file does, as a
    // later test shows.
    EXPECT_EQ(InstallProduct(m_params), kInstallDone);
    CloseHandle(held);
    EXPECT_EQ(ReadWholeFile(module), "the loaded extension");
    EXPECT_EQ(ReadWholeFile(module + ".0"), ReadWholeFile(m_source + "zubshext.dll"));
    // No trace of an attempted rename may stay in the folder.
    EXPECT_FALSE(PathExists(module + ".bak"));

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                            0, KEY_READ, &key),
              ERROR_SUCCESS);
    std::vector<char> data(65536, '\0');
    // Two bytes less than the buffer, which starts out as zeros. Whatever is read, a terminator
    // remains behind it, so the splitting below cannot run past the end.
    DWORD size = (DWORD)data.size() - 2;
    DWORD type = 0;
    RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, &type, (BYTE*)data.data(), &size);
    RegCloseKey(key);
    std::vector<std::string> pending;
    // The value is a sequence of strings in pairs, the file first and its new name second. Each
    // step goes over one string and its terminator. Empty strings are kept on purpose: a pending
    // deletion has an empty second name, and dropping it would shift the later pairs.
    for (size_t i = 0; i < size; i += pending.back().size() + 1)
        pending.push_back(data.data() + i);
    bool found = false;
    // Looks for the staged file directly followed by the module's own name. Both are searched for
    // inside the entries, because Windows stores such paths with a prefix.
    for (size_t i = 0; i + 1 < pending.size(); ++i)
        if (pending[i].find(module + ".0") != std::string::npos &&
            pending[i + 1].find(module) != std::string::npos)
            found = true;
    EXPECT_TRUE(found) << "the replacement waits for the restart";
}

// A reinstall keeps the user's profiles and the record of the desktop.ini
// the first installation made.
TEST_F(InstallTest, AReinstallKeepsTheProfilesAndTheDesktopIniRecord)
{
    m_params.systemScheduler = 0;
    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    // The 1 records that the installation made the desktop.ini itself; the runs below must neither
    // lose it nor set it for a file of the user's.
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kUninstall.c_str(), "DesktopIni", 9), 1u);
    // The profiles change in the target and the tips in the source, so one run shows both rules:
    // the user's file wins for zub.pro, the shipped file wins for tips.txt.
    ASSERT_TRUE(WriteWholeFile(m_target + "zub.pro", "the user's profiles"));
    ASSERT_TRUE(WriteWholeFile(m_source + "tips.txt", "the new tips"));

    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    EXPECT_EQ(ReadWholeFile(m_target + "zub.pro"), "the user's profiles");
    EXPECT_EQ(ReadWholeFile(m_target + "tips.txt"), "the new tips");
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kUninstall.c_str(), "DesktopIni", 9), 1u);

    // Where no profiles are, the shipped ones go.
    ASSERT_TRUE(DeleteFileA((m_target + "zub.pro").c_str()));
    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    EXPECT_EQ(ReadWholeFile(m_target + "zub.pro"), "content of zub.pro");
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kUninstall.c_str(), "DesktopIni", 9), 1u);

    // A desktop.ini the user rewrote is the user's from then on.
    SetFileAttributesA((m_target + "desktop.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(WriteWholeFile(m_target + "desktop.ini", "[.ShellClassInfo]\r\nmine"));
    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    // The record is withdrawn because the content is no longer what the installation wrote.
    EXPECT_EQ(RawValue(kUninstall, "DesktopIni").first, 0u);
}

namespace {

LRESULT CALLBACK QuietWindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    // The default handling of WM_CLOSE would destroy the window. Swallowing it keeps the window
    // alive, so the test decides when it goes and its handle stays valid.
    return msg == WM_CLOSE ? 0 : DefWindowProcA(window, msg, wp, lp);
}

}  // namespace

// A reinstall that finds a file it cannot replace (another program holds
// it) stops before it changes anything: the old files stay, nothing is left
// staged, the context-menu extension is not touched, and the executive it
// closed is started again.
TEST_F(InstallTest, AReinstallThatCannotReplaceAFileLeavesThePreviousInstallationWorking)
{
    m_params.systemScheduler = 0;
    m_params.sharedShellExtension = 0;
    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    const std::string before = ReadWholeFile(m_target + "tips.txt");
    // Two files get new contents in the source. If the installation replaced some files before it
    // met the held one, the old contents checked below would be gone.
    ASSERT_TRUE(WriteWholeFile(m_source + "tips.txt", "the new tips"));
    ASSERT_TRUE(WriteWholeFile(m_source + "zub.chm", "the new help"));
    // Drops what the first installation recorded, so that the checks below see the second run
    // alone.
    g_registrations.clear();
    g_started.clear();

    // A running executive (its window), and a file held open.
    WNDCLASSA cls = {};
    cls.lpfnWndProc = QuietWindowProc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = kZubWindowClass;
    ASSERT_NE(RegisterClassA(&cls), 0);
    // The window is not made visible; its class and title are what identify it as the running
    // executive.
    HWND executive = CreateWindowA(kZubWindowClass, kZubWindowTitle, WS_OVERLAPPED, 0, 0, 50, 50,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(executive, nullptr);
    // Read sharing only, so the file cannot be replaced while the handle is open.
    HANDLE held = CreateFileA((m_target + "whatsnew.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    EXPECT_EQ(InstallProduct(m_params), kInstallStopped);
    CloseHandle(held);
    // The window goes first, since a class cannot be unregistered while one of its windows exists.
    // The class has to go too, because a later test registers the same name.
    DestroyWindow(executive);
    UnregisterClassA(kZubWindowClass, GetModuleHandleA(nullptr));

    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].text.find("\"whatsnew.txt\""), std::string::npos) << g_boxes[0].text;
    EXPECT_EQ(ReadWholeFile(m_target + "tips.txt"), before);
    EXPECT_EQ(ReadWholeFile(m_target + "zub.chm"), "content of zub.chm");
    // New files are staged under their name with ".0" added. None may be left behind, the ones
    // staged before the held file was met included.
    for (int i = 0; i < InstallFileCount(kOsFamilyWindowsNT); ++i)
        EXPECT_FALSE(PathExists(m_target + InstallFileName(i) + ".0")) << InstallFileName(i);
    EXPECT_TRUE(g_registrations.empty()) << "the extension stayed registered";
    EXPECT_TRUE(PathExists(m_target + "zubshext.dll"));
    // The start comes from the installation itself, since this test does not call
    // StartInstalledPrograms: a running executive was found, so it has to be brought back after
    // the stop.
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_EQ(g_started[0].first, "\"" + m_target + "tasker.exe\"");

    // Released, the reinstall goes through.
    g_boxes.clear();
    EXPECT_EQ(InstallProduct(m_params), kInstallDone);
    EXPECT_EQ(ReadWholeFile(m_target + "tips.txt"), "the new tips");
}

// The deletions a removal left for the restart are withdrawn for every file
// the installation puts in place and for its folder; other pending moves
// stay.
TEST_F(InstallTest, PendingRestartDeletionsOfTheInstalledFilesAreWithdrawn)
{
    CKeyKeeper pending(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager");
    m_params.systemScheduler = 0;
    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    const std::string folder = m_target.substr(0, m_target.size() - 1);
    const std::string other = m_source + "other.txt";
    ASSERT_TRUE(WriteWholeFile(other, "x"));
    // A null second name asks for a deletion at the next restart. The four requests are two
    // program files, a file outside the target and the target folder itself.
    ASSERT_TRUE(MoveFileExAtRestart((m_target + "unsetup.exe").c_str(), nullptr));
    // In capitals on purpose: Windows treats the name as tasker.exe, so the installation has to
    // find the entry without regard to case.
    ASSERT_TRUE(MoveFileExAtRestart((m_target + "TASKER.EXE").c_str(), nullptr));
    ASSERT_TRUE(MoveFileExAtRestart(other.c_str(), nullptr));
    // The folder is queued without a final backslash, a form that a search for the files' common
    // prefix would miss.
    ASSERT_TRUE(MoveFileExAtRestart(folder.c_str(), nullptr));

    ASSERT_EQ(InstallProduct(m_params), kInstallDone);
    std::vector<char> data(65536, '\0');
    DWORD size = (DWORD)data.size() - 2;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                            0, KEY_READ, &key),
              ERROR_SUCCESS);
    // With no deletion left the value itself may be gone, which counts as an empty list. The size
    // is then set to 0 so that the unused buffer is not taken for data.
    if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr, (BYTE*)data.data(),
                         &size) != ERROR_SUCCESS)
        size = 0;
    RegCloseKey(key);
    // Built with an explicit size, because the data has a zero after each name and a plain
    // conversion would stop at the first.
    std::string all(data.data(), size);
    for (char& c : all)
        c = (char)tolower((unsigned char)c);
    auto lower = [](std::string text) {
        for (char& c : text)
            c = (char)tolower((unsigned char)c);
        return text;
    };
    EXPECT_EQ(all.find(lower(m_target)), std::string::npos) << "nothing of the target is pending";
    // The check above looks for the folder with its backslash and so covers the files in it. The
    // folder's own entry ends right after the name, so it is searched for together with its
    // terminator.
    EXPECT_EQ(all.find(lower(folder) + std::string(1, '\0')), std::string::npos);
    EXPECT_NE(all.find(lower(other)), std::string::npos) << "other pending moves stay";
}

// The shared property-page extension is replaced only by a copy that is in
// place: one that cannot be copied leaves the installed module and its
// registration alone, and the installation says so and goes on.
TEST_F(InstallTest, ASharedExtensionThatCannotBeCopiedKeepsTheInstalledOne)
{
    const std::string shared = m_common + "\\NorvaneSoft Shared\\";
    ASSERT_TRUE(CreateDirectoryA(m_common.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(shared.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(shared + "pagext.dll", "the installed page"));
    ASSERT_TRUE(DeleteFileA((m_source + "pagext.dll").c_str()));

    // Neither a question nor a registration is expected: the copy fails first, and the installed
    // module has to stay as it was.
    EXPECT_EQ(InstallSharedShellExtension(m_source.c_str(), nullptr), kSharedExtensionNotCopied);
    EXPECT_EQ(ReadWholeFile(shared + "pagext.dll"), "the installed page");
    EXPECT_TRUE(g_registrations.empty());

    m_params.systemScheduler = 0;
    // Leaves the shared extension as the only one to install, so the single box below belongs to
    // it.
    m_params.contextMenuItem = 0;
    EXPECT_EQ(InstallProduct(m_params), kInstallDone);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "Unable to copy the shell extension \"" + shared +
                                   "pagext.dll\". The installed one is kept.");
    EXPECT_EQ(ReadWholeFile(shared + "pagext.dll"), "the installed page");
    EXPECT_FALSE(PathExists(shared + "pagext.dll.0"));
}

// The first page's rules for the target folder.
TEST(TargetFolderTest, AcceptsOnlyFullFoldersThatAreNotRootsNorTheSourceAndFit)
{
    CTempFolder source("zsetupsrc");
    const std::string sourceFolder = source.Path();
    // Path() ends with a backslash; without it the folder is written the way a user would type it.
    // The table has both forms, and the second is also in capitals, since the source folder has to
    // be recognised in either.
    const std::string sourceBare = sourceFolder.substr(0, sourceFolder.size() - 1);
    std::string upper = sourceBare;
    for (char& c : upper)
        c = (char)toupper((unsigned char)c);
    // The 3 characters of "C:\" plus LongestTargetFolder() - 3 letters make exactly the longest
    // path allowed. The row with one more letter has to be refused as too long.
    const std::string fits = "C:\\" + std::string(LongestTargetFolder() - 3, 'a');
    struct Case {
        std::string folder;
        TargetFolderCheck check;
        std::string normalized;
    };
    // The path is made canonical before it is judged: "c:/Tools/../Zub" becomes "c:\Zub" with the
    // drive letter as typed, and "C:\Zub\.." turns out to be a root. "\Zub" and "C:Zub" depend on
    // the current drive or folder and are therefore not full paths.
    const Case cases[] = {
        {"C:\\Program Files\\Zub Scheduler", TargetFolderCheck::Accepted,
         "C:\\Program Files\\Zub Scheduler"},
        {"C:\\Program Files\\Zub Scheduler\\", TargetFolderCheck::Accepted,
         "C:\\Program Files\\Zub Scheduler"},
        {"c:/Tools/../Zub", TargetFolderCheck::Accepted, "c:\\Zub"},
        {"\\\\server\\share\\Zub", TargetFolderCheck::Accepted, "\\\\server\\share\\Zub"},
        {fits, TargetFolderCheck::Accepted, fits},
        {fits + "a", TargetFolderCheck::TooLong, ""},
        {"ZubRel", TargetFolderCheck::NotFullPath, ""},
        {"\\Zub", TargetFolderCheck::NotFullPath, ""},
        {"C:Zub", TargetFolderCheck::NotFullPath, ""},
        {"C:\\Zub|Tools", TargetFolderCheck::NotFullPath, ""},
        {"C:\\Zub\\a:b", TargetFolderCheck::NotFullPath, ""},
        {"\\\\server", TargetFolderCheck::NotFullPath, ""},
        {"C:\\", TargetFolderCheck::Root, ""},
        {"D:/", TargetFolderCheck::Root, ""},
        {"C:\\Zub\\..", TargetFolderCheck::Root, ""},
        {"\\\\server\\share\\", TargetFolderCheck::Root, ""},
        {sourceBare, TargetFolderCheck::SourceFolder, ""},
        {upper + "\\", TargetFolderCheck::SourceFolder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // A marker for the output: a refused folder must leave the caller's text as it was, and an
        // accepted one must replace it.
        std::string normalized = "unchanged";
        EXPECT_EQ(CheckTargetFolder(c.folder, sourceFolder, &normalized), c.check);
        EXPECT_EQ(normalized, c.check == TargetFolderCheck::Accepted ? c.normalized : "unchanged");
    }
}

namespace {

// Counts the WM_CLOSE messages each window receives (its user data).
LRESULT CALLBACK CountingWindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CLOSE) {
        // The user data of a new window is 0, so it can serve as a counter of its own for each
        // window. Returning 0 without the default handling keeps the window alive, and its count
        // can be read afterwards.
        SetWindowLongPtrA(window, GWLP_USERDATA, GetWindowLongPtrA(window, GWLP_USERDATA) + 1);
        return 0;
    }
    return DefWindowProcA(window, msg, wp, lp);
}

}  // namespace

// The user executive and the Terminals of versions 1 to 7 are asked to
// close; the Terminal of this version and look-alikes are not.
TEST(CloseRunningProgramsTest, ClosesTheExecutiveAndOlderTerminalsOnly)
{
    WNDCLASSA cls = {};
    cls.lpfnWndProc = CountingWindowProc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = kZubWindowClass;
    ASSERT_NE(RegisterClassA(&cls), 0);
    cls.lpszClassName = "ZubInstallTestOther";
    ASSERT_NE(RegisterClassA(&cls), 0);
    struct Window {
        const char* className;
        const char* title;
        // What the test expects, not what has happened; the count in the window's user data is
        // compared with it.
        bool closed;
        HWND handle;
    };
    // The executive is recognised by class and title together, so its title under another class
    // must not match. The older Terminals are recognised by their title with a number from 1 to 7:
    // both ends are tried, and 8 lies just outside.
    Window windows[] = {
        {kZubWindowClass, kZubWindowTitle, true, nullptr},
        {"ZubInstallTestOther", "Zub Scheduler 1", true, nullptr},
        {"ZubInstallTestOther", "Zub Scheduler 7", true, nullptr},
        {"ZubInstallTestOther", "Zub Scheduler 8", false, nullptr},
        {"ZubInstallTestOther", kZubWindowTitle, false, nullptr},
    };
    for (Window& w : windows) {
        w.handle = CreateWindowA(w.className, w.title, WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(w.handle, nullptr);
    }
    CloseRunningPrograms();
    MSG msg;
    // Posted messages wait in this thread's queue and reach the window procedure only when they
    // are dispatched. Without this loop a posted WM_CLOSE would leave the count at 0.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    for (Window& w : windows) {
        SCOPED_TRACE(std::string(w.className) + " " + w.title);
        LONG_PTR closes = GetWindowLongPtrA(w.handle, GWLP_USERDATA);
        // More than zero is enough, since a window may be asked more than once; the others must
        // not be asked at all.
        if (w.closed)
            EXPECT_GT(closes, 0);
        else
            EXPECT_EQ(closes, 0);
        // Destroyed here because the classes cannot be unregistered below while windows of theirs
        // exist.
        DestroyWindow(w.handle);
    }
    UnregisterClassA(kZubWindowClass, GetModuleHandleA(nullptr));
    UnregisterClassA("ZubInstallTestOther", GetModuleHandleA(nullptr));
}
