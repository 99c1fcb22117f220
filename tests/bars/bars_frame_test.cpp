// The main window's bars in this process: the frame is opened on settings
// as the program reads them, closed as the user closes it, and opened again
// on what it stored (the Terminal key and the library's bar state), in the
// classic and the XP look of the bars, on the display's themed and classic
// look.
#include "CMainFrame.h"
#include "CWinApp.h"
#include "DialogDriving.h"
#include "MainFrameBarsRes.h"
#include "SettingsStore.h"
#include "TerminalRes.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "TestTasks.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kTerminalKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal";
const char kSchedulerKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Scheduler";
const char kProfileKey[] = "Software\\Zub Bars Test";
using Layout = std::array<BYTE, 9>;
const Layout kDefaultLayout = {0, 1, 2, 0, 1, 1, 1, 1, 1};

// The application object that names the profile key of the bar state.
class BarsApp : public CWinApp {};

// Records the commands that reach the frame.
class RecordingFrame : public CMainFrame {
public:
    std::vector<WPARAM> commands;

protected:
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        commands.push_back(wp);
        return CMainFrame::OnCommand(wp, lp);
    }
};

Layout StoredLayout()
{
    Layout layout{};
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kTerminalKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return layout;
    DWORD type = 0, size = sizeof(layout);
    if (RegQueryValueExA(key, "RBLayout", nullptr, &type, layout.data(), &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size != sizeof(layout))
        layout.fill(0xEE);
    RegCloseKey(key);
    return layout;
}

void StoreLayout(const Layout& layout)
{
    ASSERT_EQ(SetRawValue(HKEY_CURRENT_USER, kTerminalKey, "RBLayout", REG_BINARY,
                          std::vector<BYTE>(layout.begin(), layout.end())),
              ERROR_SUCCESS);
}

// The bar-state entry of the bar with this id: 1 shown, 0 hidden, -1 none.
int StoredVisibility(UINT barId)
{
    DWORD count = GetDwordValue(HKEY_CURRENT_USER,
                                (std::string(kProfileKey) + "\\ToolBar-Summary").c_str(), "Bars",
                                0);
    for (DWORD i = 0; i < count; ++i) {
        std::string entry = std::string(kProfileKey) + "\\ToolBar-Bar" + std::to_string(i);
        if (GetDwordValue(HKEY_CURRENT_USER, entry.c_str(), "BarID", 0) == barId)
            return (int)GetDwordValue(HKEY_CURRENT_USER, entry.c_str(), "Visible", 2);
    }
    return -1;
}

void StoreVisibility(UINT barId, bool visible)
{
    std::string summary = std::string(kProfileKey) + "\\ToolBar-Summary";
    ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, summary.c_str(), "Bars", 1), ERROR_SUCCESS);
    std::string entry = std::string(kProfileKey) + "\\ToolBar-Bar0";
    ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, entry.c_str(), "BarID", barId), ERROR_SUCCESS);
    ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, entry.c_str(), "Visible", visible ? 1 : 0),
              ERROR_SUCCESS);
}

REBARBANDINFOA Band(CMainFrame& frame, int index)
{
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD | RBBIM_STYLE;
    frame.GetReBar().SendMessage(RB_GETBANDINFOA, (WPARAM)index, (LPARAM)&band);
    return band;
}

bool BandShown(CMainFrame& frame, HWND child)
{
    int index = frame.GetReBar().FindBand(child);
    return index >= 0 && !(Band(frame, index).fStyle & RBBS_HIDDEN);
}

std::string ComboText(CWnd* combo, int index)
{
    char text[64] = "";
    combo->SendMessage(CB_GETLBTEXT, (WPARAM)index, (LPARAM)text);
    return text;
}

std::string CaptionText(CMainFrame& frame)
{
    return ItemText(frame.GetScheduleBar(), IDC_SCHEDULE_BAR_CAPTION);
}

