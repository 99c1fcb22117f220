/*
 * Runs dialogs with real windows, modal ones from a resource template and modeless ones from a
 * template built in memory. DoModal blocks until the dialog ends, so the modal tests prepare timed
 * steps beforehand that click, post keys or end the dialog from inside its loop. The modeless
 * tests send messages directly or run the application's loop for a short time. Keys are posted,
 * because a sent message would skip the loop whose handling is being tested.
 */
#include "CDialog.h"
#include "CWinApp.h"
#include "DialogDriving.h"
#include "KeyWatchingEdit.h"
#include "classlib_test_res.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name dialog: OnInitDialog fills the edit, OnOK refuses an empty name.
class NameDialog : public CDialog {
public:
    explicit NameDialog(HWND parent = nullptr) : CDialog(IDD_TEST_DIALOG, parent) {}
    std::string name = "initial";
    int refusals = 0;
    int initCalls = 0;

protected:
    // The controls already exist when this runs, so the edit can be filled before the base class
    // does its part.
    BOOL OnInitDialog() override
    {
        ++initCalls;
        ::SetDlgItemTextA(m_hWnd, IDC_NAME_EDIT, name.c_str());
        return CDialog::OnInitDialog();
    }
    // Only the base class's OnOK ends the dialog. Returning early on an empty text therefore keeps
    // it open, with name unchanged.
    void OnOK() override
    {
        std::string text = TextOf(GetDlgItem(IDC_NAME_EDIT));
        if (text.empty()) {
            ++refusals;
            return;
        }
        name = text;
        CDialog::OnOK();
    }
};

