// The task list's header in a real main frame: drawn flat by the frame's
// header control when the header class is not themed, left to the theme
// otherwise; hot tracking either way.
#include "CMainFrame.h"
#include "TerminalRes.h"
#include "XHeaderCtrl.h"

#include <gtest/gtest.h>

namespace {

TEST(MainFrameHeaderTest, TheTaskListHeaderIsDrawnFlatOnlyWhenNotThemed)
{
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    HWND header = frame.GetTaskList().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CWnd* object = CWnd::FromHandle(header);
    if (g_bHeaderThemed == 0)
        EXPECT_NE(dynamic_cast<XHeaderCtrl*>(object), nullptr);
    else
        EXPECT_EQ(object, nullptr);
    EXPECT_NE(::GetWindowLongPtrA(header, GWL_STYLE) & HDS_HOTTRACK, 0);
    ::DestroyWindow(frame);
    // The header outlives nothing: the frame's end detached it.
    EXPECT_FALSE(::IsWindow(header));
}

}  // namespace
