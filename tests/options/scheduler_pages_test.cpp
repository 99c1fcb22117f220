// The two scheduler pages and the mail account dialog on their own: the
// pages in a plain property sheet over a settings copy, the dialog over a
// mail record; driven by typed text, clicks and drops, results read from the
// copy and the windows. Each goes into the gallery.
#include "CPropertySheet.h"
#include "GuiTestSupport.h"
#include "HelpTopic.h"
#include "OptionsRes.h"
#include "OptionsTestSupport.h"
#include "RecordingHelpViewer.h"
#include "SchedulerPage.h"
#include "TerminalDialogsRes.h"
#include "XSMTPPropsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// RunPage gives the sheet this caption and then finds the sheet's window by it, so both uses must
// share one text.
constexpr char kSheetCaption[] = "Scheduler pages";

// Copies at most kTerminalPathSize - 1 characters and never writes the last byte. A shorter text
// is padded with zeros up to that limit, so the sample paths end properly whatever the field held
// before.
void SetPath(char (&field)[kTerminalPathSize], const char* text)
{
    std::strncpy(field, text, kTerminalPathSize - 1);
}

// A copy as the Options command hands it to the pages.
std::unique_ptr<TerminalSettings> SampleCopy()
{
    // Fields not set below keep their starting values. Some tests count on that: the mail server
    // has to be empty for the missing-server refusal to appear.
    auto s = std::make_unique<TerminalSettings>();
    SetPath(s->UserDAT, "C:\\zub\\user.zsf");
    SetPath(s->UserLOG, "C:\\zub\\user.log");
    SetPath(s->SystemDAT, "C:\\zub\\system.zsf");
    SetPath(s->SystemLOG, "C:\\zub\\system.log");
    // In most pairs the user and system values differ, so a page that read the wrong half would be
    // noticed: the user page must show 15, not 20. The DelROTasks pair is equal and cannot tell
    // the halves apart.
    s->UserLogF = 1;
    s->SystemLogF = 0;
    s->UserRefreshTime = 15;
    s->SystemRefreshTime = 20;
    s->UserAutoStart = 1;
    s->SystemAutoStart = 0;
    s->Active = 1;
    s->Warn = 0;
    s->RepErr = 1;
    s->AMPM = 0;
    s->UserTopMost = 1;
    s->SystemTopMost = 0;
    s->UserActDlg = 0;
    s->SystemActDlg = 1;
    s->UserDelROTasks = 0;
    s->SystemDelROTasks = 0;
    // The system page test needs this box ticked at the start, as its one click must then bring
    // the value to 0.
    s->SystemMail.EvLog = 1;
    return s;
}

// One scheduler page in a modal sheet of its own; the steps run while it
// is open and get the page's window.
class SchedulerPageTest : public testing::Test {
protected:
    // DoModal returns only when the sheet closes, so the steps are set up beforehand and run from
    // inside it. The list must therefore contain a step that closes the sheet, normally the last
    // one, through PressOk or PressCancel.
    INT_PTR RunPage(XSchedulerPage& page, const std::vector<std::function<bool(HWND)>>& steps)
    {
        CPropertySheet sheet(kSheetCaption);
        // The page works on the fixture's copy through a plain pointer. m_copy keeps the
        // ownership, so a test may replace the copy between runs but not during one.
        page.Link(nullptr, &sheet, m_copy.get());
        sheet.AddPage(&page);
        // Filled by the first timed step and read by the later ones through a reference, so it has
        // to outlive DoModal.
        HWND sheetWindow = nullptr;
        Steps timed = {WaitForDialog(kSheetCaption, &sheetWindow)};
        // The active page is looked up when the step runs, not when the list is built, because no
        // window exists yet at this point.
        for (const auto& step : steps)
            timed.push_back([step, &sheetWindow] { return step(ActivePage(sheetWindow)); });
        TimedSteps run(timed);
        INT_PTR result = sheet.DoModal();
        // Catches a sheet that closed too early. If a value that should be refused were accepted,
        // the step that answers the error box would be left over and fail here.
        EXPECT_TRUE(run.Finished());
        return result;
    }
    // Presses the sheet's OK (posted: a refusal's box must not block).
    static bool PressOk(HWND page)
    {
        // The page is a child of the sheet, so its parent is the window that owns the OK button.
        PostClick(::GetParent(page), IDOK);
        return true;
    }
    static bool PressCancel(HWND page)
    {
        PostClick(::GetParent(page), IDCANCEL);
        return true;
    }

