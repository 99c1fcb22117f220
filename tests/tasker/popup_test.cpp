/*
 * Runs the pop-up dialogs as real windows: each one blocks a worker thread of its own while the
 * test thread pumps messages, inspects the window and posts the input that closes it. An atomic
 * result starts at -100 and later takes the dialog's answer, which is how the test thread learns
 * that the call has returned. TopMost travels from a scratch registry key through the scheduler
 * object to the dialogs, so it has to be stored and read before a dialog opens. The word-breaking
 * and cascade functions are also called directly, without a dialog. The cascade counter outlives a
 * single test and is therefore reset at the start of those that depend on it.
 */
#include "PopupDialogs.h"
#include "SchedulerBase.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Deleted with everything below it before and after each fixture test, so it must never name a key
// that holds real settings.
constexpr char kScratchKey[] = "Software\\ZubTests\\Popups";

// The least a scheduler object needs of its host: settings come from the current user's hive, and
// tray, file-error and active-state calls are swallowed.
class CHost : public IExecutiveHost {
public:
    HKEY SettingsRoot() const override { return HKEY_CURRENT_USER; }
    SettingsVariant SettingsToRead() const override { return SettingsVariant::UserExecutive; }
    void UpdateTrayIcon(int) override {}
    void ReportScheduleFileError(ScheduleFileError, const char*, DWORD) override {}
    void FollowActiveState(int) override {}
};

// The buffer starts full of '#', so a missing terminator cannot go unnoticed as it would in zeroed
// memory. The longest table case gives 122 characters, far below the default size, so none of them
// is cut.
std::string Broken(const char* text, size_t size = 1024)
{
    std::vector<char> output(size, '#');
    BreakLongWords(text, output.data(), output.size());
    return output.data();
}

TEST(BreakLongWordsTest, BreaksOnlyRunsOfFiftyCharacters)
{
    // The lengths sit on either side of the limit. A run of 49 passes unbroken, and 48 plus "z"
    // after a line feed is again 49. A run of exactly 50 gets its line feed even when a blank
    // follows, and that blank is kept.
    const std::string a50(50, 'a'), b50(50, 'b'), c20(20, 'c'), a49(49, 'a'), a48(48, 'a');
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    } cases[] = {
        {"120-character word", a50 + b50 + c20, a50 + "\n" + b50 + "\n" + c20},
        {"blanks at least every 50", a49 + " " + a49 + " x", a49 + " " + a49 + " x"},
        {"a line feed restarts the count", a49 + "\n" + a48 + "z", a49 + "\n" + a48 + "z"},
        {"break after exactly fifty", a50 + " end", a50 + "\n end"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Broken(c.text.c_str()), c.expected);
    }
}

TEST(BreakLongWordsTest, CutsAtTheOutputSize)
{
    const std::string word(200, 'w');
    std::vector<char> output(60, '#');
    output.push_back('!');  // a sentinel just past the size handed over
    // Inserted line feeds count against the size: 50 letters, one line feed and 8 letters make 59
    // characters, and the terminator fills the sixtieth byte.
    BreakLongWords(word.c_str(), output.data(), 60);
    EXPECT_EQ(strlen(output.data()), 59u);
    EXPECT_EQ(std::string(output.data()), std::string(50, 'w') + "\n" + std::string(8, 'w'));
    EXPECT_EQ(output[60], '!');
}

// The pop-ups read TopMost and ActDlg through a scheduler object that reads a
// scratch Scheduler key.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey);
        ResetPopupCascade();
        // Has to come before SetTopMost, whose ReadSettings call reads from this path.
        m_scheduler.SetSettingsKeyPath(kScratchKey);
        SetTopMost(1);
    }
    void TearDown() override
    {
        // The threads use m_popups through the fixture, and destroying a std::thread that is still
        // joinable ends the program. The join returns only when the dialog has closed, so each
        // test closes what it opens.
        for (std::thread& t : m_threads) {
            if (t.joinable())
                t.join();
        }
        RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey);
    }

    // May be called repeatedly, since creating an existing key just opens it. Storing the value is
    // not enough: ReadSettings carries it into m_scheduler, so call this before Show.
    void SetTopMost(DWORD topMost)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kScratchKey, 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "TopMost", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&topMost),
                       sizeof(topMost));
        RegCloseKey(key);
        m_scheduler.ReadSettings();
    }

    // Shows a pop-up on a thread of its own; the result lands in *result.
    // Returns the dialog once it is on the screen.
    HWND Show(const char* text, int style, std::atomic<int>* result)
    {
        std::atomic<DWORD> threadId{0};
        // Both text and result are kept as pointers by the thread and must stay valid until the
        // dialog has closed, not merely until Show returns.
        m_threads.emplace_back([this, text, style, result, &threadId] {
            threadId = GetCurrentThreadId();
            *result = m_popups.ShowPopupMessage(nullptr, text, style);
        });
        HWND dialog = nullptr;
        PumpMessagesUntil(
            [&] {
                if (threadId == 0)
                    return false;
                // Only top-level windows of this one thread are listed, so other pop-ups open at
                // the same time, each on its own thread, are not mistaken for this one.
                EnumThreadWindows(
                    threadId,
                    [](HWND hwnd, LPARAM found) {
                        // A window that is not visible yet is passed over and looked for again in
                        // the next round. Returning FALSE ends the enumeration at the first match.
                        if (IsWindowVisible(hwnd)) {
                            *reinterpret_cast<HWND*>(found) = hwnd;
                            return FALSE;
                        }
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&dialog));
                return dialog != nullptr;
            },
            5000);
        // Still null when no window appeared within 5 seconds; the callers assert on it.
        return dialog;
    }

    // False after 5 seconds without an answer. The mark -100 differs from the answers the tests
    // expect: 1, IDYES and IDNO.
    static bool WaitFor(const std::atomic<int>& result)
    {
        return PumpMessagesUntil([&] { return result.load() != -100; }, 5000);
    }

    static std::string ControlText(HWND dialog, int id)
    {
        char text[512] = "";
        GetDlgItemTextA(dialog, id, text, sizeof(text));
        return text;
    }

    // Members are destroyed in reverse order, so the scheduler outlives the pop-up host that was
    // given its address, and the host outlives the scheduler.
    CHost m_host;
    XSchedulerBase m_scheduler{m_host, kUserSchedule};
    CUserPopupHost m_popups{GetModuleHandleA(nullptr), &m_scheduler};
    std::vector<std::thread> m_threads;
};