RECT ChildRect(HWND parent, HWND child)
{
    RECT rc;
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The parameter: the XP look of the bars.
class MainFrameBarsTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        m_terminalKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kTerminalKey);
        m_userKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kSchedulerKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, kTerminalKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        m_app.SetProfileKey(kProfileKey);
        m_folder = std::make_unique<CTempFolder>("zub bars");
        m_schedule = m_folder->File("user tasks.zsf");
        ASSERT_TRUE(WriteSchedule(m_schedule, {EveryMinuteTask("Backup", "cmd.exe")}));
        // No tip of the day: the first-run step ends at once.
        ASSERT_EQ(SetRawValue(HKEY_CURRENT_USER, kTerminalKey, "TipsAtStart", REG_BINARY,
                              {0, 0, 0, 0}),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        if (m_frame && m_frame->m_hWnd)
            ::DestroyWindow(*m_frame);
        m_frame.reset();
        RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        m_folder.reset();
        m_userKey.reset();
        m_terminalKey.reset();
    }

    // The settings as the program reads them at start, with this test's
    // schedule and look.
    TerminalSettings StartSettings() const
    {
        TerminalSettings settings;
        (void)ReadAllSettings(settings);
        CopyName(settings.UserDAT, sizeof(settings.UserDAT), m_schedule);
        settings.SystemDAT[0] = '\0';
        settings.NoSchedule = 0;
        settings.AddFlag = 0;
        settings.XPLook = GetParam() ? 1 : 0;
        return settings;
    }
    static void CopyName(char* target, size_t size, const std::string& text)
    {
        snprintf(target, size, "%s", text.c_str());
    }

    // Opens the main window as the program does and lets the first-run
    // step run.
    RecordingFrame& Open(const TerminalSettings& settings, int width = 760, int height = 420)
    {
        m_frame = std::make_unique<RecordingFrame>();
        m_frame->m_settings = settings;
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        ::SetWindowPos(*m_frame, nullptr, 40, 30, width, height, SWP_NOZORDER);
        m_frame->ShowWindow(SW_SHOW);
        ::UpdateWindow(*m_frame);
        EXPECT_TRUE(PumpMessagesUntil([&] { return m_frame->IsFirstRunDone() != FALSE; }));
        PumpMessagesFor(100);
        return *m_frame;
    }
    // Closes it as the user does: the layout and the bar state are stored.
    void Close()
    {
        ::SendMessageA(*m_frame, WM_CLOSE, 0, 0);
        EXPECT_FALSE(::IsWindow(m_frame->m_hWnd));
        m_frame.reset();
    }
    RecordingFrame& Restart()
    {
        Close();
        return Open(StartSettings());
    }
    const char* Look() const { return GetParam() ? "xp" : "plain"; }

    BarsApp m_app;
    std::unique_ptr<CKeyKeeper> m_terminalKey;
    std::unique_ptr<CKeyKeeper> m_userKey;
    std::unique_ptr<CTempFolder> m_folder;
    std::string m_schedule;
    std::unique_ptr<RecordingFrame> m_frame;
};

