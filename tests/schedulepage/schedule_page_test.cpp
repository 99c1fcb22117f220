// The day-and-time page in the task properties dialog, as a person meets it:
// the stored schedule shown, entries changed through the controls and the
// host's buttons, refusals shown in the "Error" box with the sheet kept open
// on the page, the activity-window question, and Cancel. Real windows on the
// display; the record is read back.
#include "CProp1.h"
#include "CProperties.h"
#include "DialogDriving.h"
#include "SchedulePageControls.h"
#include "SchedulePageRes.h"
#include "ScheduleRules.h"
#include "XProps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A first page that holds nothing, standing in front of the schedule page.
class BlankPage : public CPropertyPage {
public:
    BlankPage() : CPropertyPage(Template()) {}
    static const DLGTEMPLATE* Template()
    {
        static MemoryDialogTemplate memory(WS_CHILD | WS_CAPTION | DS_SETFONT, 243, 206, "Command");
        return memory.Get();
    }
};

TaskRecord StoredTask()
{
    TaskRecord task{};
    std::strcpy(task.Name, "Backup");
    task.Days = 0x1F;
    task.Months = 0xFFF;
    task.Time = 8 * 60 + 30;
    task.Post = 1;
    task.ActIntervalBeg = 0;
    task.ActIntervalEnd = 1439;
    std::strcpy(task.DaysOfMonth, "01,15");
    task.LRun.Day = 17;
    task.LRun.Month = 12;
    task.LRun.Year = 126;
    return task;
}

class SchedulePageTest : public testing::Test {
protected:
    // Builds the dialog with the schedule page (after a blank page when
    // first is false) and runs it with the steps.
    INT_PTR Run(Steps steps, bool scheduleFirst = true)
    {
        sheet.m_pTask = &task;
        page.m_pHost = &host;
        page.m_bAMPM = amPm;
        if (!scheduleFirst)
            sheet.AddPage(&blank);
        sheet.AddPage(&page);
        host.m_pSheet = &sheet;
        host.m_pResetFlag = &resetFlag;
        TimedSteps timed(std::move(steps));
        return host.DoModal();
    }
    bool Ready() const { return host.IsWindow() && page.IsWindow() && ::IsWindowVisible(page); }
    std::string Item(int id) const { return TextOf(::GetDlgItem(page, id)); }

    TaskRecord task = StoredTask();
    int resetFlag = 1;
    int amPm = 0;
    XProps host{nullptr};
    CProperties sheet{7518, nullptr, 0};
    BlankPage blank;
    CProp1 page;
};

TEST_F(SchedulePageTest, TheStoredScheduleIsShownAndAChangedTimeIsStoredOnOk)
{
    std::string hour, minute, days, description, postText;
    bool amPmShown = true, lastDay = true;
    int mode = -1;
    Steps steps = {
        [&] { return Ready(); },
        [&] {
            hour = Item(IDC_SCHED_HOUR);
            minute = Item(IDC_SCHED_MINUTE);
            days = Item(IDC_SCHED_DAYS_OF_MONTH);
            description = TextOf(host.GetDlgItem(731));
            postText = Item(IDC_SCHED_POST);
            amPmShown = ::IsWindowVisible(page.GetDlgItem(IDC_SCHED_AMPM)) != 0;
            lastDay = ::IsDlgButtonChecked(page, IDC_SCHED_LAST_DAY) == BST_CHECKED;
            mode = (int)::SendDlgItemMessageA(page, IDC_SCHEDULE_MODE, CB_GETCURSEL, 0, 0);
            SaveWindowSnapshot(host, "day-and-time");
            SetItemText(page, IDC_SCHED_HOUR, "21");
            SetItemText(page, IDC_SCHED_MINUTE, "45");
            SetItemText(page, IDC_SCHED_DAYS_OF_MONTH, "3; 7-9");
            // The day strip's "Daily" button, through the host as the strip sends it.
            host.SendMessage(WM_COMMAND, ID_SCHED_ALL_DAYS, 0);
            host.SendMessage(WM_COMMAND, ID_SCHED_NO_MONTHS, 0);
            Click(host, IDC_PROPS_RESET);
            Click(host, IDOK);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), IDOK);
    EXPECT_EQ(hour, "08");
    EXPECT_EQ(minute, "30");
    EXPECT_EQ(days, "01,15");
    EXPECT_EQ(mode, kScheduleAtTime);
    EXPECT_FALSE(amPmShown) << "24-hour entry has no AM/PM button";
    EXPECT_FALSE(lastDay);
    EXPECT_EQ(postText, "&Run later, if it was impossible to run at time");
    EXPECT_EQ(description,
              "This page contains scheduling properties. These parameters\ndetermine when the task must be executed.");
    EXPECT_EQ(task.Time, 21 * 60 + 45);
    EXPECT_STREQ(task.DaysOfMonth, "03,07-09");
    EXPECT_EQ(task.Days, 0x7F);
    EXPECT_EQ(task.Months, 0);
    EXPECT_EQ(task.LRun.Year, 0);
    EXPECT_EQ(resetFlag, 0) << "the reset box was cleared";
}

