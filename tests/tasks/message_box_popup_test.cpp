#include "MessageBoxPopup.h"
#include "MessageTask.h"
#include "task_fakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// ----- the flags each kind of pop-up asks for -----

struct BoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
// Shared with RecordBox through globals because a plain function pointer carries no state of its
// own.
std::vector<BoxCall> g_boxes;
int g_boxAnswer = IDOK;

int WINAPI RecordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    g_boxes.push_back({owner, text, caption, type});
    return g_boxAnswer;
}

TEST(MessageBoxPopupTest, BoxesCarryTheCaptionIconAndButtonsOfTheirKind)
{
    struct Case {
        const char* what;
        int style;
        int topMost;
        int answer;
        UINT type;
        int result;
    } cases[] = {
        {"message", kPopupMessage, 1, IDOK, MB_TOPMOST | MB_ICONINFORMATION, 1},
        // A message box stays on top whatever "TopMost" says.
        {"message, TopMost off", kPopupMessage, 0, IDOK, MB_TOPMOST | MB_ICONINFORMATION, 1},
        {"question answered Yes", kPopupQuestion, 1, IDYES,
         MB_SERVICE_NOTIFICATION | MB_ICONINFORMATION | MB_YESNO | MB_TOPMOST, IDYES},
        {"question, TopMost off", kPopupQuestion, 0, IDNO,
         MB_SERVICE_NOTIFICATION | MB_ICONINFORMATION | MB_YESNO, IDNO},
        // A box that could not be shown is no consent.
        {"question not shown", kPopupQuestion, 1, -1,
         MB_SERVICE_NOTIFICATION | MB_ICONINFORMATION | MB_YESNO | MB_TOPMOST, IDNO},
        {"question failed", kPopupQuestion, 1, 0,
         MB_SERVICE_NOTIFICATION | MB_ICONINFORMATION | MB_YESNO | MB_TOPMOST, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record outlives each case, so without this the check for exactly one call would fail
        // from the second case on.
        g_boxes.clear();
        g_boxAnswer = c.answer;
        CMessageBoxPopup popup(&RecordBox);
        popup.SetTopMost(c.topMost);
        // A made-up non-null handle: RecordBox only stores it, and a null owner in the record then
        // proves that the argument was dropped.
        HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x42));
        EXPECT_EQ(popup.ShowPopupMessage(owner, "Time for lunch", c.style), c.result);
        // Stops the test here on failure, because the lines below index the first element.
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].owner, nullptr);  // never owned
        EXPECT_EQ(g_boxes[0].text, "Time for lunch");
        EXPECT_EQ(g_boxes[0].caption, "Zub Scheduler");
        EXPECT_EQ(g_boxes[0].type, c.type);
    }
}

// ----- real boxes on the test display -----

struct ShownBox {
    HWND window;
    std::string text;
};

// Keeps the text of the last Static child that has any; empty ones are passed over so they cannot
// wipe out a text already found.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM parameter)
{
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof text);
    if (lstrcmpiA(className, "Static") == 0 && text[0] != '\0')
        *reinterpret_cast<std::string*>(parameter) = text;
    return TRUE;
}

BOOL CALLBACK CollectBoxes(HWND window, LPARAM parameter)
{
    char className[32] = {};
    char caption[64] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Only this test's own boxes: other test programs share the display.
    if (process == GetCurrentProcessId() && std::string(className) == "#32770" && std::string(caption) == "Zub Scheduler" &&
        IsWindowVisible(window)) {
        ShownBox box{window, std::string()};
        EnumChildWindows(window, &CollectStaticText, reinterpret_cast<LPARAM>(&box.text));
        reinterpret_cast<std::vector<ShownBox>*>(parameter)->push_back(box);
    }
    // TRUE keeps the enumeration going, so several boxes can be gathered in one pass.
    return TRUE;
}

// Waits (bounded) until count boxes captioned "Zub Scheduler" show.
std::vector<ShownBox> WaitForBoxes(size_t count)
{
    std::vector<ShownBox> boxes;
    for (int i = 0; i < 100; ++i) {
        // Each pass starts afresh, otherwise a box still open would be counted again every round.
        boxes.clear();
        EnumWindows(&CollectBoxes, reinterpret_cast<LPARAM>(&boxes));
        if (boxes.size() >= count)
            break;
        // With 100 rounds of 100 ms the wait ends after roughly ten seconds, and the caller gets
        // whatever the last pass found.
        Sleep(100);
    }
    return boxes;
}

TEST(MessageBoxPopupOnScreenTest, EmptyListShowsTheTextInABoxOnTheCallingThread)
{
    CFakeSeams seams;
    CRecordingHost mails;
    CMessageBoxPopup popup;
    int result = 0;
    // Atomic because the test thread reads it while the other thread is still running; result is
    // read only after join.
    std::atomic<DWORD> executionThread{0};
    // Needs its own thread because the call blocks until the box is answered, and this thread has
    // to find and close it.
    std::thread execution([&] {
        executionThread = GetCurrentThreadId();
        result = DeliverMessageTask(popup, mails, "Backup finished", nullptr, "");
    });
    std::vector<ShownBox> boxes = WaitForBoxes(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Backup finished");
    DWORD boxThread = GetWindowThreadProcessId(boxes[0].window, nullptr);
    EXPECT_EQ(boxThread, executionThread.load());
    // Acts like a click on OK: the low word of wParam is the button's id and the zero high word is
    // BN_CLICKED.
    PostMessageA(boxes[0].window, WM_COMMAND, IDOK, 0);
    execution.join();
    EXPECT_EQ(result, 1);
}

TEST(MessageBoxPopupOnScreenTest, EachDotGetsItsOwnBoxThatOutlivesTheTask)
{
    CFakeSeams seams;
    CRecordingHost mails;
    CMessageBoxPopup popup;
    // The task ends while its boxes are still open.
    EXPECT_EQ(DeliverMessageTask(popup, mails, "Meeting at ten", nullptr, " . , . "), 1);
    std::vector<ShownBox> boxes = WaitForBoxes(2);
    ASSERT_EQ(boxes.size(), 2u);
    // Different threads show that neither box waits for the other to be closed.
    EXPECT_NE(GetWindowThreadProcessId(boxes[0].window, nullptr),
              GetWindowThreadProcessId(boxes[1].window, nullptr));
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(box.text, "Meeting at ten");
        EXPECT_NE(GetWindowThreadProcessId(box.window, nullptr), GetCurrentThreadId());
        PostMessageA(box.window, WM_COMMAND, IDOK, 0);
    }
    // A count of 0 is met at once, so WaitForBoxes(0) is a single look without waiting; this loop
    // supplies the delay, up to about five seconds.
    for (int i = 0; i < 50 && !WaitForBoxes(0).empty(); ++i)
        Sleep(100);
    EXPECT_TRUE(WaitForBoxes(0).empty());
}

}  // namespace
