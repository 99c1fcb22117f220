// The Terminal's small dialogs as a person meets them: real dialogs on the
// display, driven by clicks, keys, drops and the close box; results read from
// the windows, the registry and the files. Each dialog goes into the gallery.
#include "AboutDlg.h"
#include "CPropertySheet.h"
#include "DialogDriving.h"
#include "DialogSettings.h"
#include "FileChoosers.h"
#include "HelpTopic.h"
#include "MessageDialog.h"
#include "NUSRDlg.h"
#include "RecordingHelpViewer.h"
#include "ScdPropsPage.h"
#include "SelSchedDlg.h"
#include "SysInfo.h"
#include "SysInfoTexts.h"
#include "TerminalDialogsRes.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "TipOfDayDlg.h"
#include "XHeaderCtrl.h"
#include "XXPTheme.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Puts a recording viewer in place of the real one for each test, so a click on Credits leaves a
// command line to inspect instead of starting a help program. The earlier viewer must be put back
// in TearDown, before m_viewer is destroyed, or the program would keep a pointer to a dead object.
class AboutBoxTest : public testing::Test {
protected:
    void SetUp() override { m_previous = SetHelpViewer(&m_viewer); }
    void TearDown() override { SetHelpViewer(m_previous); }
    RecordingHelpViewer m_viewer;
    IHelpViewer* m_previous = nullptr;
};