// Which dialog each style and TopMost gives, and how it is laid out: the
// title line in bold, the text with long words broken, the icon, the greyed
// system-menu items, and system modal (topmost) only with TopMost.
TEST_F(PopupTest, StyleAndTopMostChooseTheDialog)
{
    struct Case {
        int style;
        DWORD topMost;
        const char* title;
        int textId;
        int iconId;
        bool hasNo;
    } cases[] = {
        {kPopupMessage, 0, "Message", IDC_POPUP_MESSAGE_TEXT, IDC_POPUP_MESSAGE_ICON, false},
        {kPopupQuestion, 0, "Warning", IDC_POPUP_QUESTION_TEXT, IDC_POPUP_QUESTION_ICON, true},
        {kPopupMessage, 1, "Message", IDC_POPUP_MESSAGE_TEXT, IDC_POPUP_MESSAGE_ICON, false},
        {kPopupQuestion, 1, "Warning", IDC_POPUP_QUESTION_TEXT, IDC_POPUP_QUESTION_ICON, true},
    };
    const std::string word(60, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.topMost ? " topmost" : " normal"));
        SetTopMost(c.topMost);
        std::atomic<int> result{-100};
        HWND dialog = Show(word.c_str(), c.style, &result);
        ASSERT_NE(dialog, nullptr);

        char caption[64] = "";
        GetWindowTextA(dialog, caption, sizeof(caption));
        EXPECT_STREQ(caption, "Zub Scheduler");
        EXPECT_EQ(ControlText(dialog, IDC_POPUP_TITLE), c.title);
        EXPECT_EQ(ControlText(dialog, c.textId), std::string(50, 'x') + "\n" + std::string(10, 'x'));
        EXPECT_EQ((GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topMost != 0);
        // The No button carries IDCANCEL, so the message dialog must not have a control with that
        // id.
        EXPECT_EQ(GetDlgItem(dialog, IDCANCEL) != nullptr, c.hasNo);

        // Without icon 2 in the program, the Windows logo stands in.
        HICON icon = reinterpret_cast<HICON>(
            SendDlgItemMessageA(dialog, c.iconId, STM_GETICON, 0, 0));
        EXPECT_EQ(icon, LoadIconA(nullptr, IDI_WINLOGO));

        HFONT font = reinterpret_cast<HFONT>(
            SendDlgItemMessageA(dialog, IDC_POPUP_TITLE, WM_GETFONT, 0, 0));
        LOGFONTA face{};
        // GetObjectA gives 0 for a null font, which is what WM_GETFONT returns for a control that
        // was never given one.
        ASSERT_NE(GetObjectA(font, sizeof(face), &face), 0);
        EXPECT_EQ(face.lfWeight, FW_BOLD);

        HMENU systemMenu = GetSystemMenu(dialog, FALSE);
        for (UINT item : {SC_MAXIMIZE, SC_SIZE, SC_RESTORE}) {
            UINT state = GetMenuState(systemMenu, item, MF_BYCOMMAND);
            // GetMenuState gives -1 for an item that is not in the menu. A removed item therefore
            // passes, and only those present must be greyed.
            if (state != static_cast<UINT>(-1)) {
                EXPECT_NE(state & MF_GRAYED, 0u) << "item " << item;
            }
        }
        SaveWindowSnapshot(dialog, c.title);

        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        // The worker still writes to result, which is local to this pass, so the pass may not end
        // before the answer is in.
        ASSERT_TRUE(WaitFor(result));
    }
}

