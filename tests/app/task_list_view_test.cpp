// The task list on the display: cells through the list's own requests,
// sorting by header clicks with the arrows, row colours, the empty notice,
// the view modes and the selection commands; pictures for the gallery.
#include "TaskListHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the list in a real window: a test gives the view its settings, loads a schedule through
// TaskListHost, then reads back what the control reports or paints. The tests share this one
// schedule, whose tasks differ in type, state and kind of time so that each sort and colour rule
// has a row to show it. Items are mostly looked up by name, because the view sorts them and item
// numbers do not follow the order of the records. Before pixels are read, the window is updated
// and messages are pumped, so that painting is done.
std::vector<TaskRecord> SampleSchedule()
{
    std::vector<TaskRecord> tasks = {
        SampleTask("Nightly backup", TaskApplication, 0, 1),
        SampleTask("Open report", TaskDocument, 13 * 60 + 5, 1),
        SampleTask("Stretch break", TaskMessage, 10 * 60 + 30, 1),
        SampleTask("Evening shut-down", TaskShutDown, 22 * 60, 1),
        SampleTask("Old cleanup", TaskApplication, 8 * 60, 0),
        SampleTask("Weekly letter", TaskDocument, 9 * 60, 0),
    };
    tasks[0].Days = 1 | 16;
    std::strcpy(tasks[0].DaysOfMonth, "01,15");
    tasks[1].Months = 1 | 4;
    std::strcpy(tasks[1].Command, "open|C:\\reports\\month.txt");
    tasks[2].Cycled = 1;
    tasks[2].Time = 45;
    tasks[3].LRun = {16, 12, 126, 22, 0, 0};
    tasks[4].Time = kTimeHourlyBase + 7;
    tasks[4].Post = 1;
    tasks[5].Time = kTimeAtStart;
    return tasks;
}

// Both switches matter: UseColors is on and DefColors off, which makes the view take the colours
// from ColorHL. A test later turns DefColors on to get the system's window colour back.
TaskListSettings ColourSettings()
{
    TaskListSettings settings;
    settings.AMPM = 1;
    settings.UseColors = 1;
    settings.DefColors = 0;
    // The nine backgrounds all differ, so a pixel read from a row tells which entry was used for
    // it.
    const COLORREF backs[9] = {RGB(255, 255, 255), RGB(224, 240, 255), RGB(224, 255, 224),
                               RGB(255, 248, 208), RGB(255, 224, 224), RGB(232, 232, 232),
                               RGB(216, 232, 216), RGB(240, 232, 208), RGB(240, 216, 216)};
    for (int i = 0; i < 9; ++i)
        settings.ColorHL[i] = backs[i];
    settings.ColorHL[kColorUnusedArea] = RGB(250, 250, 240);
    // The text entries fall into two runs: grey from kColorInactiveTextFirst on, dark blue for
    // those before it.
    for (int i = kColorAllTasksText; i < kColorCount; ++i)
        settings.ColorHL[i] = i >= kColorInactiveTextFirst ? RGB(128, 128, 128) : RGB(0, 0, 96);
    settings.BkColor = RGB(255, 255, 255);
    settings.TextColor = RGB(0, 0, 0);
    return settings;
}

TEST(TaskListViewTest, CellsComeFromTheRecords)
{
    TaskListHost host;
    TaskListSettings settings;
    settings.AMPM = 1;
    host.view.SetSettings(settings);
    host.Load(SampleSchedule());
    ASSERT_EQ(host.view.GetItemCount(), 6);
    const int backup = host.Find("Nightly backup");
    // Stops the test if the name is not in the list, since the checks that follow use this item
    // number.
    ASSERT_GE(backup, 0);
    EXPECT_EQ(host.Cell(backup, TaskColumnDate), "MoFr, 01,15");
    EXPECT_EQ(host.Cell(backup, TaskColumnMonth), "EVERY");
    EXPECT_EQ(host.Cell(backup, TaskColumnTime), "12:00AM");
    EXPECT_EQ(host.Cell(backup, TaskColumnInterval), "12:00AM-11:59PM");
    EXPECT_EQ(host.Cell(backup, TaskColumnCommand), "notepad.exe");
    EXPECT_EQ(host.Cell(host.Find("Open report"), TaskColumnCommand), "DOC> open|C:\\reports\\month.txt");
    EXPECT_EQ(host.Cell(host.Find("Stretch break"), TaskColumnTime), "00:45!");
    EXPECT_EQ(host.Cell(host.Find("Evening shut-down"), TaskColumnLastRun), "12.16.2026 10:00PM");
    EXPECT_EQ(host.Cell(host.Find("Weekly letter"), TaskColumnTime), "UserLogon");

    // Inactive tasks show image 1.
    LVITEMA item = {};
    // The mask requests the image alone, and the zeroed structure leaves iSubItem at 0, the item
    // itself.
    item.mask = LVIF_IMAGE;
    item.iItem = host.Find("Old cleanup");
    host.view.SendMessage(LVM_GETITEMA, 0, (LPARAM)&item);
    EXPECT_EQ(item.iImage, 1);

    // The System Schedule shows the start-up task as such.
    settings.ActiveSched = 1;
    // No second Load follows: new settings alone must change the text of a cell that is already on
    // display.
    host.view.SetSettings(settings);
    EXPECT_EQ(host.Cell(host.Find("Weekly letter"), TaskColumnTime), "SysStartup");
}