// Menu bar, both toolbars as bands of the rebar in the default order, the
// combo box on its slot, the schedule bar under the rebar, the task list
// under all of them.
TEST_P(MainFrameBarsTest, AllBarsStandInTheirPlaces)
{
    TerminalSettings settings = StartSettings();
    settings.TBText = 1;
    settings.RLabs = 1;
    RecordingFrame& frame = Open(settings);
    SaveWindowSnapshot(frame, (std::string("bars-") + Look()).c_str());

    EXPECT_EQ(::GetMenu(frame), nullptr) << "the menu bar replaces the window's menu";
    EXPECT_EQ(frame.GetMenuBar().GetItemCount(), 5);
    ASSERT_EQ(frame.GetReBar().GetBandCount(), 3);
    EXPECT_EQ(Band(frame, 0).hwndChild, frame.GetMenuBar().m_hWnd);
    EXPECT_EQ(Band(frame, 1).hwndChild, frame.GetMainToolBar().m_hWnd);
    EXPECT_EQ(Band(frame, 2).hwndChild, frame.GetTaskListToolBar().m_hWnd);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(::IsWindowVisible(Band(frame, i).hwndChild)) << i;

    CToolBarXP& main = frame.GetMainToolBar();
    EXPECT_EQ(main.GetCount(), 13);
    char text[32] = "";
    main.GetButtonText(main.CommandToIndex(ID_TASK_NEW), text, sizeof(text));
    EXPECT_STREQ(text, "New");
    main.GetButtonText(main.CommandToIndex(ID_HELP), text, sizeof(text));
    EXPECT_STREQ(text, "Help");
    EXPECT_TRUE(main.GetButtonStyle(main.CommandToIndex(ID_SCHEDULER_START)) & TBSTYLE_DROPDOWN);
    EXPECT_TRUE(::GetWindowLongPtrA(main, GWL_STYLE) & TBSTYLE_LIST) << "labels right of the icons";

    // The combo box lies on the task-list toolbar at its slot, whole.
    CWnd* combo = frame.GetScheduleCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(::GetParent(*combo), frame.GetTaskListToolBar().m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(*combo), ID_SCHEDULE_COMBO);
    EXPECT_EQ(combo->SendMessage(CB_GETCOUNT), 2);
    EXPECT_EQ(ComboText(combo, 0), "User tasks");
    EXPECT_EQ(ComboText(combo, 1), "System tasks");
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 0);
    RECT slot = {};
    CToolBarXP& list = frame.GetTaskListToolBar();
    list.GetItemRect(list.CommandToIndex(ID_SCHEDULE_COMBO), &slot);
    RECT comboRect = ChildRect(list, *combo);
    EXPECT_GE(comboRect.left, slot.left);
    EXPECT_LE(comboRect.right, slot.right);
    EXPECT_GE(comboRect.right - comboRect.left, 140);
    RECT listInFrame = ChildRect(frame, list);
    RECT rebarInFrame = ChildRect(frame, frame.GetReBar());
    EXPECT_LE(listInFrame.left + comboRect.right, rebarInFrame.right);

    // The schedule bar under the rebar, captioned with the shown schedule;
    // the task list under both.
    EXPECT_TRUE(::IsWindowVisible(frame.GetScheduleBar()));
    RECT scheduleInFrame = ChildRect(frame, frame.GetScheduleBar());
    EXPECT_GE(scheduleInFrame.top, rebarInFrame.bottom);
    EXPECT_EQ(CaptionText(frame), " Zub Scheduler User tasks");
    RECT listView = ChildRect(frame, frame.GetTaskList());
    EXPECT_GE(listView.top, scheduleInFrame.bottom);

    // Shown bars stay shown at the next start.
    Close();
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "DBR", 7), 1u);
    EXPECT_EQ(StoredLayout(), kDefaultLayout);
    for (UINT bar : {IDW_TOOLBAR, IDW_TASKLIST_TOOLBAR, IDW_MENU_BAR, IDW_SCHEDULE_BAR})
        EXPECT_EQ(StoredVisibility(bar), 1) << bar;
}

// A narrow window keeps every bar; the gallery shows how the bands share
// the width. The menu bar keeps its items in one row, as wide as they need.
TEST_P(MainFrameBarsTest, NarrowWindowGallery)
{
    TerminalSettings settings = StartSettings();
    RecordingFrame& frame = Open(settings, 200, 360);
    RECT menu;
    frame.GetMenuBar().GetWindowRect(&menu);
    EXPECT_LT(menu.bottom - menu.top, 2 * ::GetSystemMetrics(SM_CYMENU));
    SaveWindowSnapshot(frame, (std::string("bars-narrow-") + Look()).c_str());
    EXPECT_EQ(frame.GetReBar().GetBandCount(), 3);
    RECT rebar = ChildRect(frame, frame.GetReBar());
    RECT client;
    frame.GetClientRect(&client);
    EXPECT_EQ(rebar.right - rebar.left, client.right);
}

