// The message dialog as a person meets it: real dialogs on the display,
// driven by clicks, keys and the close box; results read from the windows.
#include "ControlsShellCalls.h"
#include "DialogDriving.h"
#include "MessageDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Steps of a case: click a button by id, or one of these.
constexpr int kEsc = -1;
constexpr int kCloseBox = -2;
constexpr int kTick = -3;

// Whether the focus can be read: the dialog holds it, or three seconds of
// 30 ms ticks have passed. Under Wine a shown dialog may get the activation
// late or lose it to another program's window on the same display; the
// dialog manager keeps the focus the dialog chose and gives it back once the
// dialog is active again, so the dialog is brought to the front, as a person
// clicking it would.
bool FocusSettled(HWND dialog, int& ticks)
{
    if (::IsChild(dialog, ::GetFocus()))
        return true;
    ::SetForegroundWindow(dialog);
    return ++ticks >= 100;
}

// The push buttons of the dialog, left to right.
std::vector<HWND> PushButtons(HWND dialog)
{
    std::vector<HWND> buttons;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = "";
        ::GetClassNameA(child, cls, sizeof(cls));
        LONG style = (LONG)::GetWindowLongPtrA(child, GWL_STYLE) & 0x0F;
        if (lstrcmpiA(cls, "Button") == 0 && (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON))
            buttons.push_back(child);
    }
    std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        ::GetWindowRect(a, &ra);
        ::GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return buttons;
}

void Act(HWND dialog, int action)
{
    switch (action) {
    case kEsc:
        ::PostMessageA(::GetFocus() ? ::GetFocus() : dialog, WM_KEYDOWN, VK_ESCAPE, 1);
        break;
    case kCloseBox:
        ::PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case kTick:
        Click(dialog, IDC_MBX_DONTDISPLAY);
        break;
    default:
        Click(dialog, action);
        break;
    }
}

struct DialogCase {
    const char* name;
    unsigned style;
    std::vector<int> buttons;   // ids left to right
    int focus;                  // the default button
    bool closeGreyed;
    std::vector<int> actions;   // all but the last leave the dialog open
    int result;
};

// What the dialog showed before the first action.
struct Seen {
    std::vector<int> buttons;
    std::vector<std::string> labels;
    int focus = 0;
    bool closeGreyed = false;
    bool checkBoxShown = false;
    bool stayedOpen = true;
};

// Shows the dialog and plays the actions, one per timer tick, recording what
// it showed; returns the result.
int RunCase(const char* caption, unsigned style, const std::vector<int>& actions, Seen& seen,
            const char* snapshotLabel = nullptr, const char* text = "Delete the selected task?")
{
    HWND dialog = nullptr;
    int ticksWithoutFocus = 0;
    std::vector<std::function<bool()>> steps;
    steps.push_back([&] {
        dialog = FindShownDialog(caption);
        if (!dialog || !::IsWindowVisible(dialog))
            return false;
        if (!FocusSettled(dialog, ticksWithoutFocus))
            return false;
        for (HWND b : PushButtons(dialog)) {
            seen.buttons.push_back(::GetDlgCtrlID(b));
            seen.labels.push_back(TextOf(b));
        }
        seen.focus = ::GetDlgCtrlID(::GetFocus());
        UINT state = ::GetMenuState(::GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND);
        seen.closeGreyed = state != (UINT)-1 && (state & MF_GRAYED);
        seen.checkBoxShown = ::GetDlgItem(dialog, IDC_MBX_DONTDISPLAY) != nullptr;
        if (snapshotLabel)
            SaveWindowSnapshot(dialog, snapshotLabel);
        return true;
    });
    for (size_t i = 0; i < actions.size(); ++i) {
        int action = actions[i];
        steps.push_back([&, action, i] {
            if (i > 0 && !::IsWindow(dialog))
                seen.stayedOpen = false;
            if (::IsWindow(dialog))
                Act(dialog, action);
            return true;
        });
    }
    TimedSteps timed(std::move(steps));
    return ShowMessageDialog(nullptr, text, caption, style | MBX_NOSOUND);
}

