// The Terminal appearance page reached from a real main window in this
// process, on the product's keys: what the task list shows after OK (read
// from the screen), and what the window shows after a restart.
#include "CMainFrame.h"
#include "CWinApp.h"
#include "CommonDialogSteps.h"
#include "GuiTestSupport.h"
#include "OptionsRes.h"
#include "OptionsTestSupport.h"
#include "SettingsStore.h"
#include "TerminalRes.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "TestTasks.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace commondialogs;

const char kTerminalKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal";
const char kSchedulerKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Scheduler";
const char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kProfileKey[] = "Software\\Zub Appearance Test";
constexpr COLORREF kBackground = RGB(10, 120, 200);
constexpr COLORREF kText = RGB(230, 230, 40);

class AppearanceApp : public CWinApp {};

class AppearanceFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_terminalKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kTerminalKey);
        m_userKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kSchedulerKey);
        m_runKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kRunKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTerminalKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        m_app.SetProfileKey(kProfileKey);
        m_folder = std::make_unique<CTempFolder>("zub appearance");
        m_schedule = m_folder->File("user tasks.zsf");
        ASSERT_TRUE(WriteSchedule(m_schedule, {EveryMinuteTask("Backup", "cmd.exe")}));
        ASSERT_EQ(ERROR_SUCCESS, SetStringValue(HKEY_CURRENT_USER, kSchedulerKey, "DAT", m_schedule));
        ASSERT_EQ(ERROR_SUCCESS, SetDwordValue(HKEY_CURRENT_USER, kSchedulerKey, "RefreshTime", 10));
        // No tip of the day: the first-run step ends at once.
        StoreBinary("TipsAtStart", std::vector<BYTE>(4, 0));
        Store("DefColors", 0);
        Store("UseColors", 0);
    }
    void TearDown() override
    {
        if (m_frame && m_frame->m_hWnd)
            ::DestroyWindow(*m_frame);
        m_frame.reset();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        m_folder.reset();
        m_runKey.reset();
        m_userKey.reset();
        m_terminalKey.reset();
    }

    static void Store(const char* name, DWORD value)
    {
        ASSERT_EQ(ERROR_SUCCESS, SetDwordValue(HKEY_CURRENT_USER, kTerminalKey, name, value));
    }
    static void StoreBinary(const char* name, const std::vector<BYTE>& bytes)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kTerminalKey, 0, nullptr, 0,
                                                   KEY_SET_VALUE, nullptr, &key, nullptr));
        ::RegSetValueExA(key, name, 0, REG_BINARY, bytes.data(), (DWORD)bytes.size());
        ::RegCloseKey(key);
    }

    // Opens the main window on the settings as the program reads them at
    // start, and lets the first-run step run.
    CMainFrame& Open()
    {
        TerminalSettings settings;
        (void)ReadAllSettings(settings);
        std::snprintf(settings.UserDAT, sizeof(settings.UserDAT), "%s", m_schedule.c_str());
        settings.SystemDAT[0] = '\0';
        settings.NoSchedule = 0;
        settings.AddFlag = 0;
        m_frame = std::make_unique<CMainFrame>();
        m_frame->m_settings = settings;
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        ::SetWindowPos(*m_frame, HWND_TOP, 40, 30, 760, 420, 0);
        m_frame->ShowWindow(SW_SHOW);
        ::UpdateWindow(*m_frame);
        EXPECT_TRUE(PumpMessagesUntil([&] { return m_frame->IsFirstRunDone() != FALSE; }));
        PumpMessagesFor(100);
        return *m_frame;
    }
    // Closes it as the user does, which stores its settings, and opens it
    // again.
    CMainFrame& Restart()
    {
        ::SendMessageA(*m_frame, WM_CLOSE, 0, 0);
        EXPECT_FALSE(::IsWindow(m_frame->m_hWnd));
        m_frame.reset();
        return Open();
    }

    // The frame's Options command with the appearance page shown; each step
    // gets the page; the dialog is accepted after the last one.
    void Options(const std::vector<std::function<bool(HWND page)>>& steps)
    {
        HWND host = nullptr;
        HWND page = nullptr;
        Steps timed = {WaitForDialog("Options", &host), [&] {
                           ::SendMessageA(HostedSheet(host), PSM_SETCURSEL, 2, 0);
                           page = ActivePage(HostedSheet(host));
                           return page && ::GetDlgItem(page, IDC_LOOK_SAMPLE);
                       }};
        for (const auto& step : steps)
            timed.push_back([step, &page] { return step(page); });
        timed.push_back([&] {
            if (FindColourDialog() || FindFontDialog())
                return false;
            PostClick(host, IDOK);
            return true;
        });
        TimedSteps run(timed);
        ::SendMessageA(*m_frame, WM_COMMAND, ID_SCHEDULER_OPTIONS, 0);
        EXPECT_TRUE(run.Finished());
        PumpMessagesFor(200);
    }
    static std::function<bool(HWND)> Click(int id)
    {
        return [id](HWND page) {
            PostClick(page, id);
            return true;
        };
    }
    static std::function<bool(HWND)> Tick(int id)
    {
        return [id](HWND page) {
            ClickBox(page, id);
            return true;
        };
    }
    static std::function<bool(HWND)> Wait(std::function<bool()> step)
    {
        return [step](HWND) { return step(); };
    }

    // The first task's label and the list's empty area below it, as the
    // screen shows them.
    RECT FirstLabel()
    {
        CTaskListView& list = m_frame->GetTaskList();
        list.Invalidate();
        ::UpdateWindow(list);
        RECT label = {LVIR_LABEL, 0, 0, 0};
        list.SendMessage(LVM_GETITEMRECT, 0, (LPARAM)&label);
        return label;
    }
    COLORREF EmptyAreaPixel()
    {
        const RECT label = FirstLabel();
        return ClientPixel(m_frame->GetTaskList(), label.left + 10, label.bottom + 30);
    }
    bool LabelShows(COLORREF color)
    {
        const RECT label = FirstLabel();
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                if (ClientPixel(m_frame->GetTaskList(), x, y) == color)
                    return true;
        return false;
    }
    DWORD ListStyles() { return (DWORD)m_frame->GetTaskList().SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }

    AppearanceApp m_app;
    std::unique_ptr<CKeyKeeper> m_terminalKey, m_userKey, m_runKey;
    std::unique_ptr<CTempFolder> m_folder;
    std::string m_schedule;
    std::unique_ptr<CMainFrame> m_frame;
};

