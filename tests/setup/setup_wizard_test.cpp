// The installer's wizard as a person meets it: the background window and
// the three pages run modally, driven by messages (texts typed, rows and
// boxes clicked, Next, Cancel and Finish pressed), in both looks. The
// installation behind the second page runs on scratch folders with every
// key redirected below a scratch key; boxes, registrations and program
// starts are recorded.
#include "CPropertySheet.h"
#include "CSetupApp.h"
#include "DialogDriving.h"
#include "InstallParams.h"
#include "InstallSeams.h"
#include "MessageDialog.h"
#include "Privileges.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// One recorded request for a message box. The texts are copied into strings, so a later step can
// compare them after the caller's buffers are gone.
struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

std::vector<Box> g_boxes;
// Answers for the coming boxes, used from the front. A test fills this before it presses the
// button that asks; once it is empty, RecordBox answers IDOK.
std::deque<int> g_answers;
std::vector<std::string> g_started;
int g_registrations = 0;

// Returns at once instead of showing anything, so the wizard goes on as if a person had answered.
// The box is recorded before an answer is chosen, which lets the next step wait for g_boxes to be
// filled.
int RecordBox(HWND owner, const char* text, const char* caption, UINT type)
{
    g_boxes.push_back({owner, text, caption, type});
    if (g_answers.empty())
        return IDOK;
    int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

// Feeds the same list and answer queue as RecordBox, so the tests see both kinds of box in the
// order they were asked for.
int RecordDialog(HWND owner, const char* text, const char* caption, unsigned style)
{
    return RecordBox(owner, text, caption, style);
}

// Both arguments are ignored, so registering and unregistering count alike. A total of zero
// therefore means that neither was tried.
DWORD RecordRegistration(const char*, int)
{
    ++g_registrations;
    return 0;
}

int RecordStart(const char* commandLine, int)
{
    g_started.push_back(commandLine);
    return 0;
}

DWORD NoService()
{
    return 0;
}

void NoClosing() {}

const char kScratchKey[] = "Software\\Zub Setup Wizard Test";

// The wizard sheet of this thread: the visible dialog that answers with a
// current page.
HWND FindSheet()
{
    // Stays null until a sheet is visible. The first step of each test treats that as "not yet"
    // and returns false.
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lp) -> BOOL {
            char name[32] = "";
            GetClassNameA(window, name, sizeof(name));
            // Message boxes share the class name #32770 with the sheet, so the name alone is not
            // enough. A dialog that is no property sheet leaves the page message unhandled and
            // yields 0.
            if (std::string(name) == "#32770" && IsWindowVisible(window) &&
                SendMessageA(window, PSM_GETCURRENTPAGEHWND, 0, 0)) {
                *reinterpret_cast<HWND*>(lp) = window;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&found);
    return found;
}

// The list view keeps the number of the state image in bits 12 to 15, where 1 is an empty box and
// 2 a checked one. A checked row gives 0x2000, and 0x2000 >> 12 is 2.
bool RowChecked(HWND list, int row)
{
    return ((SendMessageA(list, LVM_GETITEMSTATE, (WPARAM)row, LVIS_STATEIMAGEMASK) &
             LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// The list view notifies its parent while this message is still being handled. When the call
// returns, the page has already reacted and its texts and checks can be read.
void SetRowChecked(HWND list, int row, bool checked)
{
    LVITEMA item = {};
    // The mask limits the change to the check box; the row's selection and focus stay as they are.
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&item);
}

// A scratch distribution folder with stand-ins for the product's files, and
// the seams pointed at scratch places.
class SetupWizardTest : public testing::Test {
protected:
    void SetUp() override
    {
        // These records are globals and outlive the fixture object, so each test has to start by
        // emptying them.
        g_boxes.clear();
        g_answers.clear();
        g_started.clear();
        g_registrations = 0;
        m_source = TestScratchFolder("wsrc");
        std::string roots = TestScratchFolder("wroot");
        // Only the name is made here, not the folder. The cancel test relies on that when it
        // expects the folder to be missing.
        m_target = roots + "Zub Scheduler";
        const std::string bin = TestProgramFolder();
        for (const char* name : {"zub.exe", "pagext.dll", "zubshext.dll", "tasker.exe",
                                 "taskernt.exe", "zub.chm", "unsetup.exe", "whatsnew.txt",
                                 "kill.exe", "zub.pro", "zub.wav", "tips.txt"})
            ASSERT_TRUE(WriteWholeFile(m_source + name, std::string("stand-in ") + name));
        ASSERT_TRUE(CreateDirectoryA((roots + "Programs").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((roots + "Desktop").c_str(), nullptr));

        RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey);
        // The seams are shared by the whole program. The copy must be taken before the reference
        // below changes them, or TearDown would put the scratch settings back.
        m_previous = CurrentInstallSeams();
        InstallSeams& seams = CurrentInstallSeams();
        seams.sourceFolder = m_source;
        seams.programsFolder = roots + "Programs";
        seams.desktopFolder = roots + "Desktop";
        seams.commonFilesFolder = roots + "Common Files";
        seams.redirectRoot = HKEY_CURRENT_USER;
        seams.redirectPath = kScratchKey;
        seams.messageBox = RecordBox;
        seams.messageDialog = RecordDialog;
        seams.registerComServer = RecordRegistration;
        seams.closeRunningPrograms = NoClosing;
        seams.runProgram = RecordStart;
        seams.startSystemService = NoService;
    }

    void TearDown() override
    {
        CurrentInstallSeams() = m_previous;
        RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey);
        // The background window posts the quit message when it goes; it must
        // not end a later test's modal loop.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    std::string m_source;
    std::string m_target;
    InstallSeams m_previous;
};

}  // namespace

// RunSetupWizard does not return until the wizard closes, so all steps are laid out beforehand and
// act while it runs. Their lambdas hold the locals by reference, which works because these live
// until the end of the test.
TEST_F(SetupWizardTest, ThePagesCollectTheChoicesInstallAndFinishStartsTheExecutive)
{
    // Asks the same function for the default folder, so the comparison holds on machines with
    // different program folders.
    char proposed[MAX_PATH] = "";
    DefaultInstallFolder(proposed, MAX_PATH);
    HWND sheet = nullptr;
    HWND page = nullptr;
    HWND list = nullptr;
    const bool admin = IsUserAdmin() != 0;
    std::vector<std::string> failures;
    // Notes a failure and lets the step go on to press its button. The wizard can still reach its
    // end, and the list is reported after it has closed.
    auto check = [&](bool ok, const std::string& what) {
        if (!ok)
            failures.push_back(what);
    };

    // A step returns false while the state it waits for has not come, and true once it has acted,
    // which moves on to the next.
    TimedSteps steps({
        // Page 1 proposes the default folder; an empty folder is refused.
        [&] {
            sheet = FindSheet();
            if (!sheet || ActivePageIndex(sheet) != 0)
                return false;
            page = ActivePage(sheet);
            check(ItemText(page, 501) == proposed, "proposed " + ItemText(page, 501));
            check(TextOf(sheet) == "Zub Scheduler 8 Setup (Step 1 of 3)",
                  "caption " + TextOf(sheet));
            HWND background = FindWindowA("ZubSCDInstallWnd", "Zub Scheduler Setup");
            check(background != nullptr && IsWindowVisible(background), "background");
            RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            SaveScreenSnapshot(screen, "background");
            SaveWindowSnapshot(sheet, "page1");
            SetWindowTextA(GetDlgItem(page, 501), "   ");
            PressSheetButton(sheet, PSBTN_NEXT);
            return true;
        },
        [&] {
            if (g_boxes.empty())
                return false;
            check(g_boxes[0].text == "Install folder was not specified.\t ", g_boxes[0].text);
            check(g_boxes[0].caption == "Error", g_boxes[0].caption);
            check(g_boxes[0].type == MB_ICONERROR, "type");
            // The box must belong to the page, not to the sheet around it.
            check(g_boxes[0].owner == page, "owner");
            check(ActivePageIndex(sheet) == 0, "stays on page 1");
            // Emptied so that the check after the run sees only boxes that came later; none is
            // expected.
            g_boxes.clear();
            // The two blanks on either side test the trimming: the record must end up with
            // m_target alone.
            SetWindowTextA(GetDlgItem(page, 501), ("  " + m_target + "  ").c_str());
            PressSheetButton(sheet, PSBTN_NEXT);
            return true;
        },
        // Page 2: the components, their descriptions and the options.
        [&] {
            if (ActivePageIndex(sheet) != 1)
                return false;
            // Every page is a dialog of its own, so the handle from page 1 cannot reach these
            // controls.
            page = ActivePage(sheet);
            list = GetDlgItem(page, 1012);
            check(TextOf(sheet) == "Zub Scheduler 8 Setup (Step 2 of 3)",
                  "caption " + TextOf(sheet));
            check(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 3, "three rows");
            check(ListCellText(list, 0, 0) == "User Scheduler" && ListCellText(list, 0, 1) == "1.6Mb", "row 0");
            check(ListCellText(list, 1, 0) == "System Scheduler" && ListCellText(list, 1, 1) == "0.2Mb",
                  "row 1");
            check(ListCellText(list, 2, 0) == "Tarrow@Utilities Shell Extension" &&
                      ListCellText(list, 2, 1) == "0.1Mb",
                  "row 2");
            // The System Scheduler row starts checked for an administrator only; the other two
            // start checked for anyone.
            check(RowChecked(list, 0) && RowChecked(list, 1) == admin && RowChecked(list, 2),
                  "initial checks");
            check(ItemText(page, 1013) == "Select the software components to be installed.",
                  "description " + ItemText(page, 1013));
            for (int id : {1007, 1008, 1010})
                check(IsDlgButtonChecked(page, id) == BST_CHECKED, "option " + std::to_string(id));
            check(SendDlgItemMessageA(page, 1101, CB_GETCURSEL, 0, 0) == 1, "NT detected");
            SaveWindowSnapshot(sheet, "page2");

            // The user component cannot be left out.
            SetRowChecked(list, 0, false);
            // The page restores the check while the change is being reported, so no waiting step
            // is needed.
            check(RowChecked(list, 0), "row 0 checked again");
            // rfind with position 0 looks only at the start of the text, which makes this a prefix
            // test.
            check(ItemText(page, 1013).rfind("User Scheduler\n\nZub Scheduler manages", 0) == 0,
                  "user description");
            // The System Scheduler row is left out by hand (the service has
            // tests of its own); the description follows.
            SetRowChecked(list, 1, !RowChecked(list, 1));
            // Without administrator rights the row starts unchecked, and clearing it directly
            // would change nothing, so no new description would appear. Toggling first forces a
            // change: checked goes to unchecked and stays, unchecked goes to checked and back.
            SetRowChecked(list, 1, false);
            check(ItemText(page, 1013).rfind("System Scheduler\n\nSystem Schedule doesn't", 0) ==
                      0,
                  "system description");
            // Clears the first option; it comes back below as desktopIcon 0, while the two options
            // left alone come back as 1.
            Click(page, 1007);
            PressSheetButton(sheet, PSBTN_NEXT);
            return true;
        },
        // Page 3, after the installation.
        [&] {
            if (ActivePageIndex(sheet) != 2)
                return false;
            check(TextOf(sheet) == "Zub Scheduler 8 Setup (Final step)",
                  "caption " + TextOf(sheet));
            SaveWindowSnapshot(sheet, "page3");
            PressSheetButton(sheet, PSBTN_FINISH);
            return true;
        },
    });

    InstallParams params;
    EXPECT_EQ(RunSetupWizard(params), ID_WIZFINISH);
    // Had the wizard closed early, the remaining steps and their checks would have been skipped
    // silently; this catches it.
    EXPECT_TRUE(steps.Finished());
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;

    // The record the pages filled; the folder's blanks are trimmed.
    EXPECT_EQ(std::string(params.targetFolder), m_target);
    EXPECT_EQ(params.systemScheduler, 0);
    EXPECT_EQ(params.sharedShellExtension, 1);
    EXPECT_EQ(params.desktopIcon, 0);
    EXPECT_EQ(params.startMenuIcons, 1);
    EXPECT_EQ(params.contextMenuItem, 1);
    EXPECT_EQ(params.osFamily, kOsFamilyWindowsNT);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front().text;

    // The installation ran with those choices; Finish started the executive.
    EXPECT_EQ(ReadWholeFile(m_target + "\\tasker.exe"), "stand-in tasker.exe");
    // This file is copied although the System Scheduler was left out.
    EXPECT_EQ(ReadWholeFile(m_target + "\\taskernt.exe"), "stand-in taskernt.exe");
    // Must stop the test here, since indexing an empty vector below would be undefined.
    ASSERT_FALSE(g_started.empty());
    // The path contains a blank, as in "Zub Scheduler", so the command line has to carry it in
    // quotes.
    EXPECT_EQ(g_started[0], "\"" + m_target + "\\tasker.exe\"");
}

// Cancels once on each of the first two pages, answering No and then Yes. The installation starts
// with Next on page 2, which is not pressed here.
TEST_F(SetupWizardTest, CancelAsksAndOnlyYesQuitsWithNothingInstalled)
{
    HWND sheet = nullptr;
    std::vector<std::string> failures;
    TimedSteps steps({
        [&] {
            sheet = FindSheet();
            if (!sheet)
                return false;
            SetWindowTextA(GetDlgItem(ActivePage(sheet), 501), m_target.c_str());
            g_answers = {IDNO};
            PressSheetButton(sheet, PSBTN_CANCEL);
            return true;
        },
        [&] {
            if (g_boxes.empty())
                return false;
            if (g_boxes[0].text != "Zub Scheduler is not completely installed on your computer.\t "
                                   "\r\nAre you sure you want to quit Setup ?" ||
                g_boxes[0].caption != "Warning" || g_boxes[0].type != (MB_ICONWARNING | MB_YESNO))
                failures.push_back("question " + g_boxes[0].text);
            // No keeps the wizard; the second page asks as well.
            PressSheetButton(sheet, PSBTN_NEXT);
            return true;
        },
        [&] {
            // Reaching page 2 shows that No kept the wizard usable. The single IDNO is used up by
            // now, so the next answer has to be queued afresh.
            if (ActivePageIndex(sheet) != 1)
                return false;
            g_answers = {IDYES};
            PressSheetButton(sheet, PSBTN_CANCEL);
            return true;
        },
    });
    InstallParams params;
    EXPECT_EQ(RunSetupWizard(params), IDCANCEL);
    EXPECT_TRUE(steps.Finished());
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    // One question for each Cancel; the accepted folder raised no box in between.
    EXPECT_EQ(g_boxes.size(), 2u);
    // The folder was typed and accepted on page 1, yet accepting it must not create it.
    EXPECT_EQ(GetFileAttributesA(m_target.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(g_registrations, 0);
    EXPECT_TRUE(g_started.empty());
}