// The case's name is what the test list shows of it.
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageDialogCasesTest : public testing::TestWithParam<DialogCase> {};

TEST_P(MessageDialogCasesTest, ShowsItsButtonsAndAnswersAsTheSetSays)
{
    const DialogCase& c = GetParam();
    std::string caption = std::string("Message dialog ") + c.name;
    Seen seen;
    int result = RunCase(caption.c_str(), c.style, c.actions, seen, c.name);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.focus, c.focus) << "the default button has the focus";
    EXPECT_EQ(seen.closeGreyed, c.closeGreyed);
    EXPECT_TRUE(seen.stayedOpen) << "an ignored Esc or close box left the dialog open";
    EXPECT_EQ(result, c.result);
}

const unsigned kYesNoWarn = MB_YESNO | MB_ICONEXCLAMATION | MBX_DONTDISPLAY2;

INSTANTIATE_TEST_SUITE_P(
    ButtonSets, MessageDialogCasesTest,
    testing::Values(
        DialogCase{"OkEsc", MB_OK, {1}, 1, false, {kEsc}, 1},
        DialogCase{"OkCloseBox", MB_OK | MB_ICONASTERISK, {1}, 1, false, {kCloseBox}, 1},
        DialogCase{"OkCancelEsc", MB_OKCANCEL | MB_ICONQUESTION, {1, 2}, 1, false, {kEsc}, 2},
        DialogCase{"OkCancelOk", MB_OKCANCEL, {1, 2}, 1, false, {1}, 1},
        DialogCase{"AbortRetryIgnore", MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_DEFBUTTON2,
                   {3, 4, 5}, 4, true, {kEsc, kCloseBox, 5}, 5},
        DialogCase{"YesNoCancelTickedCancel", MB_YESNOCANCEL | MBX_DONTDISPLAY,
                   {6, 7, 2}, 6, false, {kTick, 2}, 2},
        DialogCase{"YesNoCancelCloseBox", MB_YESNOCANCEL | MB_DEFBUTTON3, {6, 7, 2}, 2, false,
                   {kCloseBox}, 2},
        DialogCase{"YesNoTickedYes", kYesNoWarn, {6, 7}, 6, true, {kEsc, kCloseBox, kTick, 6},
                   0x02000000 | 6},
        DialogCase{"YesNoNo", kYesNoWarn, {6, 7}, 6, true, {7}, 7},
        DialogCase{"BothCheckFlags", MB_YESNO | MBX_DONTDISPLAY | MBX_DONTDISPLAY2, {6, 7}, 6,
                   true, {kTick, 7}, 0x01000000 | 7},
        DialogCase{"YesToAll", MB_YESNOCANCEL | MBX_YESTOALL | MBX_NOTOALL | MB_DEFBUTTON2,
                   {6, 11, 7, 12, 2}, 11, false, {11}, 11},
        DialogCase{"NoToAll", MB_YESNO | MBX_NOTOALL | MB_DEFBUTTON4, {6, 7, 12}, 6, true,
                   {12}, 12},
        DialogCase{"RetryCancel", MB_RETRYCANCEL, {4, 2}, 4, false, {kEsc}, 2},
        DialogCase{"ContinueAbort", MBX_CONTINUEABORT | MB_ICONEXCLAMATION, {10, 3}, 10, true,
                   {kEsc, kCloseBox, 10}, 10},
        DialogCase{"ContinueAbortAbort", MBX_CONTINUEABORT, {10, 3}, 10, true, {3}, 3},
        DialogCase{"SetSevenIsOk", 7, {1}, 1, true, {kEsc, 1}, 1},
        DialogCase{"DefaultBeyondRow", MB_YESNO | MB_DEFBUTTON3, {6, 7}, 6, true, {6}, 6},
        DialogCase{"DefaultSixth", MB_YESNOCANCEL | MBX_YESTOALL | MBX_NOTOALL | MB_HELP | 0x500,
                   {6, 11, 7, 12, 2, IDC_MBX_HELP}, IDC_MBX_HELP, false, {7}, 7}),
    [](const testing::TestParamInfo<DialogCase>& param) { return std::string(param.param.name); });

