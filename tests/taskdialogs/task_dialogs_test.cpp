// The advanced process settings, the activity interval and the shut-down
// choice as a person meets them: real dialogs on the display, driven by
// messages, their results read from the windows and the values handed back.
#include "CASetDlg.h"
#include "CIntDlg.h"
#include "CSDNDlg.h"
#include "DialogDriving.h"
#include "HelpTopic.h"
#include "InsertTextAtCaret.h"
#include "RecordingHelpViewer.h"
#include "TaskDialogsRes.h"
#include "TextCodecs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Gives the stored form of a text, for comparison with what a dialog stored. This relies on the
// same text giving the same scrambled result each time.
std::string Scrambled(const char* plain)
{
    char out[128] = "";
    ScrambleString(plain, out, sizeof(out));
    return out;
}

std::string Plain(const char* scrambled)
{
    char out[128] = "";
    UnscrambleString(scrambled, out, sizeof(out));
    return out;
}

// Fills a field the way the dialog expects to find it. The field is cleared first so that no bytes
// remain after the terminator, and taking a reference to the array makes sizeof give 128 instead
// of the size of a pointer.
void StoreScrambled(char (&field)[128], const char* plain)
{
    std::memset(field, 0, sizeof(field));
    ScrambleString(plain, field, sizeof(field));
}

// Nothing but zeros after the text's terminator.
bool ZeroFilled(const char (&field)[128])
{
    // Starts at the terminator itself and runs to the end of the field, so the tail of a longer
    // earlier value would be noticed. The field has to be terminated, since strlen looks for the
    // end.
    for (size_t i = std::strlen(field); i < sizeof(field); ++i) {
        if (field[i] != 0)
            return false;
    }
    return true;
}

const char kAdvanced[] = "Advanced process settings";

// What a person sees when the dialog opens and what they type, then OK.
struct AdvancedCase {
    const char* name;
    // The priority class the dialog is opened with, as one of the Windows class constants.
    int priority;
    const char* kill;        // typed into the kill field (nullptr: left alone)
    const char* quit;
    int priorityItem;        // chosen (-1: left alone)
    // The values expected in the members after OK; where a field is left alone, that is the value
    // the dialog opened with.
    int wantKill, wantQuit, wantPriority;
    // The entry shown on opening, before anything is chosen.
    std::string shownPriority;
};