// Moving the task-list toolbar's band first and hiding the main toolbar:
// the layout is stored at close and comes back, the bar state with it.
TEST_P(MainFrameBarsTest, MovedAndHiddenBandsComeBackAfterARestart)
{
    RecordingFrame& frame = Open(StartSettings());
    frame.GetReBar().SendMessage(RB_MOVEBAND, 2, 0);
    ::SendMessageA(frame, WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_FALSE(::IsWindowVisible(frame.GetMainToolBar()));
    EXPECT_FALSE(BandShown(frame, frame.GetMainToolBar()));

    Layout shown{};
    frame.GetBarLayout(shown.data());
    EXPECT_EQ(shown[0], 2);
    EXPECT_EQ(shown[1], 0);
    EXPECT_EQ(shown[2], 1);
    EXPECT_EQ(shown[6], 1);
    EXPECT_EQ(shown[7], 1);
    EXPECT_EQ(shown[8], 0);
    EXPECT_EQ(frame.GetMainToolBarBand(), 2);
    EXPECT_EQ(frame.GetTaskListToolBarBand(), 0);

    RecordingFrame& again = Restart();
    EXPECT_EQ(StoredLayout(), shown);
    EXPECT_EQ(StoredVisibility(IDW_TOOLBAR), 0);
    EXPECT_EQ(StoredVisibility(IDW_TASKLIST_TOOLBAR), 1);
    EXPECT_EQ(Band(again, 0).hwndChild, again.GetTaskListToolBar().m_hWnd);
    EXPECT_EQ(Band(again, 1).hwndChild, again.GetMenuBar().m_hWnd);
    EXPECT_EQ(Band(again, 2).hwndChild, again.GetMainToolBar().m_hWnd);
    EXPECT_FALSE(::IsWindowVisible(again.GetMainToolBar()));
    EXPECT_FALSE(BandShown(again, again.GetMainToolBar()));
    EXPECT_EQ(again.m_settings.RBLayout, shown);
    SaveWindowSnapshot(again, (std::string("bars-rearranged-") + Look()).c_str());

    // Shown again through the same command, and so after the next start.
    ::SendMessageA(again, WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_TRUE(BandShown(again, again.GetMainToolBar()));
    RecordingFrame& third = Restart();
    EXPECT_EQ(StoredLayout()[8], 1);
    EXPECT_TRUE(::IsWindowVisible(third.GetMainToolBar()));
    EXPECT_TRUE(BandShown(third, third.GetMainToolBar()));
}

// The toolbar is shown and hidden both through the library's bar state and
// through its band (as the band toggles do). Whatever the order, band and
// window agree, before and after a restart, and the layout in the settings
// follows them.
TEST_P(MainFrameBarsTest, TheTwoToolbarTogglesNeverLeaveBandAndWindowApart)
{
    enum Step { BarCommand, BandToggle };
    const std::vector<std::vector<Step>> sequences = {
        {BarCommand, BandToggle},
        {BandToggle, BarCommand},
        {BandToggle, BarCommand, BarCommand},
        {BarCommand, BandToggle, BandToggle, BarCommand},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(testing::Message() << "sequence of " << sequence.size());
        RecordingFrame* frame = &Open(StartSettings());
        for (Step step : sequence) {
            if (step == BarCommand) {
                ::SendMessageA(*frame, WM_COMMAND, ID_VIEW_TOOLBAR, 0);
            } else {
                int band = frame->GetReBar().FindBand(frame->GetMainToolBar());
                bool shown = BandShown(*frame, frame->GetMainToolBar());
                frame->GetReBar().SendMessage(RB_SHOWBAND, (WPARAM)band, !shown);
            }
            bool window = ::IsWindowVisible(frame->GetMainToolBar()) != FALSE;
            EXPECT_EQ(BandShown(*frame, frame->GetMainToolBar()), window);
        }
        bool before = ::IsWindowVisible(frame->GetMainToolBar()) != FALSE;
        frame = &Restart();
        bool window = ::IsWindowVisible(frame->GetMainToolBar()) != FALSE;
        EXPECT_EQ(window, before);
        EXPECT_EQ(BandShown(*frame, frame->GetMainToolBar()), window);
        EXPECT_EQ(frame->m_settings.RBLayout[6 + frame->GetMainToolBarBand()], window ? 1 : 0);
        Close();
    }
}

// A stored layout and a stored bar state that disagree about the main
// toolbar: the bar state is applied last, band and window follow it, and so
// does the layout kept for the band toggle.
TEST_P(MainFrameBarsTest, ALayoutAndABarStateThatDisagreeEndInOneState)
{
    for (bool layoutShown : {true, false}) {
        for (bool barShown : {true, false}) {
            SCOPED_TRACE(testing::Message() << "layout " << layoutShown << ", bar " << barShown);
            Layout layout = kDefaultLayout;
            layout[7] = layoutShown ? 1 : 0;
            StoreLayout(layout);
            StoreVisibility(IDW_TOOLBAR, barShown);
            RecordingFrame& frame = Open(StartSettings());
            EXPECT_EQ(::IsWindowVisible(frame.GetMainToolBar()) != FALSE, barShown);
            EXPECT_EQ(BandShown(frame, frame.GetMainToolBar()), barShown);
            EXPECT_EQ(frame.m_settings.RBLayout[7], barShown ? 1 : 0);
            Close();
            EXPECT_EQ(StoredLayout()[7], barShown ? 1 : 0);
            EXPECT_EQ(StoredVisibility(IDW_TOOLBAR), barShown ? 1 : 0);
        }
    }
}

// A stored layout that does not name each bar once gives the default bands,
// and the default is what the close stores; a good one is kept as it is.
TEST_P(MainFrameBarsTest, ABadStoredLayoutIsReplacedByTheDefaultAtClose)
{
    const struct {
        Layout stored;
        Layout expected;
    } cases[] = {
        {{1, 1, 1, 0, 1, 1, 1, 1, 1}, kDefaultLayout},
        {{0, 0, 3, 0, 1, 1, 1, 1, 1}, kDefaultLayout},
        {{0, 1, 2, 0, 1, 1, 1, 1, 7}, kDefaultLayout},
        {{2, 1, 0, 0, 1, 0, 1, 1, 1}, {2, 1, 0, 0, 1, 0, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.stored[0]) << int(c.stored[1])
                                        << int(c.stored[2]) << " .. " << int(c.stored[8]));
        StoreLayout(c.stored);
        RecordingFrame& frame = Open(StartSettings());
        EXPECT_EQ(frame.GetReBar().GetBandCount(), 3);
        HWND bars[3] = {frame.GetMenuBar().m_hWnd, frame.GetMainToolBar().m_hWnd,
                        frame.GetTaskListToolBar().m_hWnd};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Band(frame, i).hwndChild, bars[c.expected[(size_t)i]]) << i;
        Close();
        EXPECT_EQ(StoredLayout(), c.expected);
    }
}

// The schedule bar stays hidden when stored so, and the combo box follows
// the shown schedule; picking the other item hands the frame the combo's
// notification, the command that switches the schedule.
TEST_P(MainFrameBarsTest, TheComboFollowsAndSwitchesTheShownSchedule)
{
    TerminalSettings settings = StartSettings();
    settings.DBR = 0;
    // A System Schedule to switch to: picking it in the combo box shows it.
    const std::string system = m_folder->File("system tasks.zsf");
    ASSERT_TRUE(WriteSchedule(system, {}));
    CopyName(settings.SystemDAT, sizeof(settings.SystemDAT), system);
    RecordingFrame& frame = Open(settings);
    EXPECT_FALSE(::IsWindowVisible(frame.GetScheduleBar()));

    CWnd* combo = frame.GetScheduleCombo();
    ASSERT_NE(combo, nullptr);
    frame.commands.clear();
    ::SetFocus(*combo);
    combo->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    PumpMessagesFor(50);
    bool notified = false;
    for (WPARAM wp : frame.commands)
        if (LOWORD(wp) == ID_SCHEDULE_COMBO && HIWORD(wp) == CBN_SELENDOK)
            notified = true;
    EXPECT_TRUE(notified);
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 1);
    EXPECT_EQ(frame.m_settings.ActiveSched, 1);
    EXPECT_EQ(CaptionText(frame), " Zub Scheduler System tasks");

    frame.SelectScheduleItem(1);
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 1);
    EXPECT_EQ(CaptionText(frame), " Zub Scheduler System tasks");
    frame.SelectScheduleItem(0);
    EXPECT_EQ(CaptionText(frame), " Zub Scheduler User tasks");
    Close();
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "DBR", 7), 0u);
}