TEST(MessageDialogTest, LabelsAreTheEnglishTextsAndTheCheckBoxStartsClear)
{
    Seen seen;
    bool unticked = false;
    const char* caption = "Message dialog labels";
    std::vector<std::function<bool()>> steps;
    int result = 0;
    {
        HWND dialog = nullptr;
        TimedSteps timed({
            [&] { return (dialog = FindShownDialog(caption)) != nullptr; },
            [&] {
                unticked = ::IsDlgButtonChecked(dialog, IDC_MBX_DONTDISPLAY) == BST_UNCHECKED;
                seen.labels.push_back(TextOf(::GetDlgItem(dialog, IDC_MBX_DONTDISPLAY)));
                for (HWND b : PushButtons(dialog))
                    seen.labels.push_back(TextOf(b));
                Click(dialog, 7);
                return true;
            },
        });
        result = ShowMessageDialog(nullptr, "Labels", caption,
                                   MB_YESNO | MBX_YESTOALL | MBX_NOTOALL | MBX_DONTDISPLAY |
                                       MB_HELP | MBX_NOSOUND);
    }
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(unticked);
    std::vector<std::string> expected = {"&Don't display this message again", "&Yes", "Yes to &All",
                                         "&No", "No to A&ll", "&Help"};
    EXPECT_EQ(seen.labels, expected);
}

// The help button opens the help file beside the program at the context and
// leaves the dialog open; a zero context opens the keyword search.
struct HelpCall {
    std::string file;
    UINT command = 0;
    ULONG_PTR data = 0;
    int count = 0;
};
HelpCall g_help;

BOOL RecordHelp(HWND, const char* file, UINT command, ULONG_PTR data)
{
    g_help.file = file;
    g_help.command = command;
    g_help.data = data;
    ++g_help.count;
    return TRUE;
}

class HelpSeamTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_help = HelpCall();
        ControlsShellCalls calls = CurrentControlsShellCalls();
        calls.WinHelp = RecordHelp;
        m_saved = SetControlsShellCalls(calls);
    }
    void TearDown() override { SetControlsShellCalls(m_saved); }
    ControlsShellCalls m_saved{};
};

