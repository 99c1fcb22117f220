// The Options command run on scratch registry keys and a profiles file of the
// test's own, for the tests of the System settings and Task Profiles pages:
// the pages are found by their tab's text, their controls driven with
// messages as the mouse and keyboard send them.
#pragma once

#include "DialogDriving.h"
#include "GuiTestSupport.h"
#include "MessageDialog.h"
#include "OptionsCommand.h"
#include "OptionsTestSupport.h"
#include "ProfilesList.h"
#include "TestFiles.h"
#include "UniqueHandle.h"
#include "XDialogToolBar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../settingsstore/ScratchPlaces.h"

class OptionsPagesFixture : public ScratchPlaces {
protected:
    void SetUp() override
    {
        ScratchPlaces::SetUp();
        m_folder = TestScratchFolder("options-pages");
        ProfilesList::SetFolderForTests(m_folder.substr(0, m_folder.size() - 1).c_str());
        // The User Scheduler page, shown first, refuses OK without a
        // schedule file and a refresh time.
        SetText(HKEY_CURRENT_USER, m_places.schedulerKey, "DAT", m_folder + "user.zsf");
        SetDword(HKEY_CURRENT_USER, m_places.schedulerKey, "RefreshTime", 10);
        ReadAllSettings(m_block, m_places);
        m_block.ActiveSched = 0;
    }
    void TearDown() override
    {
        ProfilesList::SetFolderForTests(nullptr);
        ScratchPlaces::TearDown();
    }

    // Runs the command; each step gets the Options dialog and is tried again
    // at the next tick while it answers false.
    INT_PTR RunOptions(const HostSteps& steps)
    {
        OptionsTarget target;
        target.settings = &m_block;
        target.confirm = m_confirm;
        target.helpTopic = &m_helpTopic;
        return RunOptionsWithSteps(target, m_places, steps);
    }

    // The index of the page whose tab reads caption; -1 for none.
    static int PageIndex(HWND sheet, const char* caption)
    {
        HWND tabs = (HWND)::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0);
        const int count = (int)::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            if (TabText(tabs, i) == caption)
                return i;
        }
        return -1;
    }

    // Makes the page whose tab reads caption the active one; its window once
    // it is, else null.
    static HWND ShowPage(HWND host, const char* caption)
    {
        HWND sheet = HostedSheet(host);
        const int index = PageIndex(sheet, caption);
        if (index < 0)
            return nullptr;
        if (ActivePageIndex(sheet) != index)
            ::SendMessageA(sheet, PSM_SETCURSEL, (WPARAM)index, 0);
        return ActivePageIndex(sheet) == index ? ActivePage(sheet) : nullptr;
    }

    // The same without waiting, for a page that may show a box as it is made.
    static bool PostShowPage(HWND host, const char* caption)
    {
        HWND sheet = HostedSheet(host);
        const int index = PageIndex(sheet, caption);
        return index >= 0 && ::PostMessageA(sheet, PSM_SETCURSEL, (WPARAM)index, 0);
    }

    std::string m_folder;
    TerminalSettings m_block;
    BYTE m_confirm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int m_helpTopic = 0;
};

// A click on the strip's button that sends the command, posted, so that a
// dialog the command opens does not hold up the steps.
inline bool ClickStripButton(HWND strip, UINT command)
{
    auto* bar = dynamic_cast<XDialogToolBar*>(CWnd::FromHandle(strip));
    if (!bar)
        return false;
    for (int position = 0; position < bar->GetButtonCount(); ++position) {
        if (bar->GetButton(position).commandId != command)
            continue;
        const RECT rc = bar->GetButtonRect(position);
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        ::PostMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::PostMessageA(strip, WM_LBUTTONUP, 0, at);
        return true;
    }
    return false;
}

// A key as the message loop delivers it to the focused control, posted.
inline void PostKey(HWND hwnd, UINT key)
{
    const UINT scan = ::MapVirtualKeyA(key, 0);
    ::PostMessageA(hwnd, WM_KEYDOWN, key, MAKELPARAM(1, scan));
    ::PostMessageA(hwnd, WM_KEYUP, key, MAKELPARAM(1, scan | 0xC000));
}

// Sets exactly these rows selected; the focus goes to the last of them.
inline void SelectRows(HWND list, const std::vector<int>& rows)
{
    LVITEMA none = {};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&none);
    for (int row : rows) {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, row, (LPARAM)&state);
    }
}

// Waits for the "Warning" question, ticks "don't display" when asked and
// answers with the button.
inline std::function<bool(HWND)> AnswerQuestion(int button, bool dontDisplay,
                                                std::string* text = nullptr)
{
    return [button, dontDisplay, text](HWND) {
        HWND box = FindShownDialog("Warning");
        if (!box)
            return false;
        if (text)
            *text = ItemText(box, IDC_MBX_TEXT);
        if (dontDisplay)
            ClickBox(box, IDC_MBX_DONTDISPLAY);
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return true;
    };
}

// A step that holds until no window of this caption is shown.
inline std::function<bool(HWND)> WaitClosed(const char* caption)
{
    return [caption](HWND) { return FindShownDialog(caption) == nullptr; };
}