// Clicking a header sorts by it ascending, the same header again descending,
// another header ascending by that one; the arrow moves with it.
TEST(TaskListViewTest, HeaderClicksSortAndMoveTheArrow)
{
    TaskListHost host;
    host.view.SetSettings(TaskListSettings{});
    host.Load(SampleSchedule());
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"Evening shut-down", "Nightly backup", "Old cleanup",
                                                      "Open report", "Stretch break", "Weekly letter"}));
    HWND header = host.view.GetHeaderCtrl();
    // The assertion inside returns from the lambda only, not from the test, and needs the lambda
    // to return void.
    auto click = [&](int column) {
        RECT rect;
        ASSERT_TRUE(::SendMessageA(header, HDM_GETITEMRECT, (WPARAM)column, (LPARAM)&rect));
        // The middle of the header item keeps clear of the dividers at its edges, where a press
        // would start resizing a column instead of clicking it. The point is in the header's own
        // client coordinates, as the rectangle is.
        const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ::SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageA(header, WM_LBUTTONUP, 0, point);
        // The two sends return once the header has handled them; the pump lets anything posted
        // meanwhile run before the caller checks the result.
        PumpMessagesFor(30);
    };
    // The bitmap handle counts only when the format has HDF_BITMAP, so a column without an arrow
    // comes back as null.
    auto bitmapOf = [&](int column) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT | HDI_BITMAP;
        ::SendMessageA(header, HDM_GETITEMA, (WPARAM)column, (LPARAM)&item);
        return (item.fmt & HDF_BITMAP) ? item.hbm : nullptr;
    };
    // The list starts sorted by name ascending, so the arrow is there before any click. Its handle
    // is kept because the time column must later show the very same bitmap.
    const HBITMAP ascending = bitmapOf(TaskColumnName);
    ASSERT_NE(ascending, nullptr);
    EXPECT_EQ(bitmapOf(TaskColumnTime), nullptr);
    click(TaskColumnName);
    // A sort code is the column number, with kSortDescending added for the reverse order.
    EXPECT_EQ(host.view.GetSort(), TaskColumnName + kSortDescending);
    EXPECT_EQ(host.Names().front(), "Weekly letter");
    const HBITMAP descending = bitmapOf(TaskColumnName);
    ASSERT_NE(descending, nullptr);
    EXPECT_NE(descending, ascending);

    click(TaskColumnTime);
    EXPECT_EQ(host.view.GetSort(), TaskColumnTime);
    // Cycled first, then by minute of the day; hourly and start-up last.
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"Stretch break", "Nightly backup", "Open report",
                                                      "Evening shut-down", "Old cleanup", "Weekly letter"}));
    EXPECT_EQ(bitmapOf(TaskColumnTime), ascending);
    EXPECT_EQ(bitmapOf(TaskColumnName), nullptr);
    click(TaskColumnTime);
    EXPECT_EQ(host.view.GetSort(), TaskColumnTime + kSortDescending);
    EXPECT_EQ(host.Names().front(), "Weekly letter");
    SaveWindowSnapshot(host.window, "sorted-by-time");
}

TEST(TaskListViewTest, RowsTakeTheColoursOfStateAndType)
{
    TaskListHost host;
    const TaskListSettings settings = ColourSettings();
    host.view.SetSettings(settings);
    host.Load(SampleSchedule());
    // With nothing selected, no selection highlight can take the place of a row's own background
    // in the pixels read below.
    host.view.OnUnselectAll();
    ::UpdateWindow(host.view);
    PumpMessagesFor(100);
    auto rowPixel = [&](const char* name) {
        const int item = host.Find(name);
        // Inside column 4 (the interval), away from the text.
        RECT sub = {};
        // The rectangle is input as well as output: this message expects the subitem number in top
        // and the kind of rectangle in left, and then overwrites both.
        sub.top = TaskColumnInterval;
        sub.left = LVIR_BOUNDS;
        host.view.SendMessage(LVM_GETSUBITEMRECT, (WPARAM)item, (LPARAM)&sub);
        return ClientPixel(host.view, sub.right - 4, (sub.top + sub.bottom) / 2);
    };
    // The entry is the first background for the state plus the task's type, so an active and an
    // inactive task of one type use different entries.
    EXPECT_EQ(rowPixel("Nightly backup"), settings.ColorHL[kColorActiveBackFirst + TaskApplication]);
    EXPECT_EQ(rowPixel("Stretch break"), settings.ColorHL[kColorActiveBackFirst + TaskMessage]);
    EXPECT_EQ(rowPixel("Weekly letter"), settings.ColorHL[kColorInactiveBackFirst + TaskDocument]);
    SaveWindowSnapshot(host.window, "details-colours");

    // With the normal colours the rows are the window's.
    TaskListSettings plain = settings;
    // UseColors stays on in this copy, so the check shows that DefColors wins over it.
    plain.DefColors = 1;
    host.view.SetSettings(plain);
    ::UpdateWindow(host.view);
    PumpMessagesFor(100);
    EXPECT_EQ(rowPixel("Stretch break"), ::GetSysColor(COLOR_WINDOW));
}