    // Each test gets a new fixture and with it a new copy. Tests that loop over cases must renew
    // it themselves, or one case would start from the values the last one stored.
    std::unique_ptr<TerminalSettings> m_copy = SampleCopy();
};

TEST_F(SchedulerPageTest, UserPageShowsItsCopyAndStoresTheChanges)
{
    COps1 page;
    // Each flag starts as the opposite of what is expected, so a step that never ran cannot pass
    // for a correct page.
    bool logEnabled = false, addressEnabled = true, autoStart = false, delRO = true;
    std::string dat, log, refresh;
    INT_PTR result = RunPage(page, {
        [&](HWND p) {
            dat = ItemText(p, IDC_USER_DAT);
            log = ItemText(p, IDC_USER_LOG);
            refresh = ItemText(p, IDC_USER_REFRESH);
            logEnabled = IsEnabled(p, IDC_USER_LOG);
            addressEnabled = IsEnabled(p, IDC_USER_EMAIL_ADDR);
            autoStart = IsChecked(p, IDC_USER_AUTOSTART);
            delRO = IsChecked(p, IDC_USER_DELRO);
            SaveWindowSnapshot(::GetParent(p), "user-page");
            // The blanks around the two paths must be gone from the stored values, while each
            // click turns its sample value over: Active goes from 1 to 0, Warn and AMPM from 0 to
            // 1.
            TypeInto(p, IDC_USER_DAT, "  D:\\other.zsf  ");
            Click(p, IDC_USER_ACTIVE);
            Click(p, IDC_USER_WARN);
            Click(p, IDC_USER_AMPM);
            TypeInto(p, IDC_USER_REFRESH, "25");
            TypeInto(p, IDC_USER_WAV, " C:\\ding.wav");
            return true;
        },
        PressOk,
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("C:\\zub\\user.zsf", dat);
    EXPECT_EQ("C:\\zub\\user.log", log);
    EXPECT_EQ("15", refresh);
    EXPECT_TRUE(logEnabled);
    EXPECT_FALSE(addressEnabled);
    EXPECT_TRUE(autoStart);
    EXPECT_FALSE(delRO);

    EXPECT_STREQ("D:\\other.zsf", m_copy->UserDAT);
    EXPECT_STREQ("C:\\ding.wav", m_copy->UserWAV);
    EXPECT_EQ(0, m_copy->Active);
    EXPECT_EQ(1, m_copy->Warn);
    EXPECT_EQ(1, m_copy->AMPM);
    EXPECT_EQ(25, m_copy->UserRefreshTime);
    EXPECT_EQ(1, m_copy->UserLogF);
    // The system part is not this page's.
    EXPECT_STREQ("C:\\zub\\system.zsf", m_copy->SystemDAT);
    EXPECT_EQ(20, m_copy->SystemRefreshTime);
}

// The refresh time as typed: the edit takes two characters; 1 to 60 pass.
TEST_F(SchedulerPageTest, RefreshTimeOutsideOneToSixtyIsRefused)
{
    const std::string refusal = LoadResourceText(IDS_BAD_REFRESH_TIME);
    // The stored number is what the copy holds after the run, even when the sheet was cancelled. A
    // refused 61 is still found there, and an empty field leaves 0, so Cancel does not bring the
    // sample's 15 back. For "123" the edit keeps only "12", which is in range and is stored as 12.
    struct Case {
        const char* typed;
        bool accepted;
        int stored;
    } cases[] = {{"0", false, 0}, {"61", false, 61}, {"", false, 0},
                 {"60", true, 60}, {"1", true, 1},   {"123", true, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_copy = SampleCopy();
        COps1 page;
        std::string box;
        std::string shown;
        std::vector<std::function<bool(HWND)>> steps = {
            [&](HWND p) {
                TypeInto(p, IDC_USER_REFRESH, c.typed);
                shown = ItemText(p, IDC_USER_REFRESH);
                return PressOk(p);
            }};
        // A refusal leaves the sheet open behind its error box, so the box must be answered and
        // the sheet cancelled. An accepted value closes the sheet at once, and further steps would
        // never finish.
        if (!c.accepted) {
            steps.push_back([&](HWND) { return AnswerBox("Error", &box)(); });
            steps.push_back(PressCancel);
        }
        INT_PTR result = RunPage(page, steps);
        EXPECT_EQ(c.accepted ? IDOK : IDCANCEL, result);
        EXPECT_EQ(c.accepted ? "" : refusal, box);
        EXPECT_EQ(c.stored, m_copy->UserRefreshTime);
        EXPECT_LE(shown.size(), 2u);
    }
}

TEST_F(SchedulerPageTest, EmptyScheduleFileAndMailWithoutServerAreRefused)
{
    // Each case spoils one thing in an otherwise acceptable copy, so the message can be traced to
    // that change.
    struct Case {
        const char* name;
        std::function<void(HWND)> change;
        UINT message;
    } cases[] = {
        {"blank schedule file", [](HWND p) { TypeInto(p, IDC_USER_DAT, "   "); },
         IDS_NO_SCHEDULE_FILE},
        {"notification without SMTP server",
         [](HWND p) {
             // The address field is disabled in the sample state, as the first test shows, so the
             // box is clicked before the address is typed.
             Click(p, IDC_EMAIL_LOG);
             TypeInto(p, IDC_USER_EMAIL_ADDR, "ops@example.com");
         },
         IDS_NO_MAIL_ACCOUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_copy = SampleCopy();
        COps1 page;
        std::string box;
        bool stillOpen = false;
        INT_PTR result = RunPage(page, {
            [&](HWND p) {
                c.change(p);
                return PressOk(p);
            },
            [&](HWND) { return AnswerBox("Error", &box)(); },
            [&](HWND p) {
                // Read after the box is answered and before Cancel is posted: it shows that the
                // refusal itself did not close the sheet.
                stillOpen = ::IsWindowVisible(::GetParent(p)) != FALSE;
                return PressCancel(p);
            },
        });
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(LoadResourceText(c.message), box);
        EXPECT_TRUE(stillOpen);
    }
}

// The logging flag follows from the path: blanks are trimmed to nothing and the flag drops from 1
// to 0, although no logging box was clicked. With the path left alone, the first test sees it stay
// 1.
TEST_F(SchedulerPageTest, EmptiedLogFileTurnsLoggingOff)
{
    COps1 page;
    EXPECT_EQ(IDOK, RunPage(page, {
        [](HWND p) {
            TypeInto(p, IDC_USER_LOG, "  ");
            return PressOk(p);
        },
    }));
    EXPECT_EQ(0, m_copy->UserLogF);
    EXPECT_STREQ("", m_copy->UserLOG);
}

// The host's "Reset" reaches the page as its command 936.
TEST_F(SchedulerPageTest, ResetSetsTheActivityDefaultsOnEachPage)
{
    for (bool system : {false, true}) {
        SCOPED_TRACE(system ? "system" : "user");
        m_copy = SampleCopy();
        // These start as the opposite of the defaults, so the checks see the reset at work.
        // SystemAutoStart is already 0 in the sample, and the refresh times of 15 and 20 must both
        // become 10.
        m_copy->Active = 0;
        m_copy->Warn = 1;
        m_copy->RepErr = 0;
        m_copy->UserAutoStart = 0;
        std::unique_ptr<XSchedulerPage> page;
        if (system)
            page = std::make_unique<COps2>();
        else
            page = std::make_unique<COps1>();
        // The reset command is sent, not posted, so the page has handled it before OK is posted.
        // The copy is checked only after OK has stored the page's values.
        EXPECT_EQ(IDOK, RunPage(*page, {
            [](HWND p) {
                ::SendMessageA(p, WM_COMMAND, MAKEWPARAM(IDC_OPTIONS_RESET, BN_CLICKED), 0);
                return PressOk(p);
            },
        }));
        // These three fields have no separate user and system versions, so either page's reset
        // must set them.
        EXPECT_EQ(1, m_copy->Active);
        EXPECT_EQ(0, m_copy->Warn);
        EXPECT_EQ(1, m_copy->RepErr);
        // The pages differ in one default: DelROTasks becomes 1 for the system and stays 0 for the
        // user.
        if (system) {
            EXPECT_EQ(1, m_copy->SystemAutoStart);
            EXPECT_EQ(10, m_copy->SystemRefreshTime);
            EXPECT_EQ(1, m_copy->SystemDelROTasks);
        } else {
            EXPECT_EQ(1, m_copy->UserAutoStart);
            EXPECT_EQ(10, m_copy->UserRefreshTime);
            EXPECT_EQ(0, m_copy->UserDelROTasks);
        }
    }
}

// On NT the System Scheduler's dialogs are always topmost; the event-log box
// shows the copy's value.
TEST_F(SchedulerPageTest, SystemPageLocksTopmostDialogsOnNt)
{
    COps2 page;
    bool topmostEnabled = true, actDlgEnabled = true, evLogEnabled = false, evLog = false;
    EXPECT_EQ(IDOK, RunPage(page, {
        [&](HWND p) {
            topmostEnabled = IsEnabled(p, IDC_SYSTEM_TOPMOST);
            actDlgEnabled = IsEnabled(p, IDC_SYSTEM_ACTDLG);
            evLogEnabled = IsEnabled(p, IDC_SYSTEM_EVLOG);
            evLog = IsChecked(p, IDC_SYSTEM_EVLOG);
            SaveWindowSnapshot(::GetParent(p), "system-page");
            Click(p, IDC_SYSTEM_EVLOG);
            return PressOk(p);
        },
    }));
    EXPECT_FALSE(topmostEnabled);
    EXPECT_FALSE(actDlgEnabled);
    EXPECT_TRUE(evLogEnabled);
    EXPECT_TRUE(evLog);
    // The sample holds 0 here and the box is disabled, so the 1 comes from the page and not from a
    // click. SystemActDlg was 1 from the start.
    EXPECT_EQ(1, m_copy->SystemTopMost);
    EXPECT_EQ(1, m_copy->SystemActDlg);
    EXPECT_EQ(0, m_copy->SystemMail.EvLog);
}

TEST_F(SchedulerPageTest, DroppedFileBecomesTheScheduleFile)
{
    COps1 page;
    // The second step holds OK back until the dropped path is in the field, so the sheet cannot
    // close before the drop has been handled.
    EXPECT_EQ(IDOK, RunPage(page, {
        [](HWND p) {
            DropFile(p, "C:\\dropped\\tasks.zsf");
            return true;
        },
        [](HWND p) { return ItemText(p, IDC_USER_DAT) == "C:\\dropped\\tasks.zsf"; },
        PressOk,
    }));
    EXPECT_STREQ("C:\\dropped\\tasks.zsf", m_copy->UserDAT);
}

// "E-mail settings" edits the page's mail record at once.
TEST_F(SchedulerPageTest, MailAccountButtonEditsThePagesMailRecord)
{
    COps2 page;
    HWND mail = nullptr;
    // The click is posted because the mail dialog is modal and would otherwise hold up the step
    // that opened it. The next steps work on that dialog's window, and the page is used again only
    // once the dialog is gone.
    EXPECT_EQ(IDOK, RunPage(page, {
        [](HWND p) {
            PostClick(p, IDC_MAIL_ACCOUNT);
            return true;
        },
        [&](HWND) { return WaitForDialog("Mail account", &mail)(); },
        [&](HWND) {
            TypeInto(mail, IDC_SMTP_SERVER, "smtp.example.com");
            PostClick(mail, IDOK);
            return true;
        },
        [](HWND p) { return !FindShownDialog("Mail account") && p; },
        [](HWND p) {
            Click(p, IDC_EMAIL_LOG);
            TypeInto(p, IDC_SYSTEM_EMAIL_ADDR, "ops@example.com");
            return PressOk(p);
        },
    }));
    // The server must land in the system record and leave the user's empty. It is also what lets
    // OK pass with mail notification switched on.
    EXPECT_STREQ("smtp.example.com", m_copy->SystemMail.SMTPSvr);
    EXPECT_STREQ("", m_copy->UserMail.SMTPSvr);
    EXPECT_EQ(1, m_copy->SystemMail.EmailLog);
    EXPECT_STREQ("ops@example.com", m_copy->SystemMail.LogEmailAddr);
}

class MailAccountTest : public testing::Test {
protected:
    // Works as RunPage does, but each step gets the dialog itself. The window is looked up once,
    // so no step may use it after the dialog has closed.
    INT_PTR Run(XSMTPPropsDlg& dialog, const std::vector<std::function<bool(HWND)>>& steps)
    {
        HWND window = nullptr;
        Steps timed = {WaitForDialog("Mail account", &window)};
        for (const auto& step : steps)
            timed.push_back([step, &window] { return step(window); });
        TimedSteps run(timed);
        INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(run.Finished());
        return result;
    }
    MailNotifySettings Sample()
    {
        MailNotifySettings mail;
        std::strcpy(mail.SMTPSvr, "mail.example.com");
        std::strcpy(mail.SMTPusr, "mailer");
        std::strcpy(mail.SMTPpwd, "old secret");
        std::strcpy(mail.RetAddr, "zub@example.com");
        mail.SMTPLogon = 1;
        return mail;
    }
};

TEST_F(MailAccountTest, ValuesRoundTripWithThePasswordAsTyped)
{
    MailNotifySettings mail = Sample();
    XSMTPPropsDlg dialog(nullptr);
    // The dialog is loaded before it opens. What was typed reaches the record only through the
    // GetAccount call after OK.
    dialog.SetAccount(mail);
    std::string server, account, reply;
    bool masked = false, accountEnabled = false;
    EXPECT_EQ(IDOK, Run(dialog, {
        [&](HWND d) {
            server = ItemText(d, IDC_SMTP_SERVER);
            account = ItemText(d, IDC_SMTP_ACCOUNT);
            reply = ItemText(d, IDC_SMTP_REPLY);
            // EM_GETPASSWORDCHAR returns the character shown in place of the text, or 0 if the
            // edit is not masked.
            masked = ::SendDlgItemMessageA(d, IDC_SMTP_PASSWORD, EM_GETPASSWORDCHAR, 0, 0) == '*';
            accountEnabled = IsEnabled(d, IDC_SMTP_ACCOUNT);
            SaveWindowSnapshot(d, "mail-account");
            TypeInto(d, IDC_SMTP_SERVER, " smtp.example.org ");
            TypeInto(d, IDC_SMTP_ACCOUNT, "  boss ");
            // Blanks can belong to a password, so " pa ss " must come back unchanged, while the
            // server, account and reply address are trimmed.
            TypeInto(d, IDC_SMTP_PASSWORD, " pa ss ");
            TypeInto(d, IDC_SMTP_REPLY, "reply@example.org  ");
            PostClick(d, IDOK);
            return true;
        },
    }));
    EXPECT_EQ("mail.example.com", server);
    EXPECT_EQ("mailer", account);
    EXPECT_EQ("zub@example.com", reply);
    EXPECT_TRUE(masked);
    EXPECT_TRUE(accountEnabled);
    dialog.GetAccount(mail);
    EXPECT_STREQ("smtp.example.org", mail.SMTPSvr);
    EXPECT_STREQ("boss", mail.SMTPusr);
    EXPECT_STREQ(" pa ss ", mail.SMTPpwd);
    EXPECT_STREQ("reply@example.org", mail.RetAddr);
    EXPECT_EQ(1, mail.SMTPLogon);
}

TEST_F(MailAccountTest, WithoutAuthenticationTheDisabledFieldsAreStillTaken)
{
    MailNotifySettings mail = Sample();
    XSMTPPropsDlg dialog(nullptr);
    dialog.SetAccount(mail);
    bool accountEnabled = true, passwordEnabled = true;
    EXPECT_EQ(IDOK, Run(dialog, {
        [&](HWND d) {
            // The account is emptied while its field is still enabled. With authentication on, an
            // empty account would be refused; switching it off lets OK pass. The untouched
            // password must survive although its field is disabled.
            TypeInto(d, IDC_SMTP_ACCOUNT, "");
            Click(d, IDC_SMTP_LOGON);
            accountEnabled = IsEnabled(d, IDC_SMTP_ACCOUNT);
            passwordEnabled = IsEnabled(d, IDC_SMTP_PASSWORD);
            PostClick(d, IDOK);
            return true;
        },
    }));
    EXPECT_FALSE(accountEnabled);
    EXPECT_FALSE(passwordEnabled);
    dialog.GetAccount(mail);
    EXPECT_EQ(0, mail.SMTPLogon);
    EXPECT_STREQ("", mail.SMTPusr);
    EXPECT_STREQ("old secret", mail.SMTPpwd);
}

// Authentication without an account is refused and changes nothing; Cancel
// then leaves the caller's record as it was.
TEST_F(MailAccountTest, AuthenticationNeedsAnAccountAndCancelKeepsTheRecord)
{
    XSMTPPropsDlg dialog(nullptr);
    dialog.SetAccount(Sample());
    std::string box;
    EXPECT_EQ(IDCANCEL, Run(dialog, {
        [](HWND d) {
            TypeInto(d, IDC_SMTP_ACCOUNT, "   ");
            TypeInto(d, IDC_SMTP_SERVER, "other.example.com");
            PostClick(d, IDOK);
            return true;
        },
        [&](HWND) { return AnswerBox("Error", &box)(); },
        [](HWND d) {
            PostClick(d, IDCANCEL);
            return true;
        },
    }));
    EXPECT_EQ(LoadResourceText(IDS_NO_ACCOUNT_NAME), box);
    // The server typed along with the blank account was acceptable by itself. If the dialog took
    // over some fields before refusing, "other.example.com" would show up here.
    EXPECT_STREQ("mailer", dialog.m_szAccount);
    EXPECT_STREQ("mail.example.com", dialog.m_szServer);
}

TEST_F(MailAccountTest, HelpLinkOpensTheSecurityTopic)
{
    RecordingHelpViewer viewer;
    // The viewer is a local object set for the whole program, so the previous one is kept and must
    // be put back before this test returns.
    IHelpViewer* previous = SetHelpViewer(&viewer);
    XSMTPPropsDlg dialog(nullptr);
    Run(dialog, {
        [](HWND d) {
            // A press and a release at the same point inside the link make up a click.
            HWND link = ::GetDlgItem(d, IDC_SMTP_HELP_LINK);
            ::SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            ::SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
            return true;
        },
        [&](HWND d) {
            // Cancel waits until the viewer has recorded a call, so the dialog is not closed
            // before the link has acted.
            if (viewer.commandLines.empty())
                return false;
            PostClick(d, IDCANCEL);
            return true;
        },
    });
    // Restored ahead of the ASSERT, which leaves the test at once when it fails and would skip
    // anything after it.
    SetHelpViewer(previous);
    ASSERT_EQ(1u, viewer.commandLines.size());
    EXPECT_NE(std::string::npos, viewer.commandLines[0].find("Zub.chm::/Security.htm"));
}

}  // namespace
