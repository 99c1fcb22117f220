// The main frame in this test program, with the program's resources: opened
// on scratch schedules with the tips at start-up off, and the boxes it and
// its run threads show found and answered from their windows.
#pragma once

#include "CMainFrame.h"
#include "DialogDriving.h"
#include "TerminalRes.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

constexpr char kTerminalKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal";

// The system's text for an error code, as the frame's boxes quote it.
inline std::string ErrorText(DWORD code)
{
    char text[1024];
    FormatErrorText(text, sizeof(text), code);
    return text;
}

// A box the frame shows while a command runs: its text, read and answered
// from a step of the command's modal loop.
struct AnsweredBox {
    std::string text;
    bool seen = false;
};

// Answers the first dialog with the caption: reads its text, ticks the "don't
// display" check box when asked, saves its picture under the label, and
// presses the button.
inline std::function<bool()> AnswerDialog(const char* caption, int button, AnsweredBox& box,
                                          bool tick = false, const char* snapshot = nullptr)
{
    return [=, &box] {
        HWND dialog = FindShownDialog(caption);
        if (dialog == nullptr)
            return false;
        box.seen = true;
        box.text = BoxText(dialog);
        if (snapshot != nullptr)
            SaveWindowSnapshot(dialog, snapshot);
        if (tick)
            ::SendDlgItemMessageA(dialog, 5555, BM_SETCHECK, BST_CHECKED, 0);
        PostClick(dialog, button);
        return true;
    };
}

// Sends the command to the frame while the steps answer its boxes; fails the
// test when a step was left.
inline void RunCommand(HWND frame, UINT command, std::vector<std::function<bool()>> steps = {})
{
    TimedSteps timed(std::move(steps));
    ::SendMessageA(frame, WM_COMMAND, command, 0);
    PumpMessagesFor(100);
    EXPECT_TRUE(timed.Finished()) << "command " << command << " left a box unanswered";
}

// The frame over scratch schedules; the Terminal key is kept as it was, with
// the tips off at start-up and the given confirmation flags.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_terminalKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kTerminalKey);
        ASSERT_EQ(SetRawValue(HKEY_CURRENT_USER, kTerminalKey, "TipsAtStart", REG_BINARY,
                              {0, 0, 0, 0}),
                  ERROR_SUCCESS);
        SetConfirmFlags({1, 1, 1, 1, 1, 1, 1, 1});
        m_folder = std::make_unique<CTempFolder>("zub frame commands");
        m_settings.NoSchedule = 0;
        m_settings.AddFlag = 0;
        CopyText(m_settings.UserDAT, sizeof(m_settings.UserDAT), File("user.zsf").c_str());
        m_programPath = TestProgramFolder() + "zub.exe";
    }

    void TearDown() override
    {
        Close();
        m_folder.reset();
        m_terminalKey.reset();
    }

    void SetConfirmFlags(const std::vector<BYTE>& flags)
    {
        ASSERT_EQ(SetRawValue(HKEY_CURRENT_USER, kTerminalKey, "Confirm", REG_BINARY, flags),
                  ERROR_SUCCESS);
    }

    std::string File(const char* name) const { return m_folder->File(name); }

    // Creates the frame and lets its first-run step load the shown schedule.
    void Open()
    {
        m_frame = std::make_unique<CMainFrame>();
        m_frame->m_settings = m_settings;
        CopyText(m_frame->m_szProgramPath, sizeof(m_frame->m_szProgramPath),
                 m_programPath.c_str());
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        ::ShowWindow(*m_frame, SW_SHOW);
        ASSERT_TRUE(PumpMessagesUntil([&] { return m_frame->IsFirstRunDone() != FALSE; }, 15000));
    }

    void Close()
    {
        if (m_frame && m_frame->m_hWnd != nullptr)
            ::DestroyWindow(*m_frame);
        m_frame.reset();
    }

    HWND Frame() const { return *m_frame; }

    TerminalSettings m_settings;
    std::string m_programPath;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CKeyKeeper> m_terminalKey;
    std::unique_ptr<CTempFolder> m_folder;
};