TEST(AdvancedSettingsTest, SecondsAndPriorityAreStoredAsTyped)
{
    // A blank may separate the thousands, so "99 999" gives 99999, and an empty field gives 0. The
    // class 16384 is not among those the dialog offers, so it shows as Normal and is stored as
    // NORMAL_PRIORITY_CLASS even when nothing is chosen. Item 1 is High and item 3 is Low.
    const AdvancedCase cases[] = {
        {"unchanged", HIGH_PRIORITY_CLASS, nullptr, nullptr, -1, 12, 34, HIGH_PRIORITY_CLASS,
         "High"},
        {"blank thousands", NORMAL_PRIORITY_CLASS, "99 999", "", -1, 99999, 0,
         NORMAL_PRIORITY_CLASS, "Normal"},
        {"unknown class", 16384, " 7 ", "0", -1, 7, 0, NORMAL_PRIORITY_CLASS, "Normal"},
        {"realtime to low", REALTIME_PRIORITY_CLASS, "1", "2", 3, 1, 2, IDLE_PRIORITY_CLASS,
         "Realtime"},
        {"low to high", IDLE_PRIORITY_CLASS, "0", "60", 1, 0, 60, HIGH_PRIORITY_CLASS, "Low"},
    };
    for (const AdvancedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CASetDlg dialog;
        // With the account enabled, the quit time and the priority can be changed too; another
        // test below covers the disabled state.
        dialog.m_bAccountDisabled = 0;
        dialog.m_nKill = 12;
        dialog.m_nShutDown = 34;
        dialog.m_nPriority = c.priority;
        HWND box = nullptr;
        std::string shownKill, shownQuit, shownPriority;
        TimedSteps timed({
            WaitForDialog(kAdvanced, &box),
            [&] {
                shownKill = ItemText(box, IDC_ASET_KILL);
                shownQuit = ItemText(box, IDC_ASET_QUIT);
                shownPriority = ComboText(box, IDC_ASET_PRIORITY);
                if (c.kill)
                    SetItemText(box, IDC_ASET_KILL, c.kill);
                if (c.quit)
                    SetItemText(box, IDC_ASET_QUIT, c.quit);
                if (c.priorityItem >= 0)
                    ChooseComboItem(box, IDC_ASET_PRIORITY, c.priorityItem);
                Click(box, IDOK);
                return true;
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shownKill, "12");
        EXPECT_EQ(shownQuit, "34");
        EXPECT_EQ(shownPriority, c.shownPriority);
        EXPECT_EQ(dialog.m_nKill, c.wantKill);
        EXPECT_EQ(dialog.m_nShutDown, c.wantQuit);
        EXPECT_EQ(dialog.m_nPriority, c.wantPriority);
    }
}

TEST(AdvancedSettingsTest, SecondsOutOfRangeAreRefusedAndNothingIsStored)
{
    // In each pair only one field is out of range, so both fields have to be checked. 100000 is
    // the first value above the limit of 99 999.
    const std::pair<const char*, const char*> cases[] = {
        {"100000", "5"}, {"-1", "5"}, {"5", "999999"}, {"5", "-30"},
    };
    for (auto [kill, quit] : cases) {
        SCOPED_TRACE(std::string(kill) + " / " + quit);
        CASetDlg dialog;
        dialog.m_bAccountDisabled = 0;
        dialog.m_nKill = 3;
        dialog.m_nShutDown = 4;
        std::strcpy(dialog.m_szOnFail, "old.exe");
        HWND box = nullptr;
        std::string error;
        bool stayedOpen = false;
        // The values are entered, the error box is read and closed, and only then does the last
        // group look at the dialog. IDOK is posted because the error box is modal and a sent
        // message would hold up the step until it closed.
        TimedSteps timed(Then(Then({WaitForDialog(kAdvanced, &box),
                                    [&] {
                                        SetItemText(box, IDC_ASET_KILL, kill);
                                        SetItemText(box, IDC_ASET_QUIT, quit);
                                        // This value is valid by itself. It must not be stored
                                        // either, which shows that the dialog checks the times
                                        // before it writes any member.
                                        SetItemText(box, IDC_ASET_ONFAIL, "new.exe");
                                        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                                        return true;
                                    }},
                                   ReadAndCloseBox("Error", &error)),
                              {[&] {
                                  // After the error box closes the dialog has to be there still,
                                  // so that the value can be corrected.
                                  stayedOpen = ::IsWindowVisible(box) != FALSE;
                                  Click(box, IDCANCEL);
                                  return true;
                              }}));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(error, "Invalid time specified.\t\t \r\nEnter a value between [0...99 999].");
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(dialog.m_nKill, 3);
        EXPECT_EQ(dialog.m_nShutDown, 4);
        EXPECT_STREQ(dialog.m_szOnFail, "old.exe");
    }
}

TEST(AdvancedSettingsTest, TheAccountIsShownPlainAndStoredScrambled)
{
    CASetDlg dialog;
    dialog.m_bAccountDisabled = 0;
    StoreScrambled(dialog.m_szUser, "alice");
    StoreScrambled(dialog.m_szDomain, "WORK");
    StoreScrambled(dialog.m_szPassword, " old pass ");
    HWND box = nullptr;
    std::string user, domain, password;
    char passwordChar = 0;
    bool masked = false;
    TimedSteps timed({
        WaitForDialog(kAdvanced, &box),
        [&] {
            user = ItemText(box, IDC_ASET_USER);
            domain = ItemText(box, IDC_ASET_DOMAIN);
            password = ItemText(box, IDC_ASET_PASSWORD);
            HWND edit = ::GetDlgItem(box, IDC_ASET_PASSWORD);
            // The masking is checked in two ways: the character that the control draws and the
            // style it was created with.
            passwordChar = (char)::SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0);
            masked = (::GetWindowLongPtrA(edit, GWL_STYLE) & ES_PASSWORD) != 0;
            SaveWindowSnapshot(box, "advanced-application");
            // Blanks around the user and the domain are typing slips and get trimmed. In a
            // password they may be meant, so " s3cret " has to come back with both of them.
            SetItemText(box, IDC_ASET_USER, "  bob  ");
            SetItemText(box, IDC_ASET_DOMAIN, " HOME ");
            SetItemText(box, IDC_ASET_PASSWORD, " s3cret ");
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(user, "alice");
    EXPECT_EQ(domain, "WORK");
    EXPECT_EQ(password, " old pass ");
    EXPECT_EQ(passwordChar, '*');
    EXPECT_TRUE(masked);
    EXPECT_EQ(std::string(dialog.m_szUser), Scrambled("bob"));
    EXPECT_EQ(std::string(dialog.m_szDomain), Scrambled("HOME"));
    EXPECT_EQ(Plain(dialog.m_szPassword), " s3cret ") << "a password keeps its blanks";
    // The fields held other values before. Zeros up to the end show that storing the new text
    // cleared the whole field and left nothing of the old one.
    EXPECT_TRUE(ZeroFilled(dialog.m_szUser));
    EXPECT_TRUE(ZeroFilled(dialog.m_szDomain));
    EXPECT_TRUE(ZeroFilled(dialog.m_szPassword));
}

TEST(AdvancedSettingsTest, AnotherTaskTypeCannotChangeTheAccountQuitOrPriority)
{
    CASetDlg dialog;
    dialog.m_bAccountDisabled = 1;
    // The three texts are plain on purpose and not in the stored form. If the dialog unscrambled
    // and stored them again, or trimmed them, the comparisons at the end would show it.
    std::strcpy(dialog.m_szUser, "\x01\x02untouched");
    std::strcpy(dialog.m_szDomain, "as stored");
    std::strcpy(dialog.m_szPassword, "kept");
    dialog.m_nPriority = HIGH_PRIORITY_CLASS;
    dialog.m_nShutDown = 9;
    HWND box = nullptr;
    std::vector<int> disabled, enabled;
    std::string user;
    TimedSteps timed({
        WaitForDialog(kAdvanced, &box),
        [&] {
            // Sorts the controls by their state while the window exists. The order of the ids is
            // kept, so the lists compared below name the very control that is in the wrong state.
            for (int id : {IDC_ASET_USER, IDC_ASET_DOMAIN, IDC_ASET_PASSWORD, IDC_ASET_QUIT,
                           IDC_ASET_QUIT_SPIN, IDC_ASET_BROWSE_USER, IDC_ASET_PRIORITY})
                (IsEnabled(box, id) ? enabled : disabled).push_back(id);
            for (int id : {IDC_ASET_KILL, IDC_ASET_KILL_SPIN, IDC_ASET_ONFAIL,
                           IDC_ASET_BROWSE_ONFAIL})
                (IsEnabled(box, id) ? enabled : disabled).push_back(id);
            user = ItemText(box, IDC_ASET_USER);
            SaveWindowSnapshot(box, "advanced-document");
            // The kill time still belongs to this kind of task. Changing it shows that OK stores
            // what may be edited while it leaves the disabled values alone.
            SetItemText(box, IDC_ASET_KILL, "15");
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(disabled, (std::vector<int>{IDC_ASET_USER, IDC_ASET_DOMAIN, IDC_ASET_PASSWORD,
                                          IDC_ASET_QUIT, IDC_ASET_QUIT_SPIN,
                                          IDC_ASET_BROWSE_USER, IDC_ASET_PRIORITY}));
    EXPECT_EQ(enabled, (std::vector<int>{IDC_ASET_KILL, IDC_ASET_KILL_SPIN, IDC_ASET_ONFAIL,
                                         IDC_ASET_BROWSE_ONFAIL}));
    // The field stays empty although m_szUser holds text, so a disabled account is not displayed
    // in any form.
    EXPECT_EQ(user, "") << "the account is not shown";
    EXPECT_EQ(dialog.m_nKill, 15);
    EXPECT_EQ(dialog.m_nShutDown, 9);
    EXPECT_EQ(dialog.m_nPriority, HIGH_PRIORITY_CLASS);
    EXPECT_STREQ(dialog.m_szUser, "\x01\x02untouched");
    EXPECT_STREQ(dialog.m_szDomain, "as stored");
    EXPECT_STREQ(dialog.m_szPassword, "kept");
}

TEST(AdvancedSettingsTest, TheFallbackCommandIsQuotedWhenItFits)
{
    // With its two quotes this text has 511 characters and fills a field of 512 including the
    // terminator. The next one, with 510 letters, would need 513 bytes.
    const std::string fits(509, 'f');
    const std::string tooLong(510, 'g');
    struct Case {
        const char* name;
        int autoQuote;
        std::string typed;
        // For a refused row this text is not compared.
        std::string stored;  // empty with refused: the old value stays
        bool refused;
    };
    // Quotes go around the whole trimmed line, arguments included, unless the text starts with a
    // quote already or is empty. The limit depends on the quoting: 511 characters are accepted
    // when no quotes have to be added, but 510 are refused when they do.
    const Case cases[] = {
        {"quoted", 1, "  C:\\Tools\\fix it.exe /now  ", "\"C:\\Tools\\fix it.exe /now\"", false},
        {"already quoted", 1, "\"C:\\a b\\c.exe\" -x", "\"C:\\a b\\c.exe\" -x", false},
        {"quoting off", 0, "C:\\Tools\\fix.exe", "C:\\Tools\\fix.exe", false},
        {"empty", 1, "   ", "", false},
        {"fits quoted", 1, fits, "\"" + fits + "\"", false},
        {"too long to quote", 1, tooLong, "", true},
        {"long without quoting", 0, std::string(511, 'h'), std::string(511, 'h'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CASetDlg dialog;
        dialog.m_AutoQuote = c.autoQuote;
        std::strcpy(dialog.m_szOnFail, "before.exe");
        HWND box = nullptr;
        std::string error;
        Steps steps = {WaitForDialog(kAdvanced, &box), [&] {
                           SetItemText(box, IDC_ASET_ONFAIL, c.typed);
                           ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                           return true;
                       }};
        // Only a refusal brings up the error box and leaves the dialog open, so only then are the
        // steps that close the two added. In the other rows IDOK ends the dialog by itself.
        if (c.refused)
            steps = Then(Then(steps, ReadAndCloseBox("Error", &error)),
                         {[&] {
                             Click(box, IDCANCEL);
                             return true;
                         }});
        TimedSteps timed(steps);
        EXPECT_EQ(dialog.DoModal(), c.refused ? IDCANCEL : IDOK);
        if (c.refused) {
            // Only the telling part of the message is compared, so the rest of its wording can
            // change.
            EXPECT_NE(error.find("too long to be put in double quotes"), std::string::npos)
                << error;
            EXPECT_STREQ(dialog.m_szOnFail, "before.exe");
        } else {
            EXPECT_EQ(std::string(dialog.m_szOnFail), c.stored);
        }
    }
}

TEST(AdvancedSettingsTest, APasswordWithoutUserIsWarnedAboutAndStillStored)
{
    CASetDlg dialog;
    dialog.m_bAccountDisabled = 0;
    HWND box = nullptr;
    std::string warning;
    // No step cancels the dialog: the warning only informs, and once its box is closed the OK goes
    // through by itself.
    TimedSteps timed(Then({WaitForDialog(kAdvanced, &box),
                           [&] {
                               SetItemText(box, IDC_ASET_USER, "   ");
                               SetItemText(box, IDC_ASET_PASSWORD, "secret");
                               ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                               return true;
                           }},
                          ReadAndCloseBox("Warning", &warning)));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(warning, "User account was not specified.");
    // A user of blanks counts as no user and is stored as an empty text, while the password is
    // kept.
    EXPECT_STREQ(dialog.m_szUser, "");
    EXPECT_EQ(Plain(dialog.m_szPassword), "secret");
}

TEST(AdvancedSettingsTest, ADroppedFileBecomesTheFallbackCommand)
{
    CASetDlg dialog;
    HWND box = nullptr;
    std::string fallback;
    TimedSteps timed({
        WaitForDialog(kAdvanced, &box),
        [&] {
            SetItemText(box, IDC_ASET_ONFAIL, "old.exe");
            DropFile(box, "C:\\Repair\\repair.exe");
            return true;
        },
        [&] {
            fallback = ItemText(box, IDC_ASET_ONFAIL);
            // The drop may not have been handled yet when this step first runs. As long as the old
            // text is there the step returns false and is tried again. Without Shift the dropped
            // name replaces the whole field.
            if (fallback == "old.exe")
                return false;
            Click(box, IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(fallback, "C:\\Repair\\repair.exe");
}

TEST(AdvancedSettingsTest, TheLinksOpenTheirHelpTopics)
{
    for (int html : {1, 0}) {
        SCOPED_TRACE(html);
        RecordingHelpViewer viewer;
        // The recording viewer takes the place of the real one, so the links start no help program
        // and their command lines can be read. The viewer in use before is kept to be put back.
        IHelpViewer* previous = SetHelpViewer(&viewer);
        CASetDlg dialog;
        dialog.m_bHtmlHelp = html;
        HWND box = nullptr;
        TimedSteps timed({
            WaitForDialog(kAdvanced, &box),
            [&] {
                for (int id : {IDC_ASET_HELP_PROCESS, IDC_ASET_HELP_ACCOUNT}) {
                    // A link answers to the mouse, so the click is made of a button press and a
                    // release at the same point inside the control.
                    HWND link = ::GetDlgItem(box, id);
                    ::SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
                    ::SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
                }
                return true;
            },
            [&] {
                // The topics may open after the click messages have returned, so the dialog is
                // closed only when both command lines have arrived.
                if (viewer.commandLines.size() < 2)
                    return false;
                Click(box, IDCANCEL);
                return true;
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Put back before the first ASSERT, which may leave the test early. The viewer is a local
        // object, and the global pointer must not outlive it.
        SetHelpViewer(previous);
        ASSERT_EQ(viewer.commandLines.size(), 2u);
        // The command lines come in the order of the clicks, process help and then account help.
        // HTML help names its topic by a page within the .chm file, while the older viewer takes a
        // number after -n, 9 or 14.
        if (html) {
            EXPECT_NE(viewer.commandLines[0].find("Zub.chm::/Applicat.htm"), std::string::npos);
            EXPECT_NE(viewer.commandLines[1].find("Zub.chm::/Security.htm"), std::string::npos);
        } else {
            EXPECT_NE(viewer.commandLines[0].find("winhlp32.exe\" -n 9 "), std::string::npos);
            EXPECT_NE(viewer.commandLines[1].find("winhlp32.exe\" -n 14 "), std::string::npos);
        }
    }
}

TEST(AdvancedSettingsTest, TheUserBrowserFillsTheAccountName)
{
    CASetDlg dialog;
    dialog.m_bAccountDisabled = 0;
    HWND box = nullptr;
    HWND users = nullptr;
    std::string chosen;
    TimedSteps timed({
        WaitForDialog(kAdvanced, &box),
        [&] {
            // Posted, because the Users dialog is modal: a click that waited for its result would
            // return only once that dialog had closed, and the next steps could not drive it.
            PostClick(box, IDC_ASET_BROWSE_USER);
            return true;
        },
        WaitForDialog("Users", &users),
        [&] {
            HWND list = ::GetDlgItem(users, IDC_USERS_LIST);
            // The list shows the accounts this system has, so their number and order are unknown
            // and the row is found by its name.
            int count = (int)::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
            for (int i = 0; i < count; ++i) {
                if (ListCellText(list, i) == "Administrator")
                    SelectListRow(list, i);
            }
            Click(users, IDOK);
            return true;
        },
        WaitGone(&users),
        [&] {
            // Read only after the Users dialog is gone, when the choice has been passed to the
            // field. The settings are then cancelled, as only the text in the field matters here.
            chosen = ItemText(box, IDC_ASET_USER);
            Click(box, IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(chosen, "Administrator");
}

// The interval as typed: hours, minutes, AM/PM flags and the invert box.
struct IntervalCase {
    const char* name;
    int ampm;
    const char* fromHour;
    const char* fromMinute;
    // Together with toPm it counts only when ampm is set; in 24-hour entry the steps leave the
    // AM/PM buttons alone.
    bool fromPm;
    const char* toHour;
    const char* toMinute;
    bool toPm;
    bool invert;
    const char* error;  // nullptr: accepted
    // Minutes since midnight, from 0 to 1439. Rows with an error have 0 in both, and these are not
    // compared.
    int from, to;
};

const char kInterval[] = "Activity Interval";

TEST(ActivityIntervalTest, TimesAreStoredOrRefusedAsTyped)
{
    // A time is stored as hour * 60 + minute, so 17:30 is 1050, and minutes above 59 carry over:
    // 10:75 gives 675. In 12-hour entry 12 AM is 0, 12 PM is 720 and 1 PM is 780, while the hours
    // 0 and 13 are refused. Equal times are accepted, but the second must not be smaller than the
    // first.
    const IntervalCase cases[] = {
        {"one minute", 0, "10", "00", false, "10", "00", false, false, nullptr, 600, 600},
        {"minutes roll over", 0, "10", "75", false, "12", "00", false, false, nullptr, 675, 720},
        {"inverted window", 0, "08", "00", false, "17", "30", false, true, nullptr, 480, 1050},
        {"second before first", 0, "10", "00", false, "09", "59", false, false,
         "Second time value must be greater than first one.", 0, 0},
        {"hour 24", 0, "24", "00", false, "23", "00", false, false, "Invalid time specified.\t\t ",
         0, 0},
        {"full day inverted", 0, "00", "00", false, "23", "59", false, true,
         "\"Invert\" option can not be used with full-day interval.", 0, 0},
        {"full day", 0, "0", "0", false, "23", "59", false, false, nullptr, 0, 1439},
        {"12 AM to 12 PM", 1, "12", "00", false, "12", "00", true, false, nullptr, 0, 720},
        {"1 PM", 1, "01", "00", true, "11", "59", true, false, nullptr, 780, 1439},
        {"hour 13 in 12-hour entry", 1, "13", "00", false, "11", "00", true, false,
         "Invalid time specified.\t\t ", 0, 0},
        {"hour 0 in 12-hour entry", 1, "09", "00", false, "00", "00", true, false,
         "Invalid time specified.\t\t ", 0, 0},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CIntDlg dialog;
        dialog.m_AMPM = c.ampm;
        // From 0 to 1439 the dialog opens with AM on the first button and PM on the second. A
        // click on either button switches it, so the step clicks only the one that has to differ
        // from that state.
        dialog.m_nFrom = 0;
        dialog.m_nTo = 1439;
        dialog.m_bInvert = 0;
        HWND box = nullptr;
        std::string error;
        Steps steps = {WaitForDialog(kInterval, &box), [&] {
                           SetItemText(box, IDC_INT_FROM_HOUR, c.fromHour);
                           SetItemText(box, IDC_INT_FROM_MINUTE, c.fromMinute);
                           SetItemText(box, IDC_INT_TO_HOUR, c.toHour);
                           SetItemText(box, IDC_INT_TO_MINUTE, c.toMinute);
                           // The dialog opened on 12:00 AM-11:59 PM.
                           if (c.ampm && c.fromPm)
                               Click(box, IDC_INT_AMPM_FROM);
                           if (c.ampm && !c.toPm)
                               Click(box, IDC_INT_AMPM_TO);
                           ::SendDlgItemMessageA(box, IDC_INT_INVERT, BM_SETCHECK,
                                                 c.invert ? BST_CHECKED : BST_UNCHECKED, 0);
                           ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                           return true;
                       }};
        // A refused entry leaves the dialog open behind its error box, so the box is read and
        // closed first and the dialog cancelled after it.
        if (c.error)
            steps = Then(Then(steps, ReadAndCloseBox("Error", &error)), {[&] {
                             Click(box, IDCANCEL);
                             return true;
                         }});
        TimedSteps timed(steps);
        EXPECT_EQ(dialog.DoModal(), c.error ? IDCANCEL : IDOK);
        if (c.error) {
            EXPECT_EQ(error, c.error);
            // After a refusal the members still hold the values set before DoModal, including
            // those whose own field was valid.
            EXPECT_EQ(dialog.m_nFrom, 0);
            EXPECT_EQ(dialog.m_nTo, 1439);
            EXPECT_EQ(dialog.m_bInvert, 0);
        } else {
            EXPECT_EQ(dialog.m_nFrom, c.from);
            EXPECT_EQ(dialog.m_nTo, c.to);
            EXPECT_EQ(dialog.m_bInvert, c.invert ? 1 : 0);
        }
    }
}

TEST(ActivityIntervalTest, OpensOnTheStoredWindowInEitherClock)
{
    struct Case {
        int ampm, from, to;
        const char* shown[4];
        const char* captions[2];
    };
    // In the 12-hour clock 0 is shown as 12:00 AM, 725 as 12:05 PM and 780 as 01:00 PM. In these
    // rows the first button marks its first letter as access key and the second marks the M, so
    // the two keys do not collide. The 24-hour row has no captions to compare.
    const Case cases[] = {
        {0, 480, 1050, {"08", "00", "17", "30"}, {nullptr, nullptr}},
        {1, 0, 780, {"12", "00", "01", "00"}, {"&AM", "P&M"}},
        {1, 725, 1439, {"12", "05", "11", "59"}, {"&PM", "P&M"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        CIntDlg dialog;
        dialog.m_AMPM = c.ampm;
        dialog.m_nFrom = c.from;
        dialog.m_nTo = c.to;
        dialog.m_bInvert = 1;
        HWND box = nullptr;
        std::string shown[4], captions[2];
        bool buttons = false, inverted = false;
        TimedSteps timed({
            WaitForDialog(kInterval, &box),
            [&] {
                int ids[] = {IDC_INT_FROM_HOUR, IDC_INT_FROM_MINUTE, IDC_INT_TO_HOUR,
                             IDC_INT_TO_MINUTE};
                for (int i = 0; i < 4; ++i)
                    shown[i] = ItemText(box, ids[i]);
                captions[0] = ItemText(box, IDC_INT_AMPM_FROM);
                captions[1] = ItemText(box, IDC_INT_AMPM_TO);
                buttons = IsShown(box, IDC_INT_AMPM_FROM) && IsShown(box, IDC_INT_AMPM_TO);
                inverted = ::IsDlgButtonChecked(box, IDC_INT_INVERT) == BST_CHECKED;
                SaveWindowSnapshot(box, c.ampm ? "interval-12-hour" : "interval-24-hour");
                Click(box, IDCANCEL);
                return true;
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown[i], c.shown[i]) << i;
        EXPECT_EQ(buttons, c.ampm == 1);
        // The guard is needed because the captions of the 24-hour row are null pointers, and
        // comparing a string with one is undefined.
        if (c.ampm) {
            EXPECT_EQ(captions[0], c.captions[0]);
            EXPECT_EQ(captions[1], c.captions[1]);
        }
        EXPECT_TRUE(inverted);
        EXPECT_EQ(dialog.m_nFrom, c.from) << "Cancel hands nothing back";
    }
}

TEST(ActivityIntervalTest, FullDaySetsTheWholeDayAndLeavesInvertAlone)
{
    for (int ampm : {0, 1}) {
        SCOPED_TRACE(ampm);
        CIntDlg dialog;
        dialog.m_AMPM = ampm;
        dialog.m_nFrom = 600;
        dialog.m_nTo = 700;
        // Set so that the test can tell whether the full-day button changes the box, which it must
        // not do.
        dialog.m_bInvert = 1;
        HWND box = nullptr;
        std::string shown[4], captions[2];
        bool inverted = false;
        TimedSteps timed({
            WaitForDialog(kInterval, &box),
            [&] {
                Click(box, IDC_INT_FULL_DAY);
                int ids[] = {IDC_INT_FROM_HOUR, IDC_INT_FROM_MINUTE, IDC_INT_TO_HOUR,
                             IDC_INT_TO_MINUTE};
                for (int i = 0; i < 4; ++i)
                    shown[i] = ItemText(box, ids[i]);
                captions[0] = ItemText(box, IDC_INT_AMPM_FROM);
                captions[1] = ItemText(box, IDC_INT_AMPM_TO);
                // The box is read first and then cleared by the message below, because OK would
                // refuse a full day with "Invert" checked and the dialog would stay open.
                inverted = ::IsDlgButtonChecked(box, IDC_INT_INVERT) == BST_CHECKED;
                ::SendDlgItemMessageA(box, IDC_INT_INVERT, BM_SETCHECK, BST_UNCHECKED, 0);
                Click(box, IDOK);
                return true;
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        if (ampm) {
            EXPECT_EQ(shown[0], "12");
            EXPECT_EQ(shown[2], "11");
            EXPECT_EQ(captions[0], "&AM");
            EXPECT_EQ(captions[1], "P&M");
        } else {
            EXPECT_EQ(shown[0], "00");
            EXPECT_EQ(shown[2], "23");
        }
        // The minutes are the same in both clocks: 00 for the start and 59 for the end.
        EXPECT_EQ(shown[1], "00");
        EXPECT_EQ(shown[3], "59");
        EXPECT_TRUE(inverted);
        EXPECT_EQ(dialog.m_nFrom, 0);
        EXPECT_EQ(dialog.m_nTo, 1439);
    }
}

TEST(ActivityIntervalTest, TheSpinFollowsTheFieldWithTheCaret)
{
    CIntDlg dialog;
    dialog.m_AMPM = 1;
    HWND box = nullptr;
    HWND buddyHour = nullptr, buddyMinute = nullptr, minuteEdit = nullptr, hourEdit = nullptr;
    // minuteMin starts at -1 so that the expected 0 can only come from the control.
    int hourMax = 0, minuteMax = 0, minuteMin = -1;
    TimedSteps timed({
        WaitForDialog(kInterval, &box),
        [&] {
            // One spin control serves both the hour and the minute of the second time. Each change
            // of focus has to give it the focused field as its buddy and that field's range, so
            // buddy and range are read after each SetFocus.
            HWND spin = ::GetDlgItem(box, IDC_INT_TO_SPIN);
            minuteEdit = ::GetDlgItem(box, IDC_INT_TO_MINUTE);
            hourEdit = ::GetDlgItem(box, IDC_INT_TO_HOUR);
            ::SetFocus(minuteEdit);
            buddyMinute = (HWND)::SendMessageA(spin, UDM_GETBUDDY, 0, 0);
            ::SendMessageA(spin, UDM_GETRANGE32, (WPARAM)&minuteMin, (LPARAM)&minuteMax);
            ::SetFocus(hourEdit);
            buddyHour = (HWND)::SendMessageA(spin, UDM_GETBUDDY, 0, 0);
            // Only receives the lower limit of the hours, which this test does not compare.
            int low = 0;
            ::SendMessageA(spin, UDM_GETRANGE32, (WPARAM)&low, (LPARAM)&hourMax);
            Click(box, IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(buddyMinute, minuteEdit);
    EXPECT_EQ(buddyHour, hourEdit);
    EXPECT_EQ(minuteMin, 0);
    EXPECT_EQ(minuteMax, 59);
    // The upper limit is 12 because the dialog runs in 12-hour entry.
    EXPECT_EQ(hourMax, 12);
}

const char kShutDown[] = "Shut Down Windows";

TEST(ShutDownChoiceTest, OpensOnTheCommandsKeywordAndHandsBackTheChosenOne)
{
    struct Case {
        const char* command;
        std::string shown;
        int choose;  // -1: keep the item
        const char* keyword;
    };
    // The stored command is matched without regard to case. Text that is no keyword, and an empty
    // command, open on "Power off" and give TURNOFF if nothing else is chosen. Item 1 stands for
    // SHUTDOWN and item 3 for LOGOFF.
    const Case cases[] = {
        {"reboot", "Restart", -1, "REBOOT"},
        {"LOGOFF", "Log off", 1, "SHUTDOWN"},
        {"notepad.exe", "Power off", -1, "TURNOFF"},
        {"", "Power off", 3, "LOGOFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CSDNDlg dialog;
        std::strcpy(dialog.m_szCommand, c.command);
        HWND box = nullptr;
        std::string shown, description, after;
        TimedSteps timed({
            WaitForDialog(kShutDown, &box),
            [&] {
                shown = ComboText(box, IDC_SDN_CHOICE);
                description = ItemText(box, IDC_SDN_DESCRIPTION);
                if (std::string(c.command) == "reboot")
                    SaveWindowSnapshot(box, "shut-down");
                if (c.choose >= 0)
                    ChooseComboItem(box, IDC_SDN_CHOICE, c.choose);
                // Read again after the choice, to show that the description follows the selected
                // item and not just the one the dialog opened on.
                after = ItemText(box, IDC_SDN_DESCRIPTION);
                Click(box, IDOK);
                return true;
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, c.shown);
        if (c.shown == "Restart") {
            EXPECT_EQ(description,
                      "Ends your session, shuts down Windows, and starts\nWindows again.");
        }
        // Two of the descriptions are compared word for word, one as the dialog opens and this one
        // after a change of the choice.
        if (c.choose == 1) {
            EXPECT_EQ(after, "Ends your session and shuts down Windows so that\nyou can safely "
                             "turn off power.");
        }
        EXPECT_STREQ(dialog.m_szCommand, c.keyword);
    }
}

TEST(ShutDownChoiceTest, NoSelectionShowsNoDescriptionAndChoosesPowerOff)
{
    CSDNDlg dialog;
    std::strcpy(dialog.m_szCommand, "REBOOT");
    HWND box = nullptr;
    std::string description = "unread";
    TimedSteps timed({
        WaitForDialog(kShutDown, &box),
        [&] {
            // Takes the selection away although the dialog opened on "Restart". OK then has to
            // fall back to TURNOFF and not keep the REBOOT it was given.
            ChooseComboItem(box, IDC_SDN_CHOICE, -1);
            description = ItemText(box, IDC_SDN_DESCRIPTION);
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(description, "");
    EXPECT_STREQ(dialog.m_szCommand, "TURNOFF");
}

}  // namespace

namespace {

TEST(InsertTextAtCaretTest, TheTextReplacesTheSelectionOrGoesInAtTheCaret)
{
    struct Case {
        const char* before;
        int start, end;
        const char* text;
        const char* after;
    };
    // Equal start and end are a plain caret: position 12 lies behind the 12 characters of
    // "notepad.exe ". From 5 to 8 covers "OLD" in "copy OLD to", and 0 with -1 selects the whole
    // text, so all of it is replaced.
    const Case cases[] = {
        {"notepad.exe", 0, 0, "C:\\a.txt ", "C:\\a.txt notepad.exe"},
        {"notepad.exe ", 12, 12, "C:\\a.txt", "notepad.exe C:\\a.txt"},
        {"copy OLD to", 5, 8, "NEW", "copy NEW to"},
        {"", 0, 0, "only", "only"},
        {"all", 0, -1, "replaced", "replaced"},
    };
    // The function needs only an edit control, so this one has no parent and is not shown.
    // ES_AUTOHSCROLL lets the text grow wider than the control; without it a single-line edit
    // would refuse further characters at its edge.
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 20,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        ::SetWindowTextA(edit, c.before);
        ::SendMessageA(edit, EM_SETSEL, c.start, c.end);
        // The text and the selection are set anew before each call, in that order, because setting
        // the text resets the selection.
        InsertTextAtCaret(edit, c.text);
        EXPECT_EQ(TextOf(edit), c.after);
    }
    ::DestroyWindow(edit);
}

}  // namespace
