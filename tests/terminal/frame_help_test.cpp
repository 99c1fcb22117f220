// The main frame's Help command in this process: the help viewer is replaced,
// so the test reads the command line the frame would start.
#include "CMainFrame.h"
#include "FrameIds.h"
#include "HelpTopic.h"
#include "RecordingHelpViewer.h"
#include "TerminalRes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MainFrameHelpTest, TheHelpCommandOpensTheGeneralTopicInHtmlHelp)
{
    RecordingHelpViewer viewer;
    IHelpViewer* previous = SetHelpViewer(&viewer);
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    ::SendMessageA(frame, WM_COMMAND, ID_HELP, 0);
    // F1 while the frame is active answers WM_HELP and opens nothing more.
    HELPINFO info = {};
    info.cbSize = sizeof(info);
    ::SendMessageA(frame, WM_HELP, 0, (LPARAM)&info);
    ::DestroyWindow(frame);
    SetHelpViewer(previous);
    ASSERT_EQ(viewer.commandLines.size(), 1u);
    EXPECT_NE(viewer.commandLines[0].find("hh.exe\" \""), std::string::npos);
    EXPECT_NE(viewer.commandLines[0].find("Zub.chm::/General.htm\""), std::string::npos);
}

}  // namespace