TEST(ModalDialogTest, RefusedOkKeepsTheDialogAndAcceptedOkReturnsIdok)
{
    NameDialog dlg;
    bool stayedOpen = false;
    // The steps must exist before DoModal is called. The first one reports whether the window is
    // there, so that the next ones have something to act on.
    TimedSteps steps({
        [&] { return dlg.IsWindow() == TRUE; },
        [&] {
            SaveWindowSnapshot(dlg, "open");
            ::SetDlgItemTextA(dlg, IDC_NAME_EDIT, "");
            Click(dlg, IDOK);
            return true;
        },
        [&] {
            // Recorded after the refused click and before the second one: this is the only moment
            // that shows the dialog survived the empty name.
            stayedOpen = dlg.IsWindow() && ::IsWindowVisible(dlg);
            ::SetDlgItemTextA(dlg, IDC_NAME_EDIT, "Task 4");
            Click(dlg, IDOK);
            return true;
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.initCalls, 1);
    EXPECT_EQ(dlg.refusals, 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dlg.name, "Task 4");
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "the window is gone after DoModal";
}

TEST(ModalDialogTest, EscapeInTheOwnLoopCancelsAndTheOwnerIsEnabledAgain)
{
    HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    NameDialog dlg(owner);
    bool ownerDisabled = false;
    TimedSteps steps({
        [&] { return dlg.IsWindow() == TRUE; },
        [&] {
            // Read while the modal loop runs, because the owner is enabled again by the time
            // DoModal returns.
            ownerDisabled = !::IsWindowEnabled(owner);
            // The key goes to the edit, not the dialog, as it would with the focus there. The loop
            // has to turn it into a cancel.
            HWND edit = dlg.GetDlgItem(IDC_NAME_EDIT);
            ::PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
            return true;
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_EQ(dlg.name, "initial");
    ::DestroyWindow(owner);
}

// An edit inside a modal dialog sees its keys in PreTranslateMessage: the
// dialog's loop is the library's.
class WatchedDialog : public NameDialog {
public:
    KeyWatchingEdit edit;

protected:
    BOOL OnInitDialog() override
    {
        // The edit must be attached before any key arrives. It is a control of the template, so
        // its window exists by now, and NameDialog then fills it as usual.
        edit.SubclassDlgItem(IDC_NAME_EDIT, m_hWnd);
        return NameDialog::OnInitDialog();
    }
};

TEST(ModalDialogTest, ControlsOfAModalDialogArePreTranslated)
{
    WatchedDialog dlg;
    TimedSteps steps({
        [&] { return dlg.IsWindow() == TRUE; },
        [&] {
            ::PostMessageA(dlg.edit, WM_KEYDOWN, VK_F2, 1);
            return true;
        },
        [&] {
            // IDABORT is what neither OK nor Escape would return, so getting it back shows that
            // this call ended the dialog.
            dlg.EndDialog(IDABORT);
            return true;
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDABORT);
    EXPECT_EQ(dlg.edit.f2, 1);
}

TEST(ModalDialogTest, MissingTemplateGivesMinusOne)
{
    // No dialog of the test resources has this number, so there is no template to load.
    CDialog dlg(4242, nullptr);
    EXPECT_EQ(dlg.DoModal(), -1);
}

// A dialog built in memory, modeless; answers reach the sender through
// DWLP_MSGRESULT.
class AnsweringDialog : public CDialog {
public:
    using CDialog::CDialog;
    int notifications = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Tests that any value can be returned to the sender: what a dialog procedure itself
        // returns normally says only whether the message was handled.
        if (msg == WM_APP + 1)
            return 42;
        return CDialog::WindowProc(msg, wp, lp);
    }
    // FALSE means not handled, and *result is then left alone. The code field is unsigned, hence
    // the cast of -900.
    BOOL OnNotify(WPARAM, LPARAM lp, LRESULT* result) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->code != (UINT)-900)
            return FALSE;
        ++notifications;
        *result = 77;
        return TRUE;
    }
};

TEST(ModelessDialogTest, MemoryTemplateAnswersThroughTheMessageResult)
{
    MemoryDialogTemplate tmpl(WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 60, "In memory");
    tmpl.AddItem(BS_PUSHBUTTON | WS_TABSTOP, 10, 30, 50, 14, IDOK, kButtonClass, "OK");
    tmpl.AddItem(ES_AUTOHSCROLL | WS_BORDER, 10, 10, 120, 12, 7, kEditClass, "typed");
    AnsweringDialog dlg(tmpl.Get(), nullptr);
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.IsModal());
    EXPECT_EQ(TextOf(dlg), "In memory");
    EXPECT_EQ(TextOf(dlg.GetDlgItem(7)), "typed");

    EXPECT_EQ(::SendMessageA(dlg, WM_APP + 1, 0, 0), 42);
    // The same notification is sent twice with different codes. -900 is answered with 77 and
    // counted; -901 is declined, gives 0 and leaves the count at 1.
    NMHDR hdr = {dlg.GetDlgItem(7), 7, (UINT)-900};
    EXPECT_EQ(::SendMessageA(dlg, WM_NOTIFY, 7, (LPARAM)&hdr), 77);
    NMHDR other = {dlg.GetDlgItem(7), 7, (UINT)-901};
    EXPECT_EQ(::SendMessageA(dlg, WM_NOTIFY, 7, (LPARAM)&other), 0) << "left to the dialog manager";
    EXPECT_EQ(dlg.notifications, 1);

    // OK of a modeless dialog destroys it.
    Click(dlg, IDOK);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

}  // namespace

namespace {

// A modeless dialog under the application's loop: its keyboard navigation
// comes from its pre-translation.
TEST(ModelessDialogTest, TabMovesTheFocusUnderTheApplicationLoop)
{
    // Both edits need WS_TABSTOP, since Tab moves only between controls that have it.
    MemoryDialogTemplate tmpl(WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 60, "Modeless");
    tmpl.AddItem(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 120, 12, 7, kEditClass, "");
    tmpl.AddItem(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 30, 120, 12, 8, kEditClass, "");
    CDialog dlg(tmpl.Get(), nullptr);
    ASSERT_TRUE(dlg.Create());
    CWinApp app;
    app.m_pMainWnd = &dlg;
    // The foreground is shared with the other display tests running beside
    // this one: when another program took it meanwhile, the dialog lost its
    // focus for that reason, and the round is tried again.
    for (int round = 0; round < 3; ++round) {
        ::SetForegroundWindow(dlg);
        ::SetFocus(dlg.GetDlgItem(7));
        ASSERT_EQ(::GetFocus(), dlg.GetDlgItem(7));
        ::PostMessageA(dlg.GetDlgItem(7), WM_KEYDOWN, VK_TAB, 1);
        // The timer ends Run by posting a quit message with exit code 0. The Tab key was posted
        // before the timer started and is handled first. The timer repeats until it is killed, so
        // leaving it running would cut the next round short.
        UINT_PTR timer =
            ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(0); });
        EXPECT_EQ(app.Run(), 0);
        ::KillTimer(nullptr, timer);
        // The dialog still being in front means the focus was not taken away during this round, so
        // its result counts.
        if (::GetForegroundWindow() == static_cast<HWND>(dlg))
            break;
    }
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(8));
    dlg.DestroyWindow();
}

}  // namespace
