// The Options command on the test prefix's registry: scratch keys of the
// test's own in both roots (the product's user key where the message
// server reads it), a stand-in for the user executive's window, update
// events of the test's own, and a test service for the start type.
#include "SmtpPeer.h"

#include "GuiTestSupport.h"
#include "MsgSettings.h"
#include "MsgSvr.h"
#include "OptionsCommand.h"
#include "OptionsRes.h"
#include "TerminalDialogsRes.h"
#include "OptionsTestSupport.h"
#include "TestFiles.h"
#include "TextUtils.h"
#include "UniqueHandle.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "../settingsstore/ScratchPlaces.h"

namespace {

// The user executive's hidden window as the notifications find it; it
// keeps the activate messages it gets.
class StandInExecutive {
public:
    // The window must exist before the command runs, since the notification goes to a window found
    // at that time.
    StandInExecutive()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZubClass";
        ::RegisterClassA(&wc);
        // WS_POPUP without WS_VISIBLE keeps the window hidden; its class and title are what it can
        // be found by.
        m_hwnd = ::CreateWindowExA(0, "ZubClass", "Zub Window", WS_POPUP, 0, 0, 1, 1, nullptr,
                                   nullptr, wc.hInstance, nullptr);
        s_activates.clear();
    }
    ~StandInExecutive() { ::DestroyWindow(m_hwnd); }
    static std::vector<WPARAM> s_activates;

private:
    // Keeps only the wParam of each activate message, then lets default handling answer, for
    // window creation and destruction as well.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_ZUB_ACTIVATE)
            s_activates.push_back(wp);
        return ::DefWindowProcA(hwnd, msg, wp, lp);
    }
    HWND m_hwnd = nullptr;
};
std::vector<WPARAM> StandInExecutive::s_activates;

using Values = std::map<std::string, std::pair<DWORD, std::vector<BYTE>>>;