TEST_F(AboutBoxTest, FromTheHelpMenuCreditsOpensTheCreditsTopicInHtmlHelp)
{
    CAboutDlg about;
    about.m_nHelpType = 1;
    // The steps capture these locals by reference and fill them while DoModal runs, so they are
    // declared before the steps and checked after DoModal returns.
    HWND box = nullptr;
    bool creditsEnabled = false;
    LOGFONTA versionFont = {};
    std::string version, date;
    // DoModal blocks until the dialog ends, so the steps must be set up first; they run in order
    // from within its message loop. A step that returns false is tried again later, and true moves
    // on to the next.
    TimedSteps timed({
        WaitForDialog("About", &box),
        [&] {
            creditsEnabled = ::IsWindowEnabled(::GetDlgItem(box, IDC_ABOUT_CREDITS));
            // WM_GETFONT returns only a handle; GetObject turns it into a LOGFONT whose weight can
            // be compared after the box is gone.
            HFONT font = (HFONT)::SendDlgItemMessageA(box, IDC_ABOUT_VERSION, WM_GETFONT, 0, 0);
            ::GetObjectA(font, sizeof(versionFont), &versionFont);
            // Texts are read while the box is open, because its controls no longer exist once
            // DoModal returns.
            version = ItemText(box, IDC_ABOUT_VERSION);
            SaveWindowSnapshot(box, "about");
            Click(box, IDC_ABOUT_CREDITS);
            return true;
        },
        [&] {
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(creditsEnabled);
    EXPECT_EQ(version, "Zub Scheduler, Version 8.20, Build 811");
    EXPECT_EQ(versionFont.lfWeight, FW_BOLD);
    ASSERT_EQ(m_viewer.commandLines.size(), 1u);
    // Only fragments are compared, since the folders of hh.exe and of the help file depend on the
    // machine. The quotes in them show that the program and the topic are each quoted separately,
    // as paths with spaces need.
    EXPECT_NE(m_viewer.commandLines[0].find("hh.exe\" \""), std::string::npos);
    EXPECT_NE(m_viewer.commandLines[0].find("Zub.chm::/Credits.htm\""), std::string::npos);
}

TEST_F(AboutBoxTest, AboutOnlyHasItsOwnCaptionAndNoCredits)
{
    CAboutDlg about;
    about.m_bAboutOnly = 1;
    HWND box = nullptr;
    // Starts as true, the opposite of the expected result, so the check cannot pass if the step
    // never ran.
    bool creditsEnabled = true;
    TimedSteps timed({
        WaitForDialog("About Zub Scheduler", &box),
        [&] {
            creditsEnabled = ::IsWindowEnabled(::GetDlgItem(box, IDC_ABOUT_CREDITS));
            SaveWindowSnapshot(box, "about-only");
            ::PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        },
    });
    // The close box ends the dialog as Cancel, whereas the OK button in the test above gives IDOK.
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_FALSE(creditsEnabled);
    EXPECT_TRUE(m_viewer.commandLines.empty());
}

TEST_F(AboutBoxTest, AFileDroppedOnTheBoxShowsThePictureBoxAndNothingElse)
{
    CAboutDlg about;
    HWND box = nullptr;
    HWND picture = nullptr;
    bool pictureOwnedByBox = false;
    TimedSteps timed({
        WaitForDialog("About", &box),
        [&] {
            // The file serves only as something to drop; nothing in the test looks at its
            // contents.
            DropFile(box, "C:\\windows\\win.ini");
            return true;
        },
        WaitForDialog("Oria", &picture),
        [&] {
            // The owner must be read while the picture box still exists, hence before the close
            // message is posted.
            pictureOwnedByBox = ::GetWindow(picture, GW_OWNER) == box;
            SaveWindowSnapshot(picture, "oria");
            ::PostMessageA(picture, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        },
        [&] { return !::IsWindow(picture); },
        [&] {
            // Reached only after the step before it has seen the picture window disappear, so OK
            // goes to a box that has no other dialog open above it.
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(pictureOwnedByBox);
    // Shows that the run went through all its steps, including the wait for the picture box to
    // close.
    EXPECT_TRUE(timed.Finished());
}

// The new user's dialog: the user's Scheduler key is kept as it was.
class NewUserDialogTest : public testing::Test {
protected:
    CKeyKeeper m_scheduler{HKEY_CURRENT_USER, kSchedulerKeyPath};
    // Fixture members are built before SetUp runs, so the keeper is in place before DAT is
    // deleted. With DAT gone, anything found later was stored by the dialog under test.
    void SetUp() override { RegDeleteKeyValueA(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT"); }

    static std::string StoredDat(DWORD* type = nullptr, DWORD* size = nullptr)
    {
        char data[1400] = "";
        DWORD dataSize = sizeof(data);
        DWORD dataType = REG_NONE;
        // Any type is accepted here, so a value stored with the wrong type reaches the test's own
        // type check instead of looking absent. RRF_NOEXPAND keeps environment variables in the
        // text as stored.
        if (RegGetValueA(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT",
                         RRF_RT_ANY | RRF_NOEXPAND, &dataType, data, &dataSize) != ERROR_SUCCESS)
            return "<none>";
        if (type)
            *type = dataType;
        if (size)
            *size = dataSize;
        return data;
    }
    static std::string UserName()
    {
        char user[300] = "";
        // The size goes in as the capacity in characters, which for the ANSI call equals the
        // bytes. If the call fails, the empty initial text is returned.
        DWORD size = sizeof(user);
        ::GetUserNameA(user, &size);
        return user;
    }
};

TEST_F(NewUserDialogTest, ProposesThePathRefusesBlanksAndStoresTheConfirmedFile)
{
    CNUSRDlg dialog;
    std::string proposed = "C:\\Apps\\" + UserName() + ".zsf";
    // m_szPath works in both directions: before DoModal it holds the proposed path, after OK the
    // confirmed one.
    lstrcpyA(dialog.m_szPath, proposed.c_str());
    HWND box = nullptr;
    std::string shownPath, shownUser, errorText;
    bool userReadOnly = false, stayedOpen = false;
    // Three groups of steps are joined: look at the dialog and press OK on blanks, read and close
    // the error box, then check the dialog and confirm a good path. ReadAndCloseBox supplies steps
    // of its own, which is why Then is nested.
    TimedSteps timed(Then(Then({WaitForDialog("Zub Scheduler", &box),
                                [&] {
                                    shownPath = ItemText(box, IDC_NEWUSER_FILE);
                                    shownUser = ItemText(box, IDC_NEWUSER_USER);
                                    // ES_READONLY is a style bit of the edit control, so it is
                                    // masked out of the whole style word.
                                    userReadOnly = (::GetWindowLongPtrA(
                                                        ::GetDlgItem(box, IDC_NEWUSER_USER),
                                                        GWL_STYLE) &
                                                    ES_READONLY) != 0;
                                    SaveWindowSnapshot(box, "new-user");
                                    ::SetDlgItemTextA(box, IDC_NEWUSER_FILE, "    ");
                                    // This step has to return before the error box can be handled,
                                    // because the box is closed by the steps that come after it.
                                    PostClick(box, IDOK);
                                    return true;
                                }},
                               ReadAndCloseBox("Error", &errorText)),
                          {[&] {
                              // Read after the error box has been closed, so it tells whether the
                              // refusal left the dialog itself alive.
                              stayedOpen = ::IsWindow(box);
                              ::SetDlgItemTextA(box, IDC_NEWUSER_FILE,
                                                "  D:\\Schedules\\mine.zsf  ");
                              Click(box, IDOK);
                              return true;
                          }}));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownPath, proposed);
    EXPECT_EQ(shownUser, UserName());
    EXPECT_TRUE(userReadOnly);
    // The tabs and the final space belong to the message; the comparison is exact.
    EXPECT_EQ(errorText, "Schedule file was not specified.\t\t ");
    EXPECT_TRUE(stayedOpen) << "an empty path keeps the dialog open";
    // The path was entered with two spaces on each side, so this also shows that they are trimmed
    // before the path is kept and stored.
    EXPECT_STREQ(dialog.m_szPath, "D:\\Schedules\\mine.zsf");
    DWORD type = 0, size = 0;
    EXPECT_EQ(StoredDat(&type, &size), "D:\\Schedules\\mine.zsf");
    EXPECT_EQ(type, (DWORD)REG_SZ);
    // The path has 21 characters, so 22 bytes are expected.
    EXPECT_EQ(size, sizeof("D:\\Schedules\\mine.zsf")) << "stored with its terminating zero";
}

TEST_F(NewUserDialogTest, EscapeStoresNothingAndKeepsTheProposedPath)
{
    CNUSRDlg dialog;
    lstrcpyA(dialog.m_szPath, "C:\\Apps\\guest.zsf");
    HWND box = nullptr;
    TimedSteps timed({
        WaitForDialog("Zub Scheduler", &box),
        [&] {
            ::SetDlgItemTextA(box, IDC_NEWUSER_FILE, "C:\\other.zsf");
            ::SetFocus(::GetDlgItem(box, IDC_NEWUSER_FILE));
            ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The edit field held C:\other.zsf when Escape came, so the field must not be copied into
    // m_szPath on Cancel.
    EXPECT_STREQ(dialog.m_szPath, "C:\\Apps\\guest.zsf");
    EXPECT_EQ(StoredDat(), "<none>");
}

// A path longer than the executives read back (259 characters) is refused
// with its lengths: nothing is stored and the proposed path stays the
// dialog's result.
TEST_F(NewUserDialogTest, APathTooLongForTheExecutivesIsRefused)
{
    CNUSRDlg dialog;
    lstrcpyA(dialog.m_szPath, "C:\\Apps\\guest.zsf");
    // 3 characters of drive, 292 of name and 4 of extension make 299, the length that the error
    // text must report.
    const std::string tooLong = "C:\\" + std::string(292, 'l') + ".zsf";
    ASSERT_EQ(tooLong.size(), 299u);
    HWND box = nullptr;
    std::string errorText;
    bool stayedOpen = false;
    TimedSteps timed(Then(Then({WaitForDialog("Zub Scheduler", &box),
                                [&] {
                                    ::SetDlgItemTextA(box, IDC_NEWUSER_FILE, tooLong.c_str());
                                    PostClick(box, IDOK);
                                    return true;
                                }},
                               ReadAndCloseBox("Error", &errorText)),
                          {[&] {
                              // Visibility is checked too, since a dialog that was hidden on its
                              // way to closing could still have a window.
                              stayedOpen = ::IsWindow(box) && ::IsWindowVisible(box);
                              PostClick(box, IDCANCEL);
                              return true;
                          }}));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(timed.Finished());
    EXPECT_EQ(errorText, "The path is 299 characters long; the Scheduler can read no more than "
                         "259.\nChoose a shorter path.\nNothing was stored.");
    EXPECT_TRUE(stayedOpen);
    EXPECT_STREQ(dialog.m_szPath, "C:\\Apps\\guest.zsf");
    // Cancelling after the refusal must not store the long path either, neither whole nor cut to
    // 259 characters.
    EXPECT_EQ(StoredDat(), "<none>");
}

TEST_F(NewUserDialogTest, ADroppedFileBecomesTheScheduleFile)
{
    CNUSRDlg dialog;
    lstrcpyA(dialog.m_szPath, "C:\\Apps\\guest.zsf");
    HWND box = nullptr;
    std::string afterDrop;
    TimedSteps timed({
        WaitForDialog("Zub Scheduler", &box),
        [&] {
            DropFile(box, "C:\\Dropped Folder\\work.zsf");
            return true;
        },
        [&] {
            // The drop may not have been handled yet when this step first runs. While the field
            // still shows the proposed path, the step returns false and is tried again.
            afterDrop = ItemText(box, IDC_NEWUSER_FILE);
            if (afterDrop == "C:\\Apps\\guest.zsf")
                return false;
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterDrop, "C:\\Dropped Folder\\work.zsf");
    // The path with a space in its folder arrives whole and unquoted, and OK stores it like a
    // typed one.
    EXPECT_EQ(StoredDat(), "C:\\Dropped Folder\\work.zsf");
}

// The tips dialog with a tips file beside the test program and the
// Terminal key kept as it was.
class TipOfDayTest : public testing::Test {
protected:
    CKeyKeeper m_terminal{HKEY_CURRENT_USER, kTerminalKeyPath};
    // The dialog is given no path for the tips, so the file has to lie where it looks: in the
    // folder of the test program.
    std::string m_tipsFile = TestProgramFolder() + "tips.txt";

    void SetUp() override
    {
        // The count of 3 matches the three sections. The \\n in the last text is a backslash and
        // an n in the file, which the dialog shows as a line break.
        std::ofstream(m_tipsFile, std::ios::binary)
            << "[Info]\r\nTIPS=3\r\n[TIP0]\r\nTEXT=Tip zero\r\n[TIP1]\r\nTEXT=Tip one\r\n"
               "[TIP2]\r\nTEXT=Tip two has\\ntwo lines.\r\n";
        // With both values gone, a test that does not call Store sees the defaults.
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kTerminalKeyPath, "nTip");
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kTerminalKeyPath, "TipsAtStart");
    }
    // Removes the file so that later tests do not find tips beside the program. Deleting it a
    // second time, after a test that already did so, merely fails without effect.
    void TearDown() override { ::DeleteFileA(m_tipsFile.c_str()); }

    // Sets the state the dialog finds at opening, in the formats it expects: the index as a DWORD,
    // the choice as the four bytes of an int in binary. Any other type or size would count as
    // missing and give the defaults.
    static void Store(DWORD next, int showAtStart)
    {
        ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, kTerminalKeyPath, "nTip", next),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kTerminalKeyPath, "TipsAtStart",
                                  REG_BINARY, &showAtStart, sizeof(showAtStart)),
                  ERROR_SUCCESS);
    }
    // Gives the stored bytes and their type as they are, so a test checks the format as well as
    // the number.
    static std::vector<BYTE> Raw(const char* name, DWORD& type)
    {
        return GetRawValue(HKEY_CURRENT_USER, kTerminalKeyPath, name, &type);
    }
};

struct TipRun {
    std::vector<std::string> shown;  // the tip at opening and after each Next Tip
    // Taken once at opening, before a toggle, so it shows the stored choice and not the changed
    // one.
    bool boxChecked = false;
    INT_PTR result = 0;
};

// Opens the dialog, presses Next Tip `nexts` times, optionally toggles the
// box, then closes it in the given way.
TipRun RunTips(int nexts, bool toggleBox, int closeWith, const char* snapshot = nullptr)
{
    TipRun run;
    CTipOfDayDlg dialog;
    HWND box = nullptr;
    // The steps hold references to run and box, which is sound because they do their work inside
    // DoModal, before this function returns.
    Steps steps{WaitForDialog("Tip of the Day", &box), [&] {
                    run.shown.push_back(ItemText(box, IDC_TIP_TEXT));
                    run.boxChecked = ::IsDlgButtonChecked(box, IDC_TIP_AT_STARTUP) == BST_CHECKED;
                    if (snapshot)
                        SaveWindowSnapshot(box, snapshot);
                    return true;
                }};
    // One step is added per press. The lambdas do not use i, which no longer exists when they run.
    for (int i = 0; i < nexts; ++i)
        steps.push_back([&] {
            Click(box, IDC_TIP_NEXT);
            // The text is read straight after the click, so the dialog must have replaced the tip
            // by the time Click returns.
            run.shown.push_back(ItemText(box, IDC_TIP_TEXT));
            return true;
        });
    if (toggleBox)
        steps.push_back([&] {
            Click(box, IDC_TIP_AT_STARTUP);
            return true;
        });
    // closeWith selects one of three ways out: IDCANCEL clicks the button, VK_ESCAPE posts the key
    // to the focused control, and anything else, such as 0, uses the close box. The key is posted,
    // not sent, because a dialog translates Escape only in messages taken from its queue.
    steps.push_back([&] {
        if (closeWith == IDCANCEL)
            Click(box, IDCANCEL);
        else if (closeWith == VK_ESCAPE)
            ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
        else
            ::PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    });
    // The steps must be complete by now, since the list is moved away here; the object has to stay
    // alive until DoModal returns.
    TimedSteps timed(std::move(steps));
    run.result = dialog.DoModal();
    return run;
}

TEST_F(TipOfDayTest, ShowsTheStoredTipThenWrapsAndStoresTheTipAfterTheOneOnScreen)
{
    // Index 2 is the last tip. The first Next Tip goes to 3, which wraps to 0, and the second
    // shows tip 1. On closing, the tip after that one, 2, is stored.
    Store(2, 1);
    TipRun run = RunTips(2, false, IDCANCEL, "tips");
    EXPECT_EQ(run.shown,
              (std::vector<std::string>{"Tip two has\n\rtwo lines.", "Tip zero", "Tip one"}));
    EXPECT_TRUE(run.boxChecked);
    EXPECT_EQ(run.result, IDCANCEL);
    DWORD type = 0;
    EXPECT_EQ(Raw("nTip", type), (std::vector<BYTE>{2, 0, 0, 0}));
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(Raw("TipsAtStart", type), (std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_EQ(type, (DWORD)REG_BINARY);
}

TEST_F(TipOfDayTest, AStoredIndexPastTheEndShowsTheFirstTip)
{
    // Index 7 of 3 tips falls back to tip 0, so the next tip stored is 1, not 8.
    Store(7, 1);
    TipRun run = RunTips(0, false, VK_ESCAPE);
    EXPECT_EQ(run.shown, (std::vector<std::string>{"Tip zero"}));
    DWORD type = 0;
    EXPECT_EQ(Raw("nTip", type), (std::vector<BYTE>{1, 0, 0, 0}));
}

TEST_F(TipOfDayTest, WithNoValuesTheFirstTipShowsAndTheBoxIsChecked)
{
    // Three presses from tip 0 show 1, 2 and, after the wrap, 0 again. The tip on screen at the
    // close is 0, so 1 is stored. The final 0 selects the close box.
    TipRun run = RunTips(3, false, 0);
    EXPECT_EQ(run.shown, (std::vector<std::string>{"Tip zero", "Tip one",
                                                   "Tip two has\n\rtwo lines.", "Tip zero"}));
    EXPECT_TRUE(run.boxChecked);
    DWORD type = 0;
    EXPECT_EQ(Raw("nTip", type), (std::vector<BYTE>{1, 0, 0, 0})) << "closed by the close box";
}

TEST_F(TipOfDayTest, UncheckingTheBoxStoresTipsAtStartZero)
{
    Store(0, 1);
    // The box starts checked from the stored 1, so a single click unchecks it.
    TipRun run = RunTips(0, true, IDCANCEL);
    DWORD type = 0;
    EXPECT_EQ(Raw("TipsAtStart", type), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(type, (DWORD)REG_BINARY);
}

TEST_F(TipOfDayTest, AtStartUpWithTipsOffNothingShowsAndNothingIsWritten)
{
    Store(1, 0);
    {
        // The inner block destroys this dialog and its watcher before the second run below opens a
        // dialog with the same caption.
        CTipOfDayDlg dialog;
        dialog.m_bStartup = 1;
        bool shown = false;
        // This step returns false every time, so it keeps being repeated and watches for the
        // dialog the whole time. Once seen, shown stays true.
        TimedSteps timed({[&] {
            shown = shown || FindShownDialog("Tip of the Day") != nullptr;
            return false;
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // The dialog may not appear a little later either, so messages are handled for another 100
        // ms with the watcher still active.
        PumpMessagesFor(100);
        EXPECT_FALSE(shown);
    }
    DWORD type = 0;
    // A start that shows nothing uses up no tip: the index stays 1 instead of moving on to 2.
    EXPECT_EQ(Raw("nTip", type), (std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_EQ(Raw("TipsAtStart", type), (std::vector<BYTE>{0, 0, 0, 0}));

    // From the main window's command the dialog opens, the box unchecked.
    TipRun run = RunTips(0, false, IDCANCEL);
    // RunTips leaves m_bStartup at its initial value, and the same stored choice of 0 then only
    // unchecks the box. Tip one shows because the silent start left the index alone.
    EXPECT_EQ(run.shown, (std::vector<std::string>{"Tip one"}));
    EXPECT_FALSE(run.boxChecked);
}

TEST_F(TipOfDayTest, AtStartUpWithTipsOnTheDialogShows)
{
    Store(0, 1);
    CTipOfDayDlg dialog;
    dialog.m_bStartup = 1;
    HWND box = nullptr;
    TimedSteps timed({WaitForDialog("Tip of the Day", &box), [&] {
                          Click(box, IDCANCEL);
                          return true;
                      }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The result alone proves nothing here, as a dialog suppressed at start-up returns IDCANCEL
    // too. The window handle shows that it really opened.
    EXPECT_NE(box, nullptr);
    DWORD type = 0;
    EXPECT_EQ(Raw("nTip", type), (std::vector<BYTE>{1, 0, 0, 0}));
}

TEST_F(TipOfDayTest, WithoutATipsFileTheDialogSaysSo)
{
    ::DeleteFileA(m_tipsFile.c_str());
    // One press of Next Tip, so the message must appear at opening and again after the press.
    TipRun run = RunTips(1, false, IDCANCEL);
    EXPECT_EQ(run.shown, (std::vector<std::string>{"The tips file \"tips.txt\" is absent.",
                                                   "The tips file \"tips.txt\" is absent."}));
}

struct SelectRun {
    INT_PTR result = 0;
    int chosen = -1;
    // Separates an OK that the dialog ignored from one that ended it, which the final result
    // cannot show once the fallback has closed the dialog.
    bool stayedAfterOk = false;
};

// Selects item (or none with -1), presses OK; when the dialog stays, double-
// clicks `fallback` (or cancels with -1).
SelectRun RunSelect(bool systemDisabled, bool oneTouch, int item, int fallback,
                    const char* snapshot = nullptr)
{
    SelectRun run;
    XSelSchedDlg dialog;
    dialog.m_bSystemDisabled = systemDisabled;
    dialog.m_bOneTouch = oneTouch;
    HWND box = nullptr;
    HWND list = nullptr;
    TimedSteps timed({
        WaitForDialog("Select the Schedule", &box),
        [&] {
            list = ::GetDlgItem(box, IDC_SCHEDULE_LIST);
            if (snapshot)
                SaveWindowSnapshot(box, snapshot);
            // With -1 the list is left as it opened, so OK is pressed with no row selected.
            if (item >= 0)
                SelectListRow(list, item);
            Click(box, IDOK);
            return true;
        },
        [&] {
            // Decides whether the OK in the step before was accepted. If so, there is nothing left
            // to drive and the step ends without using the fallback.
            run.stayedAfterOk = ::IsWindow(box) && ::IsWindowVisible(box);
            if (!run.stayedAfterOk)
                return true;
            if (fallback < 0) {
                Click(box, IDCANCEL);
                return true;
            }
            // LVM_GETITEMRECT reads the wanted part of the row from the left field before it fills
            // the rectangle, so LVIR_BOUNDS must be put there first.
            RECT rc = {LVIR_BOUNDS, 0, 0, 0};
            ::SendMessageA(list, LVM_GETITEMRECT, (WPARAM)fallback, (LPARAM)&rc);
            // The point lies 40 pixels inside the left edge and at half the row's height, in
            // client coordinates of the list as mouse messages need. The four messages after it
            // follow the order Windows uses for a double click: down, up, double click, up.
            LPARAM at = MAKELPARAM(rc.left + 40, (rc.top + rc.bottom) / 2);
            ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
            ::SendMessageA(list, WM_LBUTTONUP, 0, at);
            ::SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            ::SendMessageA(list, WM_LBUTTONUP, 0, at);
            return true;
        },
    });
    run.result = dialog.DoModal();
    // Copied whatever the result was, so after a cancel it is simply the value the dialog was left
    // with.
    run.chosen = dialog.m_nResult;
    return run;
}

TEST(ScheduleSelectionTest, WithoutASystemScheduleTheSystemItemCannotBeChosen)
{
    // Row 1 is the greyed System item and row 0 the fallback. Since OK on row 1 leaves the dialog
    // open, the IDOK and the 0 below can come only from the double click.
    SelectRun run = RunSelect(true, false, 1, 0, "select-system-disabled");
    EXPECT_TRUE(run.stayedAfterOk) << "OK on the greyed item does nothing";
    EXPECT_EQ(run.result, IDOK) << "a double click on the User item ends the dialog";
    EXPECT_EQ(run.chosen, 0);
}

TEST(ScheduleSelectionTest, ChoosesTheSystemScheduleWhenItIsOffered)
{
    // The -1 would cancel a dialog that stayed open, so a refused OK would show up as IDCANCEL.
    SelectRun run = RunSelect(false, false, 1, -1, "select");
    EXPECT_FALSE(run.stayedAfterOk);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.chosen, 1);
}

TEST(ScheduleSelectionTest, OkWithoutSelectionDoesNothingAndCancelDropsTheRequest)
{
    // No row and no fallback: OK must be ignored, and the helper then cancels.
    SelectRun run = RunSelect(false, false, -1, -1);
    EXPECT_TRUE(run.stayedAfterOk);
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST(ScheduleSelectionTest, ListShowsBothChoicesWithNothingSelected)
{
    XSelSchedDlg dialog;
    HWND box = nullptr;
    std::vector<std::string> texts;
    int selected = 0;
    DWORD extended = 0;
    TimedSteps timed({WaitForDialog("Select the Schedule", &box), [&] {
                          HWND list = ::GetDlgItem(box, IDC_SCHEDULE_LIST);
                          for (int i = 0; i < 2; ++i)
                              texts.push_back(ListCellText(list, i));
                          selected = (int)::SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0);
                          extended = (DWORD)::SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
                          Click(box, IDCANCEL);
                          return true;
                      }});
    // Set after the steps are prepared but before DoModal, which is early enough, because the
    // steps first do their work while the dialog is running.
    dialog.m_bOneTouch = 1;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(texts, (std::vector<std::string>{"Add new task to the User Schedule",
                                               "Add new task to the System Schedule"}));
    EXPECT_EQ(selected, 0);
    // Only the three styles of interest are masked out, so other extended styles may be present
    // without failing the test.
    EXPECT_EQ(extended & (LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_TRACKSELECT),
              (DWORD)(LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_TRACKSELECT));
}

TEST(ScheduleSelectionTest, OneTouchChoosesWithASingleClick)
{
    XSelSchedDlg dialog;
    dialog.m_bOneTouch = 1;
    HWND box = nullptr;
    TimedSteps timed({WaitForDialog("Select the Schedule", &box), [&] {
                          HWND list = ::GetDlgItem(box, IDC_SCHEDULE_LIST);
                          RECT rc = {LVIR_BOUNDS, 0, 0, 0};
                          ::SendMessageA(list, LVM_GETITEMRECT, 1, (LPARAM)&rc);
                          // A plain down and up follow, with no double click and no OK, so only
                          // the one-touch mode can end the dialog.
                          LPARAM at = MAKELPARAM(rc.left + 40, (rc.top + rc.bottom) / 2);
                          ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
                          ::SendMessageA(list, WM_LBUTTONUP, 0, at);
                          return true;
                      },
                      [&] {
                          // Still open after the click: the test ends it.
                          if (::IsWindow(box))
                              Click(box, IDCANCEL);
                          return true;
                      }});
    // If the last step had to cancel a dialog that was still open, this would be IDCANCEL, so a
    // click without effect fails the test instead of leaving it waiting.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nResult, 1);
}

TEST(SchedulePropertiesPageTest, ShowsFileSizeTasksAndTheExecutiveState)
{
    struct Case {
        int running, active;
        const char* state;
    };
    // In both rows the two flags differ, so exchanging running and active would give the wrong
    // text: 0 and 1 must read "Stopped, Active".
    const Case cases[] = {{0, 1, "Stopped, Active"}, {1, 0, "Running, Inactive"}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The page is declared before the sheet that refers to it, so it is destroyed after the
        // sheet.
        XScdPropsPage page;
        page.m_nTasks = 2;
        page.m_nFileSize = 4278;
        page.m_bRunning = c.running;
        page.m_bActive = c.active;
        page.m_strFile = "C:\\Program Files\\Zub Scheduler\\guest.zsf";
        CPropertySheet sheet("Schedule");
        sheet.AddPage(&page);
        HWND box = nullptr;
        std::string file, size, tasks, state;
        TimedSteps timed({WaitForDialog("Schedule", &box), [&] {
                              // The page has a window of its own, which may not exist yet when the
                              // sheet is first found. The step is then retried, since the fields
                              // belong to the page window and not to box.
                              HWND pageWindow = page.m_hWnd;
                              if (!pageWindow)
                                  return false;
                              file = ItemText(pageWindow, IDC_SCHED_FILE_EDIT);
                              size = ItemText(pageWindow, IDC_SCHED_SIZE);
                              tasks = ItemText(pageWindow, IDC_SCHED_TASKS);
                              state = ItemText(pageWindow, IDC_SCHED_EXECUTIVE);
                              if (first)
                                  SaveWindowSnapshot(box, "schedule-properties");
                              Click(box, IDCANCEL);
                              return true;
                          }});
        sheet.DoModal();
        first = false;
        EXPECT_EQ(file, "C:\\Program Files\\Zub Scheduler\\guest.zsf");
        // The size is shown in plain bytes, without digit grouping or conversion to kilobytes.
        EXPECT_EQ(size, "4278b");
        EXPECT_EQ(tasks, "2");
        EXPECT_EQ(state, c.state);
    }
}

TEST(SystemInformationTest, FillsEveryRowAndTheClockTicks)
{
    XSysInfo dialog;
    HWND box = nullptr;
    std::vector<std::string> labels, values;
    std::string firstTime, laterTime;
    DWORD started = 0;
    bool headersThemed = false, flatHeader = false;
    TimedSteps timed({
        WaitForDialog("System Information", &box),
        [&] {
            HWND list = ::GetDlgItem(box, IDC_SYSINFO_LIST);
            // Column 0 has the label and column 1 the value; the time is the last row, number 5.
            for (int row = 0; row < 6; ++row) {
                labels.push_back(ListCellText(list, row, 0));
                values.push_back(ListCellText(list, row, 1));
            }
            firstTime = values[5];
            started = ::GetTickCount();
            XXPTheme theme;
            // Asks whether visual styles draw headers here, because the expected kind of header
            // depends on it.
            headersThemed = theme.OpenThemeData(box, L"HEADER") && theme.IsAppThemed();
            theme.CloseThemeData();
            HWND header = (HWND)::SendMessageA(list, LVM_GETHEADER, 0, 0);
            // FromHandle returns the permanent MFC object if the header has been attached to one,
            // otherwise a temporary CWnd. The cast therefore succeeds only where the dialog has
            // put an XHeaderCtrl on the header.
            flatHeader = dynamic_cast<XHeaderCtrl*>(CWnd::FromHandle(header)) != nullptr;
            SaveWindowSnapshot(box, "sysinfo");
            return true;
        },
        [&] {
            laterTime = ListCellText(::GetDlgItem(box, IDC_SYSINFO_LIST), 5, 1);
            // Polls until the time text changes, for at most 10 seconds. After that the dialog is
            // closed anyway, and the comparison of the two times fails rather than the test
            // hanging.
            if (laterTime == firstTime && ::GetTickCount() - started < 10000)
                return false;
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(labels, (std::vector<std::string>{"OS", "Computer name", "User name", "CPU",
                                                "RAM", "Time"}));
    // An ASSERT, because the checks below index the vector and would read past its end if the rows
    // had not been collected.
    ASSERT_EQ(values.size(), 6u);
    // rfind with position 0 can match only at the start, so this is a prefix test; version and
    // build vary with the machine.
    EXPECT_EQ(values[0].rfind("MS Windows\xAE NT/2000/XP, Version ", 0), 0u) << values[0];
    char computer[256] = "";
    DWORD size = sizeof(computer);
    ::GetComputerNameA(computer, &size);
    EXPECT_EQ(values[1], computer);
    char user[512] = "";
    // GetComputerNameA has overwritten size with the length of the name, so it must be set to the
    // new buffer's capacity again.
    size = sizeof(user);
    ::GetUserNameA(user, &size);
    EXPECT_EQ(values[2], user);
    SYSTEM_INFO system = {};
    ::GetSystemInfo(&system);
    // The expected text comes from the same formatter that the SysInfoTexts tests check with fixed
    // numbers, so this line tests that the row shows this machine's data.
    EXPECT_EQ(values[3], FormatCpuText(system));
    EXPECT_NE(values[3], "Unknown");
    MEMORYSTATUSEX memory = {};
    // GlobalMemoryStatusEx fails unless the length field is filled in beforehand.
    memory.dwLength = sizeof(memory);
    ::GlobalMemoryStatusEx(&memory);
    EXPECT_EQ(values[4], FormatRamText(memory.ullTotalPhys));
    // The fields have fixed widths, with leading zeros for day and time, so any valid time is as
    // long as the sample.
    EXPECT_EQ(firstTime.size(), std::string("17 Dec 2026, Th, 13:05:09").size()) << firstTime;
    EXPECT_NE(laterTime, firstTime) << "the time row changes every second";
    // The flat header of the XP look, unless the visual styles draw headers.
    EXPECT_EQ(flatHeader, !headersThemed);
}

// The common file dialog, driven through its own controls.
TEST(ChooseFileTest, OneFilterShowsAndTheChosenPathComesBack)
{
    std::string folder = TestScratchFolder("choose");
    std::string file = folder + "picked.zsf";
    // Creates an empty file, so the dialog is given the path of a file that exists.
    std::ofstream(file) << "";
    // A filter is a name and a pattern separated by a bar, and two bars end the list. One pair
    // must therefore give one entry in the file type box.
    char filter[] = "All Files|*.*||";
    char path[1300];
    lstrcpyA(path, "untouched");
    HWND box = nullptr;
    int filters = -1;
    std::string firstFilter;
    TimedSteps timed({
        WaitForDialog("Pick a schedule", &box),
        [&] {
            HWND types = ::GetDlgItem(box, 0x470);  // cmb1, the file types
            filters = (int)::SendMessageA(types, CB_GETCOUNT, 0, 0);
            char text[128] = "";
            ::SendMessageA(types, CB_GETLBTEXT, 0, (LPARAM)text);
            firstFilter = text;
            // The full path is typed into the name field, so the folder in which the dialog opens
            // does not matter.
            HWND name = ::GetDlgItem(box, 0x47C);  // cmb13, the file name
            if (!name)
                name = ::GetDlgItem(box, 0x480);   // edt1 in older layouts
            ::SetWindowTextA(name, file.c_str());
            PostClick(box, IDOK);
            return true;
        },
    });
    // ChooseFile returns 0 when a file was chosen and 1 on Cancel, the reverse of a success flag.
    EXPECT_EQ(ChooseFile("Pick a schedule", path, nullptr, filter, "zsf", FALSE), 0);
    EXPECT_EQ(filters, 1);
    EXPECT_EQ(firstFilter, "All Files");
    // Compared without regard to case, as Windows file names are.
    EXPECT_EQ(lstrcmpiA(path, file.c_str()), 0) << path;
}

TEST(ChooseFileTest, CancelLeavesTheBufferUntouched)
{
    char filter[] = "Zub Scheduler files (*.ZSF)|*.zsf|All Files|*.*||";
    char path[1300];
    // The marker text would reveal a buffer that was cleared or partly filled before the user
    // cancelled.
    lstrcpyA(path, "untouched");
    HWND box = nullptr;
    TimedSteps timed({WaitForDialog("Save the schedule", &box), [&] {
                          Click(box, IDCANCEL);
                          return true;
                      }});
    EXPECT_EQ(ChooseFile("Save the schedule", path, nullptr, filter, "zsf", TRUE), 1);
    EXPECT_STREQ(path, "untouched");
}

}  // namespace

namespace {

TEST(ChooseFolderTest, CancelGivesOneAndLeavesTheBufferUntouched)
{
    // The shell's folder browser relies on COM, so the thread is initialized first. SUCCEEDED also
    // accepts the result for a thread that was already initialized, and each success needs the
    // matching OleUninitialize at the end.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    char path[MAX_PATH];
    lstrcpyA(path, "untouched");
    HWND box = nullptr;
    DWORD started = ::GetTickCount();
    TimedSteps timed({[&] {
                          // The browser's caption is the system's; the title
                          // is a text inside it.
                          box = ::GetForegroundWindow();
                          HWND owner = nullptr;
                          // #32770 is the window class of all standard dialogs, so the walk over
                          // the top-level windows also meets dialogs of other programs. The
                          // process id and visibility narrow it to this test's own; if several
                          // match, the last one found is kept.
                          for (HWND w = ::FindWindowA("#32770", nullptr); w;
                               w = ::FindWindowExA(nullptr, w, "#32770", nullptr)) {
                              DWORD pid = 0;
                              ::GetWindowThreadProcessId(w, &pid);
                              if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(w))
                                  owner = w;
                          }
                          box = owner;
                          // While no dialog is found the step is repeated, for at most 20 seconds;
                          // it then passes with box still null.
                          return box != nullptr || ::GetTickCount() - started > 20000;
                      },
                      [&] {
                          // After a timeout there is no window to click, and the null box is
                          // reported by the check at the end.
                          if (box)
                              Click(box, IDCANCEL);
                          return true;
                      }});
    EXPECT_EQ(ChooseFolder("Pick the folder of the schedules", path, nullptr), 1);
    EXPECT_STREQ(path, "untouched");
    EXPECT_NE(box, nullptr);
    ::OleUninitialize();
}

}  // namespace