// The colours chosen in the system's colour dialog are the list's after
// OK: its background and the text of its rows, on the screen.
TEST_F(AppearanceFrameTest, ChosenColoursShowInTheTaskListAfterOk)
{
    CMainFrame& frame = Open();
    ASSERT_EQ(1, frame.GetTaskList().GetItemCount());
    ASSERT_NE(kBackground, EmptyAreaPixel());
    Options({Click(IDC_LOOK_BACKGROUND), Wait(PickColour(kBackground)),
             Click(IDC_LOOK_TEXT_COLOR), Wait(PickColour(kText))});
    EXPECT_EQ(kBackground, EmptyAreaPixel());
    const RECT label = FirstLabel();
    EXPECT_EQ(kBackground, ClientPixel(frame.GetTaskList(), label.right - 3,
                                       (label.top + label.bottom) / 2));
    EXPECT_TRUE(LabelShows(kText));
    SaveWindowSnapshot(frame, "appearance-chosen-colours");
    EXPECT_EQ(kText, frame.m_settings.TextColor);
    EXPECT_EQ(kBackground, frame.m_settings.BkColor);
}

// "Use Windows default color and font settings" gives the list the
// window's colours at once; the user's font is no longer the list's.
TEST_F(AppearanceFrameTest, DefaultColoursRestoreTheSystemColours)
{
    std::array<COLORREF, 19> colors;
    colors.fill(RGB(255, 255, 255));
    colors[0] = kBackground;
    colors[10] = kText;
    StoreBinary("ColorHL", std::vector<BYTE>((const BYTE*)colors.data(),
                                             (const BYTE*)colors.data() + sizeof(colors)));
    Store("BkColor", kBackground);
    Store("TextColor", kText);
    CMainFrame& frame = Open();
    ASSERT_EQ(kBackground, EmptyAreaPixel());
    ASSERT_TRUE(LabelShows(kText));
    Options({Tick(IDC_LOOK_DEFAULT_COLORS)});
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), EmptyAreaPixel());
    EXPECT_FALSE(LabelShows(kText));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT),
              (COLORREF)frame.GetTaskList().SendMessage(LVM_GETTEXTCOLOR));
    EXPECT_EQ(0, frame.m_settings.CustomFont);
    EXPECT_EQ(1u, GetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "DefColors", 7));
}