TEST(TaskListViewTest, ViewModesAndSelectionCommands)
{
    TaskListHost host;
    host.view.SetSettings(ColourSettings());
    host.Load(SampleSchedule());
    // Details comes last, so the selection checks after the loop run in that mode.
    const struct {
        void (CTaskListView::*command)();
        DWORD type;
        int view;
        const char* label;
    } modes[] = {{&CTaskListView::OnViewList, LVS_LIST, kViewList, "list"},
                 {&CTaskListView::OnViewLargeIcons, LVS_ICON, kViewLargeIcons, "large-icons"},
                 {&CTaskListView::OnViewDetails, LVS_REPORT, kViewDetails, "details"}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.label);
        (host.view.*mode.command)();
        PumpMessagesFor(80);
        // The mode is a value within the masked bits, not a flag of its own: LVS_ICON is 0, so
        // only comparing the whole masked field can recognise it.
        EXPECT_EQ(::GetWindowLongPtrA(host.view, GWL_STYLE) & LVS_TYPEMASK, (LONG_PTR)mode.type);
        EXPECT_EQ(host.view.GetView(), mode.view);
        SaveWindowSnapshot(host.window, mode.label);
    }
    host.view.OnSelectAll();
    EXPECT_EQ(host.view.GetSelectedCount(), 6);
    host.view.OnUnselectAll();
    EXPECT_EQ(host.view.GetSelectedCount(), 0);
    // One of six items is selected, so inverting must leave the other five selected and this one
    // not.
    host.view.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    host.view.OnInvertSelection();
    EXPECT_EQ(host.view.GetSelectedCount(), 5);
    EXPECT_EQ(host.view.GetItemState(1, LVIS_SELECTED), 0u);
}

TEST(TaskListViewTest, AnEmptyListShowsTheNotice)
{
    TaskListHost host;
    host.view.SetSettings(TaskListSettings{});
    host.view.SetNoticeText("There are no tasks in this schedule.");
    host.Load({});
    EXPECT_EQ(host.view.GetItemCount(), 0);
    ::UpdateWindow(host.view);
    PumpMessagesFor(100);
    SaveWindowSnapshot(host.window, "empty");
    // Some pixel of the notice line is drawn in the text colour.
    RECT client;
    host.view.GetClientRect(&client);
    RECT window;
    host.view.GetWindowRect(&window);
    // Half the window's height, but at least 30 pixels down. The literal is a long because
    // std::max needs both arguments of one type, and RECT members are long.
    const int y = std::max(30L, (window.bottom - window.top) / 2);
    bool inked = false;
    // Searches 160 columns around the middle and nine rows from y - 8 to y, at most 1440 pixels,
    // and stops at the first that differs from the window's background. No exact colour is asked
    // for, so smoothed edges of letters count too.
    for (int x = client.right / 2 - 80; x < client.right / 2 + 80 && !inked; ++x)
        for (int dy = -8; dy <= 0 && !inked; ++dy)
            inked = ClientPixel(host.view, x, y + dy) != ::GetSysColor(COLOR_WINDOW);
    EXPECT_TRUE(inked);
}

TEST(TaskListViewTest, HitTestFindsItemsAndNothingBelowThem)
{
    TaskListHost host;
    host.view.SetSettings(TaskListSettings{});
    host.Load(SampleSchedule());
    RECT rect = {};
    // LVM_GETITEMRECT reads the wanted kind of rectangle from left before it fills the structure,
    // so this must be set before the call.
    rect.left = LVIR_BOUNDS;
    host.view.SendMessage(LVM_GETITEMRECT, 2, (LPARAM)&rect);
    EXPECT_TRUE(host.view.HitTestTask(rect.left + 20, (rect.top + rect.bottom) / 2));
    RECT client;
    host.view.GetClientRect(&client);
    // Five pixels above the bottom edge is empty ground only while the window is taller than the
    // header and its six rows; more sample tasks or a smaller host window could put a row there.
    EXPECT_FALSE(host.view.HitTestTask(10, client.bottom - 5));
}

}  // namespace