// Every value of a key with its type and bytes; empty when the key is
// missing.
Values ReadValues(HKEY root, const std::string& path)
{
    Values values;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    // The index runs up from 0 until the call gives anything but success, normally because no
    // values are left. Names must fit 255 characters and data 8192 bytes to be listed.
    for (DWORD i = 0;; ++i) {
        char name[256];
        // Both sizes go in as the room available and come back as the length used, so they are set
        // afresh in each round.
        DWORD nameSize = sizeof(name);
        BYTE data[8192];
        DWORD dataSize = sizeof(data);
        DWORD type = 0;
        if (::RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        values[name] = {type, std::vector<BYTE>(data, data + dataSize)};
    }
    ::RegCloseKey(key);
    return values;
}

// Fixture that gives the dialog a settings block, two events and a help topic owned by the test.
// Run passes pointers to them, so a test can look at them during a step and after the dialog has
// closed.
class OptionsDialogTest : public ScratchPlaces {
protected:
    void SetUp() override
    {
        // The base class goes first: the key names in m_places are used from here on.
        ScratchPlaces::SetUp();
        m_folder = TestScratchFolder("options");
        m_userSchedule = m_folder + "user.zsf";
        m_systemSchedule = m_folder + "system.zsf";
        SetText(HKEY_CURRENT_USER, m_places.schedulerKey, "DAT", m_userSchedule);
        SetText(HKEY_LOCAL_MACHINE, m_places.schedulerKey, "DAT", m_systemSchedule);
        // Both keys start at 10, so a test can tell a stored change (25, 45 or 30) from a value
        // that was left alone.
        SetDword(HKEY_CURRENT_USER, m_places.schedulerKey, "RefreshTime", 10);
        SetDword(HKEY_LOCAL_MACHINE, m_places.schedulerKey, "RefreshTime", 10);
        // Manual-reset and unsignalled at the start: a wait with timeout 0 then reads whether the
        // command set the event, without clearing it.
        m_userEvent.Reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
        m_systemEvent.Reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
        // Read only after the values above are written, so that the block and the keys agree when
        // the dialog opens.
        ReadAllSettings(m_block, m_places);
        // 0 opens the dialog on the user page, which the first steps of most tests rely on; 1
        // opens it on the system page.
        m_block.ActiveSched = 0;
    }

    // Runs the command; each step gets the dialog's window.
    INT_PTR Run(const std::vector<std::function<bool(HWND)>>& steps,
                const OptionsWriters& writers = OptionsWriters::Store())
    {
        // The steps run while the dialog is open. A step returns false, without touching anything,
        // when the page or control it needs is not there. The writers default to the real store; a
        // test can pass its own to make one write fail.
        OptionsTarget target;
        target.frame = nullptr;
        target.settings = &m_block;
        target.confirm = m_confirm;
        target.helpTopic = &m_helpTopic;
        target.userUpdateEvent = m_userEvent.Get();
        target.systemUpdateEvent = m_systemEvent.Get();
        return RunOptionsWithSteps(target, m_places, steps, writers);
    }
    static HWND Page(HWND host) { return ActivePage(HostedSheet(host)); }
    // The result is always true so that a step can end with this call. It does not prove that the
    // page changed, so the step that follows checks for the page's index or for a control found
    // only on it.
    static bool ShowPage(HWND host, int index)
    {
        ::SendMessageA(HostedSheet(host), PSM_SETCURSEL, (WPARAM)index, 0);
        return true;
    }
    // Gives 0xFFFFFFFF when the value is missing, is not a REG_DWORD or is not 4 bytes long, so a
    // check for 0 cannot pass on a value that was never written.
    DWORD Dword(HKEY root, const char* name)
    {
        DWORD type = 0;
        std::vector<BYTE> data;
        if (!Query(root, m_places.schedulerKey, name, type, data) || type != REG_DWORD ||
            data.size() != 4)
            return 0xFFFFFFFF;
        DWORD value = 0;
        std::memcpy(&value, data.data(), 4);
        return value;
    }

    std::string m_folder, m_userSchedule, m_systemSchedule;
    // The dialog starts from this block, not from the keys alone: a test that changes the keys
    // after SetUp reads it again before Run.
    TerminalSettings m_block;
    BYTE m_confirm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int m_helpTopic = 0;
    UniqueKernelHandle m_userEvent, m_systemEvent;
};

// A change on each scheduler page, accepted: exactly those values change in
// their keys, with their types; the executives are told.
TEST_F(OptionsDialogTest, OkStoresEachPagesChangesAndTellsTheExecutives)
{
    StandInExecutive executive;
    const Values userBefore = ReadValues(HKEY_CURRENT_USER, m_places.schedulerKey);
    // Neither the topic expected while the dialog is open (1) nor the one after it (0), so a step
    // that did not run shows up.
    int helpTopicWhileOpen = -1;
    std::string description;
    bool resetEnabled = false;
    INT_PTR result = Run({
        [&](HWND host) {
            helpTopicWhileOpen = m_helpTopic;
            HWND page = Page(host);
            if (!page)
                return false;
            description = ItemText(host, IDC_OPTIONS_DESCRIPTION);
            resetEnabled = IsEnabled(host, IDC_OPTIONS_RESET);
            SaveWindowSnapshot(host, "options-user");
            TypeInto(page, IDC_USER_REFRESH, "25");
            // A click flips the box. Active goes off here and is expected as 0 below, while the
            // system page's Active is not clicked and stays 1.
            Click(page, IDC_USER_ACTIVE);
            // The user page is left with its edits pending; OK is pressed on the other page, so
            // both pages' edits have to survive the switch.
            return ShowPage(host, 1);
        },
        [&](HWND host) {
            // Page only tells that some page is active; the control tells that it is the system
            // page in its editing form.
            HWND page = Page(host);
            if (!page || !::GetDlgItem(page, IDC_SYSTEM_DAT))
                return false;
            SaveWindowSnapshot(host, "options-system");
            TypeInto(page, IDC_SYSTEM_REFRESH, "45");
            Click(page, IDC_SYSTEM_WARN);
            return PressOk(host);
        },
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(1, helpTopicWhileOpen);
    EXPECT_EQ(0, m_helpTopic);
    EXPECT_EQ(LoadResourceText(IDS_USER_PAGE_DESCRIPTION), description);
    EXPECT_TRUE(resetEnabled);

    // For each key the checks cover one typed value, one clicked value and one left alone: the
    // user key gets 25, Active 0 and an untouched Warn of 0.
    EXPECT_EQ(25u, Dword(HKEY_CURRENT_USER, "RefreshTime"));
    EXPECT_EQ(0u, Dword(HKEY_CURRENT_USER, "Active"));
    EXPECT_EQ(0u, Dword(HKEY_CURRENT_USER, "Warn"));
    EXPECT_EQ(45u, Dword(HKEY_LOCAL_MACHINE, "RefreshTime"));
    EXPECT_EQ(1u, Dword(HKEY_LOCAL_MACHINE, "Warn"));
    EXPECT_EQ(1u, Dword(HKEY_LOCAL_MACHINE, "Active"));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.schedulerKey, "DAT", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    // The bytes are read as a C string, so the stored text has to include its terminating null.
    EXPECT_EQ(m_userSchedule, reinterpret_cast<const char*>(data.data()));
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.schedulerKey, "EmailLog", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    EXPECT_EQ(4u, data.size());

    // Apart from the two changed values, what was stored stays as it was.
    Values userAfter = ReadValues(HKEY_CURRENT_USER, m_places.schedulerKey);
    // Goes by the values there before OK, so values that OK adds are not compared. One that has
    // vanished comes up in userAfter as type 0 without bytes and fails the comparison.
    for (const auto& [name, value] : userBefore) {
        if (name != "RefreshTime" && name != "Active") {
            EXPECT_EQ(value, userAfter[name]) << name;
        }
    }

    // The notification is posted: it arrives once this thread pumps.
    PumpMessagesUntil([] { return !StandInExecutive::s_activates.empty(); });
    // Has to be an ASSERT: back() on an empty vector is undefined.
    ASSERT_FALSE(StandInExecutive::s_activates.empty());
    EXPECT_EQ(1u, StandInExecutive::s_activates.back());
    // A timeout of 0 only polls, so an event that was not set fails the test at once instead of
    // hanging it.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_userEvent.Get(), 0));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_systemEvent.Get(), 0));

    EXPECT_STREQ(m_userSchedule.c_str(), m_block.UserDAT);
}

// A file dropped on the dialog while a page without a use for files is shown
// is released all the same (the drop's memory is freed).
TEST_F(OptionsDialogTest, AFileDroppedWhileAnotherPageIsShownIsReleased)
{
    std::vector<HGLOBAL> drops;
    std::vector<SIZE_T> sizesAfter;
    std::vector<int> shown;
    // One step to wait for the dialog, three for each of the three pages and one to cancel make 11
    // steps.
    std::vector<std::function<bool(HWND)>> steps{[](HWND host) { return Page(host) != nullptr; }};
    for (int index : {2, 3, 4}) {
        steps.push_back([index](HWND host) { return ShowPage(host, index); });
        // The index is captured by value because the step runs after the loop has ended. The
        // vectors are captured by reference, as they outlive the run.
        steps.push_back([&, index](HWND host) {
            if (ActivePageIndex(HostedSheet(host)) != index)
                return false;
            shown.push_back(index);
            drops.push_back(DropFile(host, m_folder + "dropped.zsf"));
            return true;
        });
        steps.push_back([&](HWND) {
            // The drop is handled while messages are pumped, so its memory is looked at in a step
            // of its own, 50 ms later.
            PumpMessagesFor(50);
            // GlobalSize gives 0 for a handle that has been freed, which is how the release is
            // seen.
            sizesAfter.push_back(::GlobalSize(drops.back()));
            return true;
        });
    }
    steps.push_back([](HWND host) { return PressCancel(host); });
    EXPECT_EQ(IDCANCEL, Run(steps));
    // Without this check the sizes would not prove that the drops happened on pages 2, 3 and 4.
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(sizesAfter, (std::vector<SIZE_T>{0, 0, 0})) << "every drop was freed";
    EXPECT_STREQ(m_userSchedule.c_str(), m_block.UserDAT) << "no page took the file";
}

// Edits are made in two places, on the page and in the mail dialog, and the mail dialog is even
// closed with OK. Cancel on the outer dialog must still drop both.
TEST_F(OptionsDialogTest, CancelChangesNothing)
{
    const Values user = ReadValues(HKEY_CURRENT_USER, m_places.schedulerKey);
    const Values system = ReadValues(HKEY_LOCAL_MACHINE, m_places.schedulerKey);
    const TerminalSettings before = m_block;
    // Filled in by the step that waits for the mail dialog and used by the one after it, hence
    // captured by reference.
    HWND mail = nullptr;
    INT_PTR result = Run({
        [](HWND host) {
            HWND page = Page(host);
            if (!page)
                return false;
            TypeInto(page, IDC_USER_REFRESH, "33");
            // Posted, so this step can return before the mail dialog opens and the next steps can
            // work in it.
            PostClick(page, IDC_MAIL_ACCOUNT);
            return true;
        },
        [&](HWND) { return WaitForDialog("Mail account", &mail)(); },
        [&](HWND) {
            TypeInto(mail, IDC_SMTP_SERVER, "smtp.example.com");
            PostClick(mail, IDOK);
            return true;
        },
        [](HWND host) { return !FindShownDialog("Mail account") && PressCancel(host); },
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(user, ReadValues(HKEY_CURRENT_USER, m_places.schedulerKey));
    EXPECT_EQ(system, ReadValues(HKEY_LOCAL_MACHINE, m_places.schedulerKey));
    EXPECT_TRUE(ReadValues(HKEY_CURRENT_USER, m_places.terminalKey).empty());
    // The whole block is compared byte by byte, so a change to any field shows, not just to the
    // ones edited here.
    EXPECT_EQ(0, std::memcmp(&before, &m_block, sizeof(before)));
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), ::WaitForSingleObject(m_userEvent.Get(), 0));
}

// The first page that refuses stops OK and becomes the active page; once
// mended, OK goes through.
TEST_F(OptionsDialogTest, RefusingPageStopsOkOnThatPage)
{
    std::string box;
    int activeAfterRefusal = -1;
    bool openAfterRefusal = false;
    INT_PTR result = Run({
        [](HWND host) {
            if (!Page(host))
                return false;
            return ShowPage(host, 1);
        },
        [](HWND host) {
            HWND page = Page(host);
            if (!page || !::GetDlgItem(page, IDC_SYSTEM_REFRESH))
                return false;
            // 0 is the refresh time that gets refused; 30 is accepted further down.
            TypeInto(page, IDC_SYSTEM_REFRESH, "0");
            // OK is pressed from page 0 while the bad value is on page 1, so the dialog has to
            // switch pages itself to show it.
            return ShowPage(host, 0);
        },
        PressOk,
        [&](HWND) { return AnswerBox("Error", &box)(); },
        [&](HWND host) {
            openAfterRefusal = ::IsWindowVisible(host) != FALSE;
            activeAfterRefusal = ActivePageIndex(HostedSheet(host));
            // Page(host) is the system page again only because the refusal brought it back; the
            // user page has no such edit.
            TypeInto(Page(host), IDC_SYSTEM_REFRESH, "30");
            return PressOk(host);
        },
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(LoadResourceText(IDS_BAD_REFRESH_TIME), box);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(1, activeAfterRefusal);
    EXPECT_EQ(30u, Dword(HKEY_LOCAL_MACHINE, "RefreshTime"));
}

// A schedule or log path longer than the executives read back is refused
// with its lengths, on the page that holds it, and nothing is stored; the
// longest path that is read back goes through.
TEST_F(OptionsDialogTest, PathsTheExecutivesCannotReadAreRefused)
{
    // The length is that of the whole path, drive and extension included; longest is the limit
    // that the error box has to name.
    struct Case {
        const char* what;
        int page;
        int edit;
        size_t length;
        size_t longest;
    };
    // 260 and 1300 are each one character past the limit; 299 is well past 259, so the box must
    // report the real length and not just limit plus one.
    const Case cases[] = {
        {"user schedule file", 0, IDC_USER_DAT, 260, 259},
        {"user log file", 0, IDC_USER_LOG, 1300, 1299},
        {"system schedule file", 1, IDC_SYSTEM_DAT, 299, 259},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Values user = ReadValues(HKEY_CURRENT_USER, m_places.schedulerKey);
        const Values system = ReadValues(HKEY_LOCAL_MACHINE, m_places.schedulerKey);
        // The drive part takes 3 characters and the extension 4, hence the 7: for 260 there are
        // 253 letters, and 3 + 253 + 4 = 260.
        const std::string path = "C:\\" + std::string(c.length - 7, 'p') + ".zsf";
        ASSERT_EQ(path.size(), c.length);
        std::string box;
        int activeAfterRefusal = -1;
        INT_PTR result = Run({
            [&](HWND host) { return Page(host) != nullptr && ShowPage(host, c.page); },
            [&](HWND host) {
                HWND page = Page(host);
                if (!page || !::GetDlgItem(page, c.edit))
                    return false;
                SetItemText(page, c.edit, path);
                // Turns to the other scheduler page (0 becomes 1, 1 becomes 0), so OK is pressed
                // while the bad path is out of sight.
                return ShowPage(host, 1 - c.page);
            },
            PressOk,
            [&](HWND) { return AnswerBox("Error", &box)(); },
            [&](HWND host) {
                activeAfterRefusal = ActivePageIndex(HostedSheet(host));
                return PressCancel(host);
            },
        });
        EXPECT_EQ(IDCANCEL, result);
        // The length entered comes first and the limit second, for the first case 260 and then
        // 259.
        EXPECT_EQ(FormatText(LoadResourceText(IDS_SETTING_PATH_TOO_LONG).c_str(), (int)c.length,
                             (int)c.longest),
                  box);
        EXPECT_EQ(c.page, activeAfterRefusal);
        EXPECT_EQ(user, ReadValues(HKEY_CURRENT_USER, m_places.schedulerKey));
        EXPECT_EQ(system, ReadValues(HKEY_LOCAL_MACHINE, m_places.schedulerKey));
    }

    // Fills up to exactly 259 characters: the folder, the letters and 4 for the extension. The
    // folder has to be shorter than 255 characters, or the unsigned subtraction wraps round.
    const std::string longest = m_folder + std::string(259 - m_folder.size() - 4, 'q') + ".zsf";
    ASSERT_EQ(longest.size(), 259u);
    EXPECT_EQ(IDOK, Run({
        [&](HWND host) {
            HWND page = Page(host);
            if (!page)
                return false;
            SetItemText(page, IDC_USER_DAT, longest);
            return PressOk(host);
        },
    }));
    DWORD type = 0;
    std::vector<BYTE> stored;
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.schedulerKey, "DAT", type, stored));
    // The string built from the bytes includes the stored null; c_str() ends the comparison there,
    // so the lengths agree.
    EXPECT_EQ(longest, std::string(stored.begin(), stored.end()).c_str());
}

// "LogF" 1 stays 1 through an Options OK while no log file is stored; a log
// file the user empties turns it off.
TEST_F(OptionsDialogTest, LoggingStaysOnWithoutALogFileUntilTheUserEmptiesOne)
{
    SetDword(HKEY_CURRENT_USER, m_places.schedulerKey, "LogF", 1);
    // The first round has no LOG value at all, the second has one that is empty; both count as no
    // log file and must leave LogF at 1.
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "no LOG" : "empty LOG");
        if (missing)
            ::RegDeleteKeyValueA(HKEY_CURRENT_USER, m_places.schedulerKey.c_str(), "LOG");
        else
            SetText(HKEY_CURRENT_USER, m_places.schedulerKey, "LOG", "");
        // The keys have changed since SetUp, and the dialog works from the block, so it is read
        // again.
        ReadAllSettings(m_block, m_places);
        EXPECT_EQ(IDOK, Run({[](HWND host) { return Page(host) != nullptr && PressOk(host); }}));
        EXPECT_EQ(1u, Dword(HKEY_CURRENT_USER, "LogF"));
    }

    // The other half of the rule: now a log file is stored when the dialog opens, and clearing it
    // there takes LogF from 1 to 0.
    SetText(HKEY_CURRENT_USER, m_places.schedulerKey, "LOG", m_folder + "zub.log");
    ReadAllSettings(m_block, m_places);
    EXPECT_EQ(IDOK, Run({
        [](HWND host) {
            HWND page = Page(host);
            if (!page)
                return false;
            SetItemText(page, IDC_USER_LOG, "");
            return PressOk(host);
        },
    }));
    EXPECT_EQ(0u, Dword(HKEY_CURRENT_USER, "LogF"));
}

// With no system schedule file the System Scheduler page is the notice, and
// nothing is written for the System Schedule.
TEST_F(OptionsDialogTest, WithoutSystemScheduleTheNoticeIsShownAndNothingWritten)
{
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_places.schedulerKey.c_str());
    std::string description;
    // Both start as the opposite of what is expected, so the checks fail if the step never gets to
    // set them.
    bool resetEnabled = true, isEditingPage = true;
    INT_PTR result = Run({
        [](HWND host) { return Page(host) && ShowPage(host, 1); },
        [&](HWND host) {
            HWND page = Page(host);
            if (!page || !::GetDlgItem(page, IDC_DENIED_PICTURE))
                return false;
            // The picture and the schedule edit belong to the two forms of this page, so finding
            // the picture without the edit shows that the notice replaced the editing form.
            isEditingPage = ::GetDlgItem(page, IDC_SYSTEM_DAT) != nullptr;
            description = ItemText(host, IDC_OPTIONS_DESCRIPTION);
            resetEnabled = IsEnabled(host, IDC_OPTIONS_RESET);
            SaveWindowSnapshot(host, "options-system-denied");
            return PressOk(host);
        },
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_FALSE(isEditingPage);
    EXPECT_FALSE(resetEnabled);
    EXPECT_EQ(LoadResourceText(IDS_SYSTEM_PAGE_DESCRIPTION), description);
    // ReadValues gives an empty map for a missing key as well as for one without values; either
    // way OK stored nothing for the system side.
    EXPECT_TRUE(ReadValues(HKEY_LOCAL_MACHINE, m_places.schedulerKey).empty());
    EXPECT_TRUE(ReadValues(HKEY_LOCAL_MACHINE, m_places.runServicesKey).empty());
}

TEST_F(OptionsDialogTest, OpensOnTheSystemPageWhileTheSystemScheduleIsShown)
{
    // ActiveSched picks the first page by its index, and Cancel has to leave it as it was.
    m_block.ActiveSched = 1;
    int first = -1;
    EXPECT_EQ(IDCANCEL, Run({
        [&](HWND host) {
            if (!Page(host))
                return false;
            first = ActivePageIndex(HostedSheet(host));
            return PressCancel(host);
        },
    }));
    EXPECT_EQ(1, first);
    EXPECT_EQ(1, m_block.ActiveSched);
}

// A stored system schedule file that is missing is created; a read-only one
// loses the attribute.
TEST_F(OptionsDialogTest, SystemScheduleFileIsCreatedAndMadeWritable)
{
    // Makes sure that the file is not there yet, so its existence afterwards is the work of the
    // call.
    EXPECT_EQ(static_cast<DWORD>(INVALID_FILE_ATTRIBUTES), ::GetFileAttributesA(m_systemSchedule.c_str()));
    EXPECT_TRUE(SystemSettingsAccessible(m_systemSchedule.c_str(), 0));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(m_systemSchedule.c_str()));
    ::SetFileAttributesA(m_systemSchedule.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SystemSettingsAccessible(m_systemSchedule.c_str(), 0));
    EXPECT_EQ(0u, ::GetFileAttributesA(m_systemSchedule.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(SystemSettingsAccessible("", 0));
    // The same path was accepted with 0 just above, so here it is the error code alone that leads
    // to the refusal.
    EXPECT_FALSE(SystemSettingsAccessible(m_systemSchedule.c_str(), ERROR_SERVICE_DOES_NOT_EXIST));
}

// A write that fails is reported with the setting and the system's text;
// the other writes are made all the same.
TEST_F(OptionsDialogTest, FailedWriteIsShownWithTheSystemErrorText)
{
    // Only the user scheduler's writer is replaced; the others still store for real.
    OptionsWriters writers = OptionsWriters::Store();
    // Returns the error without writing, which is why RefreshTime is still 10 at the end although
    // 25 was typed.
    writers.user = [](const TerminalSettings&, const SettingsPlaces&) -> LONG {
        return ERROR_ACCESS_DENIED;
    };
    std::string box;
    Steps answer = {AnswerBox("Error", &box)};
    INT_PTR result = Run({
        [](HWND host) {
            HWND page = Page(host);
            if (!page)
                return false;
            TypeInto(page, IDC_USER_REFRESH, "25");
            return PressOk(host);
        },
        [&](HWND) { return AnswerBox("Error", &box)(); },
    }, writers);
    // A failed write does not turn OK into a refusal: the box is shown and the dialog still ends
    // with IDOK.
    EXPECT_EQ(IDOK, result);
    char error[512];
    FormatErrorText(error, sizeof(error), ERROR_ACCESS_DENIED);
    std::string expected = error;
    // System error texts can end in a line break; the box shows the text without it, so every
    // trailing CR and LF is removed before comparing.
    while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\r'))
        expected.pop_back();
    EXPECT_EQ(LoadResourceText(IDS_OPTIONS_NOT_STORED) + "\n\n" +
                  LoadResourceText(IDS_STORE_USER_SCHEDULER) + ": " + expected,
              box);
    EXPECT_EQ(10u, Dword(HKEY_CURRENT_USER, "RefreshTime"));
    // The terminal key is filled only by a write that took place, so this shows that the failed
    // one did not stop the rest.
    EXPECT_FALSE(ReadValues(HKEY_CURRENT_USER, m_places.terminalKey).empty());
}

// The System Scheduler's start type is the service's: shown on the page and
// changed through the service manager.
class OptionsServiceTest : public OptionsDialogTest {
protected:
    // Opening the service manager with full access needs administrator rights; without them the
    // ASSERT ends the test here.
    void SetUp() override
    {
        OptionsDialogTest::SetUp();
        m_places.windowsNt = true;
        m_manager.Reset(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
        ASSERT_TRUE(m_manager);
        // Removes a service left over from a run that ended before its TearDown; otherwise
        // creating it again would fail.
        DeleteService();
    }
    void TearDown() override
    {
        // Done before the base class cleans up, as it still needs the service name in m_places and
        // the open manager.
        DeleteService();
        OptionsDialogTest::TearDown();
    }
    void CreateTestService()
    {
        // Quoted because the folder may contain spaces, at which an unquoted service path could be
        // cut.
        const std::string binary = "\"" + TestProgramFolder() + "taskernt.exe\"";
        // Created with demand start, so that the page first shows the box unchecked and a click
        // has something to change. Nothing in the test starts the service.
        UniqueServiceHandle service(::CreateServiceA(
            m_manager.Get(), m_places.serviceName.c_str(), m_places.serviceName.c_str(),
            SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
            SERVICE_ERROR_IGNORE, binary.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(service) << ::GetLastError();
    }
    // Asks the service manager itself and not the dialog. The 8192 bytes hold the structure and
    // the strings it points to; 0xFFFFFFFF stands for a service that cannot be opened or queried.
    DWORD StartType()
    {
        UniqueServiceHandle service(
            ::OpenServiceA(m_manager.Get(), m_places.serviceName.c_str(), SERVICE_QUERY_CONFIG));
        BYTE buffer[8192];
        DWORD needed = 0;
        auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer);
        if (!service || !::QueryServiceConfigA(service.Get(), config, sizeof(buffer), &needed))
            return 0xFFFFFFFF;
        return config->dwStartType;
    }
    // A service that is not there is no error, so this can run before and after every test.
    // Windows drops the service once its last handle is closed, which for the one opened here is
    // at the end of this function.
    void DeleteService()
    {
        UniqueServiceHandle service(
            ::OpenServiceA(m_manager.Get(), m_places.serviceName.c_str(), DELETE));
        if (service)
            ::DeleteService(service.Get());
    }
    UniqueServiceHandle m_manager;
};

TEST_F(OptionsServiceTest, SystemPageShowsAndSetsTheServiceStartType)
{
    CreateTestService();
    // Starts as true because demand start must show as unchecked; the step has to have run for the
    // check to pass.
    bool shownAutomatic = true;
    INT_PTR result = Run({
        [](HWND host) { return Page(host) && ShowPage(host, 1); },
        [&](HWND host) {
            HWND page = Page(host);
            if (!page || !::GetDlgItem(page, IDC_SYSTEM_AUTOSTART))
                return false;
            shownAutomatic = IsChecked(page, IDC_SYSTEM_AUTOSTART);
            Click(page, IDC_SYSTEM_AUTOSTART);
            return PressOk(host);
        },
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_FALSE(shownAutomatic);
    EXPECT_EQ(static_cast<DWORD>(SERVICE_AUTO_START), StartType());
}

TEST_F(OptionsServiceTest, WithoutTheServiceTheNoticeIsShown)
{
    // No service is created here, though the system key still names a schedule file, so it is the
    // missing service that brings up the notice.
    bool notice = false;
    EXPECT_EQ(IDCANCEL, Run({
        [](HWND host) { return Page(host) && ShowPage(host, 1); },
        [&](HWND host) {
            HWND page = Page(host);
            // Waits for the page by its index and not by the picture, so that an editing page is
            // reported as a failed check.
            if (!page || ActivePageIndex(HostedSheet(host)) != 1)
                return false;
            notice = ::GetDlgItem(page, IDC_DENIED_PICTURE) != nullptr;
            return PressCancel(host);
        },
    }));
    EXPECT_TRUE(notice);
}

// The mail account, entered through the dialog, reaches the user key with
// the password protected; the message server reads it back and logs on
// with it.
class OptionsMailTest : public OptionsDialogTest {
protected:
    // The base class has read the scratch key by now. The user key is wiped, named as the
    // scheduler key and given a schedule file, and then the block is read again from there.
    // Whatever the key held before is lost.
    void SetUp() override
    {
        OptionsDialogTest::SetUp();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProductKey);
        m_places.schedulerKey = kProductKey;
        SetText(HKEY_CURRENT_USER, kProductKey, "DAT", m_userSchedule);
        ReadAllSettings(m_block, m_places);
    }
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProductKey);
        OptionsDialogTest::TearDown();
    }
    static constexpr char kProductKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Scheduler";
};

TEST_F(OptionsMailTest, PasswordIsStoredProtectedAndTheExecutiveLogsOnWithIt)
{
    CSmtpPeer peer;
    // The peer takes mail only after this very logon, so a delivered mail proves that the password
    // came back intact from the registry.
    ASSERT_TRUE(peer.Open("require-auth login=mailer:s3cret!")) << peer.Error();
    HWND mail = nullptr;
    INT_PTR result = Run({
        [](HWND host) {
            HWND page = Page(host);
            if (!page)
                return false;
            PostClick(page, IDC_MAIL_ACCOUNT);
            return true;
        },
        [&](HWND) { return WaitForDialog("Mail account", &mail)(); },
        [&](HWND) {
            TypeInto(mail, IDC_SMTP_SERVER, "127.0.0.1");
            // A click flips the box, so it is made only when logon is off.
            if (!IsChecked(mail, IDC_SMTP_LOGON))
                Click(mail, IDC_SMTP_LOGON);
            TypeInto(mail, IDC_SMTP_ACCOUNT, "mailer");
            TypeInto(mail, IDC_SMTP_PASSWORD, "s3cret!");
            TypeInto(mail, IDC_SMTP_REPLY, "zub@example.com");
            PostClick(mail, IDOK);
            return true;
        },
        [](HWND host) {
            // The account dialog closes only after its posted OK is handled; until then the outer
            // dialog must not be accepted.
            if (FindShownDialog("Mail account"))
                return false;
            HWND page = Page(host);
            Click(page, IDC_EMAIL_LOG);
            TypeInto(page, IDC_USER_EMAIL_ADDR, "ops@example.com");
            return PressOk(host);
        },
    });
    ASSERT_EQ(IDOK, result);

    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, kProductKey, "SMTPpwd", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    // Built from the whole range, so null bytes do not end the search and the password would be
    // found anywhere in the data.
    const std::string stored(data.begin(), data.end());
    EXPECT_EQ(std::string::npos, stored.find("s3cret!"));

    // Reads the key with the message server's own settings class, which has to give back the plain
    // password from what the dialog stored.
    XMsgSettings read;
    ASSERT_EQ(ERROR_SUCCESS, read.Read(HKEY_CURRENT_USER, kProductKey));
    EXPECT_EQ("s3cret!", read.m_smtpPwd);
    EXPECT_EQ("mailer", read.m_smtpUsr);
    EXPECT_EQ("127.0.0.1", read.m_smtpSvr);
    EXPECT_TRUE(read.m_emailLog);
    EXPECT_EQ("ops@example.com", read.m_logEmailAddr);

    XMsgSvr server;
    server.SetSystemMode(0);
    // The mail goes to the port the peer listens on, so the peer has to be open before this.
    server.SetMailPort(peer.Port());
    server.QueueMessageMail("friend@example.com", nullptr, "Hello", "From the Options");
    // The settings are read with the server locked, and before ProcessQueue, which needs the
    // server address and the logon.
    server.Lock();
    server.ReadSettings();
    server.Unlock();
    // One mail was queued, so one is expected as handled.
    EXPECT_EQ(1, server.ProcessQueue());
    // The peer is closed before its mails are counted and its envelope is read.
    ASSERT_TRUE(peer.Close());
    ASSERT_EQ(1, peer.CountMails());
    // Mails are numbered from 1. The line end in the search text keeps a longer account name from
    // matching.
    EXPECT_NE(std::string::npos, peer.Envelope(1).find("login mailer\n")) << peer.Envelope(1);
}

}  // namespace