TEST_F(SchedulePageTest, TwelveHourEntryUsesTheAmPmButton)
{
    amPm = 1;
    task.Time = 14 * 60;
    std::string hour, buttonBefore, buttonAfter;
    Steps steps = {
        [&] { return Ready(); },
        [&] {
            hour = Item(IDC_SCHED_HOUR);
            buttonBefore = Item(IDC_SCHED_AMPM);
            Click(page, IDC_SCHED_AMPM);
            buttonAfter = Item(IDC_SCHED_AMPM);
            SetItemText(page, IDC_SCHED_HOUR, "12");
            SaveWindowSnapshot(host, "twelve-hour");
            Click(host, IDOK);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), IDOK);
    EXPECT_EQ(hour, "02");
    EXPECT_EQ(buttonBefore, "&PM");
    EXPECT_EQ(buttonAfter, "&AM");
    EXPECT_EQ(task.Time, 0) << "12 AM is midnight";
}

TEST_F(SchedulePageTest, StartUpModeHidesTheTimeAndStoresTheStartTime)
{
    bool hourShown = true, frameShown = true;
    std::string postText;
    Steps steps = {
        [&] { return Ready(); },
        [&] {
            ChooseComboItem(page, IDC_SCHEDULE_MODE, kScheduleAtStartup);
            hourShown = ::IsWindowVisible(page.GetDlgItem(IDC_SCHED_HOUR)) != 0;
            frameShown = ::IsWindowVisible(page.GetDlgItem(IDC_SCHEDULE_FRAME)) != 0;
            postText = Item(IDC_SCHED_POST);
            SaveWindowSnapshot(host, "start-up");
            Click(host, IDOK);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), IDOK);
    EXPECT_FALSE(hourShown);
    EXPECT_FALSE(frameShown);
    EXPECT_EQ(postText, "Eve&ry startup/logon");
    EXPECT_EQ(task.Time, 1560);
    EXPECT_EQ(task.Cycled, 0);
}

// A refused entry: the box captioned "Error" with the message, the dialog
// still open on the page; a corrected entry then passes.
TEST_F(SchedulePageTest, ARefusedEntryShowsTheErrorAndKeepsThePage)
{
    HWND error = nullptr;
    std::string errorText;
    bool openAfterError = false;
    int activeAfterError = -1;
    Steps steps = {
        [&] { return Ready(); },
        [&] {
            sheet.SetActivePage(0);
            SetItemText(page, IDC_SCHED_HOUR, "24");
            PostClick(host, IDOK);
            return true;
        },
        [&] { return (error = FindShownDialog("Error")) != nullptr; },
        [&] {
            errorText = BoxText(error);
            SaveScreenSnapshot(RECT{0, 0, 1024, 768}, "refused");
            ::PostMessageA(error, WM_COMMAND, IDOK, 0);
            return true;
        },
        [&] { return FindShownDialog("Error") == nullptr; },
        [&] {
            openAfterError = host.IsWindow() != 0;
            activeAfterError = sheet.GetActiveIndex();
            SetItemText(page, IDC_SCHED_HOUR, "23");
            Click(host, IDOK);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), IDOK);
    EXPECT_EQ(errorText, "Invalid time specified.\t\t ");
    EXPECT_TRUE(openAfterError);
    EXPECT_EQ(activeAfterError, 0);
    EXPECT_EQ(task.Time, 23 * 60 + 30);
}

// The activity window excludes the time: No keeps the page without another
// box, Yes widens the window; Cancel after that still gives IDCANCEL.
TEST_F(SchedulePageTest, ATimeOutsideTheActivityWindowAsksForTheWholeDay)
{
    task.ActIntervalBeg = 9 * 60;
    task.ActIntervalEnd = 17 * 60;
    HWND question = nullptr;
    std::string questionText;
    bool openAfterNo = false;
    Steps steps = {
        [&] { return Ready(); },
        [&] {
            PostClick(host, IDOK);
            return true;
        },
        [&] { return (question = FindShownDialog("Error")) != nullptr; },
        [&] {
            questionText = BoxText(question);
            ::PostMessageA(question, WM_COMMAND, IDNO, 0);
            return true;
        },
        [&] { return FindShownDialog("Error") == nullptr; },
        [&] {
            openAfterNo = host.IsWindow() != 0;
            PostClick(host, IDOK);
            return true;
        },
        [&] { return (question = FindShownDialog("Error")) != nullptr; },
        [&] {
            ::PostMessageA(question, WM_COMMAND, IDYES, 0);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), IDOK);
    EXPECT_EQ(questionText,
              "The specified time is not in the Activity interval.\t\t \r\nDo you want to set Full-day interval.");
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(task.ActIntervalBeg, 0);
    EXPECT_EQ(task.ActIntervalEnd, 1439);
}