// Every way of closing each kind, and the answer the caller gets.
TEST_F(PopupTest, AnswersOfEachWayOfClosing)
{
    enum How { Ok, No, Escape, CloseBox };
    // A message gives 1 (IDOK) however it is closed, while Escape and the close box answer a
    // question with No.
    struct Case {
        const char* what;
        int style;
        How how;
        int expected;
    } cases[] = {
        {"message OK", kPopupMessage, Ok, 1},
        {"message Esc", kPopupMessage, Escape, 1},
        {"message Close", kPopupMessage, CloseBox, 1},
        {"question Yes", kPopupQuestion, Ok, IDYES},
        {"question No", kPopupQuestion, No, IDNO},
        {"question Esc", kPopupQuestion, Escape, IDNO},
        {"question Close", kPopupQuestion, CloseBox, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<int> result{-100};
        HWND dialog = Show("Backup finished.", c.style, &result);
        ASSERT_NE(dialog, nullptr);
        switch (c.how) {
        case Ok:
            PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            break;
        case No:
            PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
            break;
        case Escape:
            // Posted rather than sent, because Escape is translated in the dialog's message loop,
            // and a sent message would go straight to the window procedure.
            PostMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
            break;
        case CloseBox:
            PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        }
        ASSERT_TRUE(WaitFor(result));
        EXPECT_EQ(result.load(), c.expected);
        EXPECT_EQ(GetPopupCascade(), 0);
    }
}

// Three pop-ups open at once fan out 20 pixels apart; once all are closed
// the next one opens in the centre again.
TEST_F(PopupTest, PopupsOpenAtOnceFanOutAndTheNextStartsInTheCentre)
{
    std::atomic<int> results[4] = {-100, -100, -100, -100};
    HWND dialogs[3] = {};
    RECT rects[3] = {};
    // Show returns once its dialog is visible, so the index is also the order of opening: the
    // offsets from the first are 20 and 40 pixels.
    for (int i = 0; i < 3; ++i) {
        dialogs[i] = Show("Lunch.", kPopupMessage, &results[i]);
        ASSERT_NE(dialogs[i], nullptr) << i;
        GetWindowRect(dialogs[i], &rects[i]);
    }
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(rects[i].left - rects[0].left, 20 * i) << i;
        EXPECT_EQ(rects[i].top - rects[0].top, 20 * i) << i;
        EXPECT_EQ(rects[i].right - rects[i].left, rects[0].right - rects[0].left);
    }
    EXPECT_EQ(GetPopupCascade(), 3);
    for (int i = 0; i < 3; ++i) {
        PostMessageA(dialogs[i], WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor(results[i]));
    }
    EXPECT_EQ(GetPopupCascade(), 0);

    HWND next = Show("Lunch again.", kPopupMessage, &results[3]);
    ASSERT_NE(next, nullptr);
    RECT rect{};
    GetWindowRect(next, &rect);
    EXPECT_EQ(rect.left, rects[0].left);
    EXPECT_EQ(rect.top, rects[0].top);
    PostMessageA(next, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor(results[3]));
}

// The cascade takes ten places, then starts again in the centre.
TEST(PopupCascadeTest, TenPlacesThenTheCentreAgain)
{
    ResetPopupCascade();
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 100, 100, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    for (int step = 0; step < 11; ++step) {
        SCOPED_TRACE(step);
        // CascadePopup shifts the window from where it stands, so it is put back before each call.
        // Step 9 then lands at 280 and step 10 at 100 again.
        SetWindowPos(window, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        CascadePopup(window);
        RECT rect{};
        GetWindowRect(window, &rect);
        int expected = 100 + 20 * (step % 10);
        EXPECT_EQ(rect.left, expected);
        EXPECT_EQ(rect.top, expected);
        EXPECT_EQ(rect.right - rect.left, 50);
    }
    EXPECT_EQ(GetPopupCascade(), 1);
    DestroyWindow(window);
    // No dialog will close to take the remaining 1 back, so the counter is cleared for the tests
    // that follow.
    ResetPopupCascade();
}

// The title line, the text and the strip are painted on the window colour.
TEST_F(PopupTest, UpperPanelIsPaintedOnTheWindowColour)
{
    std::atomic<int> result{-100};
    HWND dialog = Show("Panel", kPopupMessage, &result);
    ASSERT_NE(dialog, nullptr);
    PumpMessagesFor(200);
    UpdateWindow(dialog);
    RECT strip{};
    GetWindowRect(GetDlgItem(dialog, IDC_POPUP_STRIP), &strip);
    // With a null source window the points are screen coordinates; the rectangle is converted as
    // its two corner points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&strip), 2);
    COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(ClientPixel(dialog, (strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2),
              window);
    RECT text{};
    GetWindowRect(GetDlgItem(dialog, IDC_POPUP_MESSAGE_TEXT), &text);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&text), 2);
    // Three pixels inside the lower right corner, a spot the one short word is not expected to
    // reach.
    EXPECT_EQ(ClientPixel(dialog, text.right - 3, text.bottom - 3), window);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor(result));
}

}  // namespace