// Grid lines and one-touch activation follow the page at once.
TEST_F(AppearanceFrameTest, GridAndOneTouchTakeEffectAtOnce)
{
    Store("Grid", 1);
    Store("OneTouch", 0);
    Open();
    ASSERT_TRUE(ListStyles() & LVS_EX_GRIDLINES);
    ASSERT_FALSE(ListStyles() & LVS_EX_ONECLICKACTIVATE);
    Options({Tick(IDC_LOOK_GRID), Tick(IDC_LOOK_ONE_TOUCH)});
    EXPECT_FALSE(ListStyles() & LVS_EX_GRIDLINES);
    EXPECT_TRUE(ListStyles() & LVS_EX_ONECLICKACTIVATE);
    EXPECT_TRUE(ListStyles() & LVS_EX_TRACKSELECT);
}

// The bar switches wait for the next start, as the page says; then the
// window is built from them, and every switch of the page is read back.
TEST_F(AppearanceFrameTest, TheSwitchesSurviveARestart)
{
    Store("TBText", 0);
    Store("RLabs", 0);
    Store("MTBS", 0);
    Store("LTBS", 0);
    Store("WMark", 1);
    Store("Grid", 1);
    Store("OneTouch", 0);
    StoreBinary("XPLook", {0});
    CMainFrame& first = Open();
    auto bandBitmap = [](CMainFrame& frame) {
        REBARBANDINFOA band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_BACKGROUND;
        frame.GetReBar().SendMessage(RB_GETBANDINFOA, 0, (LPARAM)&band);
        return band.hbmBack;
    };
    auto imageWidth = [](CToolBarXP& bar) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize((HIMAGELIST)bar.SendMessage(TB_GETIMAGELIST), &cx, &cy);
        return cx;
    };
    ASSERT_NE(nullptr, bandBitmap(first));
    Options({Tick(IDC_LOOK_LABELS_RIGHT), Tick(IDC_LOOK_MAIN_LARGE), Tick(IDC_LOOK_LIST_LARGE),
             Tick(IDC_LOOK_WATERMARK), Tick(IDC_LOOK_XP), Tick(IDC_LOOK_USE_COLORS),
             Tick(IDC_LOOK_GRID), Tick(IDC_LOOK_ONE_TOUCH)});
    EXPECT_EQ(16, imageWidth(first.GetMainToolBar()));
    EXPECT_FALSE(::GetWindowLongPtrA(first.GetMainToolBar(), GWL_STYLE) & TBSTYLE_LIST);

    CMainFrame& frame = Restart();
    const TerminalSettings& s = frame.m_settings;
    EXPECT_EQ(1, s.TBText);
    EXPECT_EQ(1, s.RLabs);
    EXPECT_EQ(1, s.MTBS);
    EXPECT_EQ(1, s.LTBS);
    EXPECT_EQ(0, s.WMark);
    EXPECT_EQ(1, s.XPLook);
    EXPECT_EQ(1, s.UseColors);
    EXPECT_EQ(0, s.Grid);
    EXPECT_EQ(1, s.OneTouch);
    EXPECT_TRUE(::GetWindowLongPtrA(frame.GetMainToolBar(), GWL_STYLE) & TBSTYLE_LIST);
    EXPECT_EQ(21, imageWidth(frame.GetMainToolBar()));
    EXPECT_EQ(21, imageWidth(frame.GetTaskListToolBar()));
    EXPECT_TRUE(frame.GetMainToolBar().m_bXPLook);
    EXPECT_EQ(nullptr, bandBitmap(frame));
    EXPECT_FALSE(ListStyles() & LVS_EX_GRIDLINES);
    EXPECT_TRUE(ListStyles() & LVS_EX_ONECLICKACTIVATE);
    SaveWindowSnapshot(frame, "appearance-after-restart");
}

}  // namespace