// OK with the tab never opened changes no schedule field; Cancel asks no page.
TEST_F(SchedulePageTest, OkWithTheTabNeverOpenedLeavesTheScheduleAlone)
{
    const TaskRecord before = task;
    Steps steps = {
        [&] { return host.IsWindow() && blank.IsWindow(); },
        [&] {
            Click(host, IDOK);
            return true;
        },
    };
    EXPECT_EQ(Run(steps, false), IDOK);
    EXPECT_EQ(page.m_hWnd, nullptr);
    EXPECT_EQ(std::memcmp(&task, &before, sizeof(task)), 0);
    EXPECT_EQ(resetFlag, 1);
}

TEST_F(SchedulePageTest, CancelStoresNothing)
{
    const TaskRecord before = task;
    Steps steps = {
        [&] { return Ready(); },
        [&] {
            SetItemText(page, IDC_SCHED_HOUR, "05");
            Click(host, IDCANCEL);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), IDCANCEL);
    EXPECT_EQ(std::memcmp(&task, &before, sizeof(task)), 0);
}

// "&Interval..." opens the activity interval on the record's window in the
// page's hour form; its OK writes the window into the record at once (the
// host's Cancel does not take it back), its Cancel writes nothing.
TEST_F(SchedulePageTest, TheIntervalButtonEditsTheRecordsActivityWindow)
{
    struct Row {
        const char* what;
        int amPm;
        int button;
        const char* fromHour;  // as the dialog shows the stored window
        const char* toHour;
        int beg, end;          // the record's window afterwards
    };
    const Row rows[] = {
        {"24-hour, OK", 0, IDOK, "07", "19", 600, 601},
        {"12-hour, OK: the to time stays PM", 1, IDOK, "07", "07", 600, 22 * 60 + 1},
        {"24-hour, Cancel", 0, IDCANCEL, "07", "19", 7 * 60 + 15, 19 * 60 + 45},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        task = StoredTask();
        task.ActIntervalBeg = 7 * 60 + 15;
        task.ActIntervalEnd = 19 * 60 + 45;
        amPm = row.amPm;
        XProps rowHost{nullptr};
        CProperties rowSheet{7518, nullptr, 0};
        CProp1 rowPage;
        rowSheet.m_pTask = &task;
        rowPage.m_pHost = &rowHost;
        rowPage.m_bAMPM = amPm;
        rowSheet.AddPage(&rowPage);
        rowHost.m_pSheet = &rowSheet;
        rowHost.m_pResetFlag = &resetFlag;
        HWND interval = nullptr;
        std::string fromHour, fromMinute, toHour, toMinute;
        Steps steps = {
            [&] { return rowHost.IsWindow() && rowPage.IsWindow(); },
            [&] {
                PostClick(rowPage, IDC_SCHED_INTERVAL);
                return true;
            },
            WaitForDialog("Activity Interval", &interval),
            [&] {
                fromHour = ItemText(interval, 507);
                fromMinute = ItemText(interval, 508);
                toHour = ItemText(interval, 509);
                toMinute = ItemText(interval, 510);
                SetItemText(interval, 507, "10");
                SetItemText(interval, 508, "00");
                SetItemText(interval, 509, "10");
                SetItemText(interval, 510, "01");
                if (row.amPm)
                    SaveWindowSnapshot(interval, "activity-interval-12-hour");
                PostClick(interval, row.button);
                return true;
            },
            WaitGone(&interval),
            [&] {
                Click(rowHost, IDCANCEL);
                return true;
            },
        };
        TimedSteps timed(steps);
        EXPECT_EQ(rowHost.DoModal(), IDCANCEL);
        EXPECT_TRUE(timed.Finished());
        EXPECT_EQ(fromHour, row.fromHour);
        EXPECT_EQ(fromMinute, "15");
        EXPECT_EQ(toHour, row.toHour);
        EXPECT_EQ(toMinute, "45");
        EXPECT_EQ(task.ActIntervalBeg, row.beg);
        EXPECT_EQ(task.ActIntervalEnd, row.end);
    }
}

// A damaged record whose days of the month fill their field without a
// terminator (and a name without one, for the title): the page reads them
// to the field's end and no further.
TEST_F(SchedulePageTest, TextsOfADamagedRecordAreReadOnlyToTheirFieldsEnd)
{
    std::memset(task.Name, 'N', sizeof(task.Name));
    std::memset(task.DaysOfMonth, '1', sizeof(task.DaysOfMonth));
    std::string days;
    Steps steps = {
        [&] { return Ready(); },
        [&] {
            days = Item(IDC_SCHED_DAYS_OF_MONTH);
            Click(host, IDCANCEL);
            return true;
        },
    };
    EXPECT_EQ(Run(steps), IDCANCEL);
    EXPECT_EQ(days, std::string(sizeof(task.DaysOfMonth), '1'));
}

}  // namespace