TEST_F(HelpSeamTest, HelpIsTheDefaultButtonOpensTheTopicAndTheDialogStays)
{
    struct HelpCase {
        unsigned context;
        UINT command;
    };
    for (HelpCase hc : {HelpCase{77, (UINT)HELP_CONTEXT}, HelpCase{0, (UINT)HELP_PARTIALKEY}}) {
        SCOPED_TRACE(hc.context);
        g_help = HelpCall();
        const char* caption = "Message dialog help";
        HWND dialog = nullptr;
        int focus = 0;
        bool openAfterHelp = false;
        int result = 0;
        int ticksWithoutFocus = 0;
        {
            TimedSteps timed({
                [&] {
                    dialog = FindShownDialog(caption);
                    if (!dialog || !FocusSettled(dialog, ticksWithoutFocus))
                        return false;
                    // Read at once: another program's window on the display
                    // may take the activation before the next step.
                    focus = ::GetDlgCtrlID(::GetFocus());
                    return true;
                },
                [&] {
                    Click(dialog, IDC_MBX_HELP);
                    return true;
                },
                [&] {
                    openAfterHelp = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                    Click(dialog, IDOK);
                    return true;
                },
            });
            result = ShowMessageDialog(nullptr, "Help", caption,
                                       MB_OK | MB_HELP | MB_DEFBUTTON2 | MBX_NOSOUND, hc.context);
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(focus, IDC_MBX_HELP);
        EXPECT_TRUE(openAfterHelp);
        ASSERT_EQ(g_help.count, 1);
        EXPECT_EQ(g_help.command, hc.command);
        if (hc.context) {
            EXPECT_EQ(g_help.data, hc.context);
        }
        char module[MAX_PATH];
        ::GetModuleFileNameA(nullptr, module, MAX_PATH);
        std::string expected = module;
        expected = expected.substr(0, expected.rfind('.')) + ".hlp";
        EXPECT_EQ(g_help.file, expected);
    }
}

// A dialog opened while another is shown (here from a timer of the first
// one's loop) keeps its own state: the outer one still knows its check box
// and its Cancel button afterwards.
TEST(MessageDialogTest, ANestedDialogLeavesTheOuterResultIntact)
{
    static int innerResult = 0;
    static bool innerRan = false;
    innerResult = 0;
    innerRan = false;
    const char* outerCaption = "Message dialog outer";
    HWND outer = nullptr;
    int result = 0;
    {
        TimedSteps timed({
            [&] { return (outer = FindShownDialog(outerCaption)) != nullptr; },
            [&] {
                // The inner dialog is closed by a thread timer of its own,
                // since the steps wait while this one runs.
                UINT_PTR closer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
                    if (HWND inner = FindShownDialog("Message dialog inner"))
                        ::PostMessageA(inner, WM_SYSCOMMAND, SC_CLOSE, 0);
                });
                innerResult = ShowMessageDialog(outer, "Inner", "Message dialog inner",
                                                MB_OK | MBX_DONTDISPLAY2 | MBX_NOSOUND);
                ::KillTimer(nullptr, closer);
                innerRan = true;
                return true;
            },
            [&] {
                Click(outer, IDC_MBX_DONTDISPLAY);
                return true;
            },
            [&] {
                ::PostMessageA(outer, WM_SYSCOMMAND, SC_CLOSE, 0);  // Cancel: no check bit
                return true;
            },
        });
        result = ShowMessageDialog(nullptr, "Outer", outerCaption,
                                   MB_YESNOCANCEL | MBX_DONTDISPLAY | MBX_NOSOUND);
    }
    EXPECT_TRUE(innerRan);
    EXPECT_EQ(innerResult, 1) << "the inner MB_OK box closes with 1";
    EXPECT_EQ(result, 2) << "the outer box still has its Cancel button";
    // And the outer box's check box still reports its own bit.
    HWND again = nullptr;
    {
        TimedSteps timed({
            [&] { return (again = FindShownDialog(outerCaption)) != nullptr; },
            [&] {
                ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
                    if (HWND inner = FindShownDialog("Message dialog inner")) {
                        Click(inner, IDC_MBX_DONTDISPLAY);
                        Click(inner, IDOK);
                        ::KillTimer(nullptr, id);
                    }
                });
                innerResult = ShowMessageDialog(again, "Inner", "Message dialog inner",
                                                MB_OK | MBX_DONTDISPLAY2 | MBX_NOSOUND);
                return true;
            },
            [&] {
                Click(again, IDC_MBX_DONTDISPLAY);
                Click(again, IDYES);
                return true;
            },
        });
        result = ShowMessageDialog(nullptr, "Outer", outerCaption,
                                   MB_YESNOCANCEL | MBX_DONTDISPLAY | MBX_NOSOUND);
    }
    EXPECT_EQ(innerResult, 0x02000000 | 1);
    EXPECT_EQ(result, 0x01000000 | 6);
}

