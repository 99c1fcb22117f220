// Help while a task is edited, in this process with the help viewer
// replaced: each F1 and each press of a Help button asks for help once, on
// the task-editing topic while the property sheet or the new-task wizard is
// open, and on the general topic again afterwards.
#include "FrameTestSupport.h"

#include "HelpTopic.h"
#include "RecordingHelpViewer.h"
#include "TerminalRes.h"
#include "TestTasks.h"

#include <commctrl.h>

namespace {

constexpr char kCreatingTopic[] = "Zub.chm::/Creating.htm\"";
constexpr char kGeneralTopic[] = "Zub.chm::/General.htm\"";
constexpr char kOptionsTopic[] = "Zub.chm::/Zub_Term.htm\"";

// F1 as the system reports it: WM_HELP sent to the control with the focus,
// whose default handling passes it on to its dialog.
void PressF1(HWND focus)
{
    ::SetFocus(focus);
    HELPINFO info = {};
    info.cbSize = sizeof(info);
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = ::GetDlgCtrlID(focus);
    info.hItemHandle = focus;
    ::GetCursorPos(&info.MousePos);
    ::SendMessageA(focus, WM_HELP, 0, (LPARAM)&info);
}

// Steps: press, then wait until the viewer was started at least once more (or
// three seconds passed) and a little longer, so that a second start would have
// come; the number of starts after the press goes to *count.
Steps PressAndSettle(std::function<void()> press, RecordingHelpViewer& viewer, size_t* count)
{
    auto before = std::make_shared<size_t>(0);
    auto pressed = std::make_shared<DWORD>(0);
    auto seen = std::make_shared<DWORD>(0);
    return {
        [=, &viewer] {
            *before = viewer.commandLines.size();
            *pressed = ::GetTickCount();
            press();
            return true;
        },
        [=, &viewer] {
            if (viewer.commandLines.size() <= *before && ::GetTickCount() - *pressed < 3000)
                return false;
            *seen = ::GetTickCount();
            return true;
        },
        [=, &viewer] {
            if (::GetTickCount() - *seen < 400)
                return false;
            *count = viewer.commandLines.size() - *before;
            return true;
        },
    };
}

class TaskHelpTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_TRUE(WriteSchedule(File("user.zsf"), {DailyTask("Backup", 8 * 60 + 30)}));
        m_previous = SetHelpViewer(&m_viewer);
    }
    void TearDown() override
    {
        SetHelpViewer(m_previous);
        FrameTest::TearDown();
    }

    // The topics the viewer was started on, from the given start on.
    void ExpectTopics(size_t from, size_t count, const char* topic)
    {
        ASSERT_GE(m_viewer.commandLines.size(), from + count);
        for (size_t i = from; i < from + count; ++i)
            EXPECT_NE(m_viewer.commandLines[i].find(topic), std::string::npos)
                << m_viewer.commandLines[i];
    }

    RecordingHelpViewer m_viewer;
    IHelpViewer* m_previous = nullptr;
};

TEST_F(TaskHelpTest, EachPressInThePropertySheetAsksOnceForTheTaskEditingTopic)
{
    Open();
    HWND host = nullptr;
    size_t commandPageF1 = 0, schedulePageF1 = 0, helpButton = 0;
    Steps steps = {WaitForDialog("\"Backup\" properties", &host)};
    steps = Then(steps, PressAndSettle(
                            [&] { PressF1(::GetDlgItem(ActivePage(HostedSheet(host)), 514)); },
                            m_viewer, &commandPageF1));
    steps = Then(steps, PressAndSettle([&] { PostClick(host, 9); }, m_viewer, &helpButton));
    steps.push_back([&] {
        ::SendMessageA(HostedSheet(host), PSM_SETCURSEL, 1, 0);
        return ActivePageIndex(HostedSheet(host)) == 1;
    });
    steps = Then(steps, PressAndSettle(
                            [&] { PressF1(::GetDlgItem(ActivePage(HostedSheet(host)), 518)); },
                            m_viewer, &schedulePageF1));
    steps.push_back([&] {
        PostClick(host, IDCANCEL);
        return true;
    });
    RunCommand(Frame(), ID_TASK_PROPERTIES, steps);
    EXPECT_EQ(commandPageF1, 1u);
    EXPECT_EQ(helpButton, 1u);
    EXPECT_EQ(schedulePageF1, 1u);
    ExpectTopics(0, 3, kCreatingTopic);

    // With the dialog gone, Help is the general topic again.
    const size_t before = m_viewer.commandLines.size();
    ::SendMessageA(Frame(), WM_COMMAND, ID_HELP, 0);
    EXPECT_EQ(m_viewer.commandLines.size(), before + 1);
    ExpectTopics(before, 1, kGeneralTopic);
}

TEST_F(TaskHelpTest, TheWizardsHelpButtonAsksOnceForTheTaskEditingTopic)
{
    Open();
    HWND wizard = nullptr;
    size_t firstPage = 0, secondPage = 0;
    Steps steps = {WaitForDialog("New task \"Task 2\"", &wizard)};
    steps = Then(steps, PressAndSettle([&] { PressSheetButton(wizard, PSBTN_HELP); }, m_viewer,
                                       &firstPage));
    steps.push_back([&] {
        ::SendDlgItemMessageA(ActivePage(wizard), 502, WM_SETTEXT, 0, (LPARAM) "\"tool.exe\"");
        PressSheetButton(wizard, PSBTN_NEXT);
        return true;
    });
    steps.push_back([&] { return ActivePageIndex(wizard) == 1; });
    steps = Then(steps, PressAndSettle([&] { PressSheetButton(wizard, PSBTN_HELP); }, m_viewer,
                                       &secondPage));
    steps.push_back([&] {
        PressSheetButton(wizard, PSBTN_CANCEL);
        return true;
    });
    RunCommand(Frame(), ID_TASK_NEW, steps);
    EXPECT_EQ(firstPage, 1u);
    EXPECT_EQ(secondPage, 1u);
    ExpectTopics(0, 2, kCreatingTopic);
}

// F1 on the Options pages asks once too, for the Options' topic.
TEST_F(TaskHelpTest, EachF1OnAnOptionsPageAsksOnceForTheOptionsTopic)
{
    Open();
    HWND host = nullptr;
    size_t firstPage = 0, secondPage = 0;
    auto pressF1OnPage = [&] {
        HWND page = ActivePage(HostedSheet(host));
        PressF1(::GetWindow(page, GW_CHILD));
    };
    Steps steps = {WaitForDialog("Options", &host)};
    steps = Then(steps, PressAndSettle(pressF1OnPage, m_viewer, &firstPage));
    steps.push_back([&] {
        ::SendMessageA(HostedSheet(host), PSM_SETCURSEL, 1, 0);
        return ActivePageIndex(HostedSheet(host)) == 1;
    });
    steps = Then(steps, PressAndSettle(pressF1OnPage, m_viewer, &secondPage));
    steps.push_back([&] {
        PostClick(host, IDCANCEL);
        return true;
    });
    RunCommand(Frame(), ID_SCHEDULER_OPTIONS, steps);
    EXPECT_EQ(firstPage, 1u);
    EXPECT_EQ(secondPage, 1u);
    ExpectTopics(0, 2, kOptionsTopic);
}

}  // namespace