// The schedule bar's caption shows the caption text colour on the shadow
// colour in both looks of the bars, on the classic and the themed display.
TEST_P(MainFrameBarsTest, TheScheduleBarShowsCaptionTextOnShadowInEveryLook)
{
    RecordingFrame& frame = Open(StartSettings());
    XDialogBar& bar = frame.GetScheduleBar();
    ASSERT_TRUE(bar.m_bCaptionReady);
    HWND label = bar.m_label.m_hWnd;
    ::InvalidateRect(label, nullptr, TRUE);
    ::UpdateWindow(label);
    RECT client;
    ::GetClientRect(label, &client);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF text = ::GetSysColor(COLOR_CAPTIONTEXT);
    EXPECT_EQ(ClientPixel(label, client.right - 3, client.bottom / 2), shadow);
    EXPECT_EQ(ClientPixel(label, client.right - 3, 1), shadow);
    int textPixels = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < 200 && x < client.right; ++x)
            textPixels += ClientPixel(label, x, y) == text ? 1 : 0;
    EXPECT_GT(textPixels, 20) << "the caption's letters";
    SaveWindowSnapshot(bar, (std::string("schedule-bar-") + Look()).c_str());
}

// Labels right of the icons only with both "TBText" and "RLabs"; no labels
// without "TBText"; large images with "MTBS" and "LTBS".
TEST_P(MainFrameBarsTest, LabelsAndImageSizesFollowTheSettings)
{
    const struct {
        int tbText, rLabs, mtbs, ltbs;
        bool labels, list;
        int mainImage, listImage;
    } cases[] = {
        {1, 1, 0, 0, true, true, 16, 16},
        {1, 0, 0, 1, true, false, 16, 21},
        {0, 1, 1, 0, false, false, 21, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "TBText " << c.tbText << " RLabs " << c.rLabs
                                        << " MTBS " << c.mtbs << " LTBS " << c.ltbs);
        TerminalSettings settings = StartSettings();
        settings.TBText = c.tbText;
        settings.RLabs = c.rLabs;
        settings.MTBS = c.mtbs;
        settings.LTBS = c.ltbs;
        RecordingFrame& frame = Open(settings);
        CToolBarXP& main = frame.GetMainToolBar();
        char text[32] = "";
        main.GetButtonText(main.CommandToIndex(ID_TASK_RUN), text, sizeof(text));
        EXPECT_EQ(std::string(text), c.labels ? "Run" : "");
        EXPECT_EQ((::GetWindowLongPtrA(main, GWL_STYLE) & TBSTYLE_LIST) != 0, c.list);
        int cx = 0, cy = 0;
        ImageList_GetIconSize((HIMAGELIST)main.SendMessage(TB_GETIMAGELIST), &cx, &cy);
        EXPECT_EQ(cx, c.mainImage);
        ImageList_GetIconSize(
            (HIMAGELIST)frame.GetTaskListToolBar().SendMessage(TB_GETIMAGELIST), &cx, &cy);
        EXPECT_EQ(cx, c.listImage);
        if (c.mtbs)
            SaveWindowSnapshot(frame, (std::string("bars-large-") + Look()).c_str());
        Close();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, MainFrameBarsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& look) {
                             return look.param ? "XPLook" : "PlainLook";
                         });

}  // namespace