// The layout: a short text still gets a dialog as wide as the button row
// plus 32 pixels with the row centred; a long text (longer than any fixed
// buffer, with characters beyond ASCII) is shown cut to 1023 characters.
TEST(MessageDialogTest, ShortTextCentresTheRowAndLongTextIsCutNotOverrun)
{
    const char* caption = "Message dialog layout";
    int leftGap = -1, rightGap = -1;
    HWND dialog = nullptr;
    {
        TimedSteps timed({
            [&] { return (dialog = FindShownDialog(caption)) != nullptr; },
            [&] {
                RECT client, first, last;
                ::GetClientRect(dialog, &client);
                std::vector<HWND> buttons = PushButtons(dialog);
                ::GetWindowRect(buttons.front(), &first);
                ::GetWindowRect(buttons.back(), &last);
                ::MapWindowPoints(nullptr, dialog, (POINT*)&first, 2);
                ::MapWindowPoints(nullptr, dialog, (POINT*)&last, 2);
                leftGap = first.left;
                rightGap = client.right - last.right;
                ::SendMessageA(buttons.front(), BM_CLICK, 0, 0);
                return true;
            },
        });
        EXPECT_EQ(ShowMessageDialog(nullptr, "Hi", caption, MB_YESNOCANCEL | MBX_NOSOUND), 6);
    }
    EXPECT_GE(leftGap, 10);
    EXPECT_NEAR(leftGap, rightGap, 4);

    std::string longText;
    while (longText.size() < 5000)
        longText += "Caf\xE9 na\xEFve r\xE9sum\xE9 ";
    std::wstring shown;
    {
        TimedSteps timed({
            [&] { return (dialog = FindShownDialog(caption)) != nullptr; },
            [&] {
                wchar_t text[2048] = L"";
                ::GetWindowTextW(::GetDlgItem(dialog, IDC_MBX_TEXT), text, 2048);
                shown = text;
                Click(dialog, IDOK);
                return true;
            },
        });
        EXPECT_EQ(ShowMessageDialog(nullptr, longText.c_str(), caption, MB_OK | MBX_NOSOUND), 1);
    }
    EXPECT_EQ(shown.size(), 1023u);
    EXPECT_EQ(shown.substr(0, 5), std::wstring(L"Caf\u00E9 "));
}

TEST(MessageDialogTest, NullCaptionWithoutTheProgramsStringIsError)
{
    HWND dialog = nullptr;
    TimedSteps timed({
        [&] { return (dialog = FindShownDialog("Error")) != nullptr; },
        [&] {
            Click(dialog, IDOK);
            return true;
        },
    });
    EXPECT_EQ(ShowMessageDialog(nullptr, "No caption", nullptr, MB_OK | MBX_NOSOUND), 1);
    EXPECT_NE(dialog, nullptr);
}

// A system-modal hand or exclamation box is the system's own message box.
TEST(MessageDialogTest, SystemModalErrorIsTheStandardMessageBox)
{
    const char* caption = "Message dialog system";
    HWND box = nullptr;
    bool ours = true;
    TimedSteps timed({
        [&] { return (box = FindShownDialog(caption)) != nullptr; },
        [&] {
            ours = ::GetDlgItem(box, IDC_MBX_TEXT) != nullptr;
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(ShowMessageDialog(nullptr, "Stop", caption,
                                MB_OK | MB_ICONHAND | MB_SYSTEMMODAL | MBX_DONTDISPLAY2 | MBX_NOSOUND),
              1);
    EXPECT_FALSE(ours);
}

// A dialog Windows cannot create answers -1, never a button or a check bit.
TEST(MessageDialogTest, ADialogThatCannotBeCreatedAnswersMinusOne)
{
    HWND gone = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ::DestroyWindow(gone);
    EXPECT_EQ(ShowMessageDialog(gone, "x", "Message dialog none",
                                MB_YESNO | MBX_DONTDISPLAY2 | MBX_NOSOUND),
              -1);
}

TEST(MessageDialogLabelsTest, EnglishTextsAndStringTableFallback)
{
    MessageDialogLabels english;
    SetEnglishMessageDialogLabels(english);
    EXPECT_STREQ(english.Get(9001), "OK");
    EXPECT_STREQ(english.Get(9013), "No to A&ll");
    MessageDialogLabels loaded;
    // This test program holds no label strings: every label falls back.
    LoadMessageDialogLabels(loaded, ::GetModuleHandleA(nullptr));
    for (int id = 9001; id <= 9013; ++id)
        EXPECT_STREQ(loaded.Get(id), english.Get(id)) << id;
}

}  // namespace
