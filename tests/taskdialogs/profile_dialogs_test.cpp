// The profile picker and the profile editor as a person meets them: real
// dialogs on the display over a profiles file of the test's own.
#include "DialogDriving.h"
#include "ProfilesList.h"
#include "TaskDialogsRes.h"
#include "TestFiles.h"
#include "XProfEdit.h"
#include "XProfilesDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const char kPicker[] = "Task command profiles";

class ProfilePickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = TestScratchFolder("picker");
        // The scratch folder's name ends in a separator, as the file names built from it show.
        // ProfilesList is given the folder without it, so the last character is cut off.
        std::string folder = m_folder.substr(0, m_folder.size() - 1);
        ProfilesList::SetFolderForTests(folder.c_str());
    }
    void TearDown() override { ProfilesList::SetFolderForTests(nullptr); }

    void WriteProfiles()
    {
        // The three profiles carry the awkward values that the tests look for: blanks around the
        // title and the command, a type in lower case, a type with a trailing blank, and a quoted
        // comment with "|" between its lines. A failed assertion leaves only this function, and
        // the test itself goes on.
        ASSERT_TRUE(WriteWholeFile(
            m_folder + "zub.pro",
            "[INFO]\r\nPROFILES=3\r\n"
            "[PROFILE0]\r\nTITLE=  Notepad  \r\nCMD=notepad.exe\r\nTYPE=APP\r\nCOMMENT=\r\n"
            "[PROFILE1]\r\nTITLE=Lunch reminder\r\nCMD=  Time for lunch  \r\nTYPE=msg\r\n"
            "COMMENT=\"  Sent to everyone|Twice a week  \"\r\n"
            "[PROFILE2]\r\nTITLE=Restart\r\nCMD=REBOOT\r\nTYPE=SDN \r\nCOMMENT=\r\n"));
    }

    std::string m_folder;
};

// A click with the mouse on the middle of a row's label.
void ClickRow(HWND list, int row)
{
    RECT rc = {};
    // LVM_GETITEMRECT reads the wanted part of the row from the left member, so it has to be
    // filled in before the message is sent. The same member then comes back as a coordinate.
    rc.left = LVIR_LABEL;
    ::SendMessageA(list, LVM_GETITEMRECT, row, (LPARAM)&rc);
    LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(list, WM_LBUTTONUP, 0, at);
}

TEST_F(ProfilePickerTest, ListsTheProfilesAndHandsBackTheChosenOne)
{
    WriteProfiles();
    XProfilesDlg dialog;
    HWND box = nullptr;
    std::vector<std::string> titles;
    bool okEnabled = false;
    // The steps are set up before DoModal because that call returns only when the dialog has
    // closed. Everything read from the windows has to be copied out within a step.
    TimedSteps timed({
        WaitForDialog(kPicker, &box),
        [&] {
            HWND list = ::GetDlgItem(box, IDC_PROFILE_LIST);
            titles = ListColumnTexts(list);
            okEnabled = IsEnabled(box, IDOK);
            SelectListRow(list, 1);
            SaveWindowSnapshot(box, "profiles");
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(titles, (std::vector<std::string>{"Notepad", "Lunch reminder", "Restart"}));
    EXPECT_TRUE(okEnabled);
    // The second profile comes back cleaned: the blanks around the command are gone, "msg" has
    // become type 2, and the comment has lost its quotes and outer blanks while its "|" has become
    // a carriage return.
    EXPECT_STREQ(dialog.m_szCommand, "Time for lunch");
    EXPECT_EQ(dialog.m_nType, 2);
    EXPECT_STREQ(dialog.m_szComment, "Sent to everyone\rTwice a week");
}

TEST_F(ProfilePickerTest, ASingleClickChoosesOnlyWithOneTouch)
{
    WriteProfiles();
    for (int oneTouch : {1, 0}) {
        SCOPED_TRACE(oneTouch);
        XProfilesDlg dialog;
        dialog.m_bOneTouch = oneTouch;
        HWND box = nullptr;
        bool openAfterClick = false;
        TimedSteps timed({
            WaitForDialog(kPicker, &box),
            [&] {
                ClickRow(::GetDlgItem(box, IDC_PROFILE_LIST), 2);
                return true;
            },
            [&] {
                // Looked at one step after the click. With one touch the picker has already closed
                // with the row chosen; without it the click has only selected the row.
                openAfterClick = ::IsWindow(box) && ::IsWindowVisible(box);
                // Enter is sent only when the picker is still open. Both rounds thus end in IDOK
                // with the same row, and openAfterClick is what tells them apart.
                if (openAfterClick)
                    ::SendMessageA(::GetDlgItem(box, IDC_PROFILE_LIST), WM_KEYDOWN, VK_RETURN, 0);
                return true;
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(openAfterClick, oneTouch == 0);
        EXPECT_STREQ(dialog.m_szCommand, "REBOOT");
        EXPECT_EQ(dialog.m_nType, 3) << "a type with a trailing blank";
    }
}

TEST_F(ProfilePickerTest, WithoutProfilesOnlyCancelIsLeft)
{
    XProfilesDlg dialog;
    HWND box = nullptr;
    // Starts at the opposite of the expected value, as rows does with 99, so the test fails if the
    // step that reads them does not run.
    bool okEnabled = true;
    size_t rows = 99;
    TimedSteps timed({
        WaitForDialog(kPicker, &box),
        [&] {
            // The IDOK command is posted further down although the button is disabled, because a
            // command can reach the dialog without a click on the button. The picker has to ignore
            // it, otherwise DoModal would return IDOK instead of the IDCANCEL of the next step.
            okEnabled = IsEnabled(box, IDOK);
            rows = ListColumnTexts(::GetDlgItem(box, IDC_PROFILE_LIST)).size();
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            return true;
        },
        [&] {
            Click(box, IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(rows, 0u);
    EXPECT_STREQ(dialog.m_szCommand, "");
}

TEST_F(ProfilePickerTest, OkWithoutAChoiceKeepsThePickerOpen)
{
    WriteProfiles();
    XProfilesDlg dialog;
    HWND box = nullptr;
    bool stayed = false;
    TimedSteps timed({
        WaitForDialog(kPicker, &box),
        [&] {
            // Row -1 takes the selection away, so OK is clicked with profiles in the list but none
            // chosen.
            SelectListRow(::GetDlgItem(box, IDC_PROFILE_LIST), -1);
            Click(box, IDOK);
            return true;
        },
        [&] {
            stayed = ::IsWindow(box) != FALSE;
            Click(box, IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
}

// Indexed by m_bEditMode, 0 for a new profile and 1 for an existing one. The caption is also how
// the steps find the dialog.
const char* const kEditCaptions[] = {"New profile", "Edit profile"};

TEST(ProfileEditTest, ShowsTheProfileAndHandsBackTrimmedValues)
{
    for (int editMode : {0, 1}) {
        SCOPED_TRACE(editMode);
        XProfEdit dialog;
        dialog.m_bEditMode = editMode;
        std::strcpy(dialog.m_szTitle, "Backup");
        std::strcpy(dialog.m_szCommand, "backup.exe");
        // The editor shows the "|" as it is stored, unlike the picker, which hands it back as a
        // line break.
        std::strcpy(dialog.m_szComment, "Nightly|copy");
        dialog.m_nType = 1;
        HWND box = nullptr;
        std::string title, command, comment, type;
        TimedSteps timed({
            WaitForDialog(kEditCaptions[editMode], &box),
            [&] {
                title = ItemText(box, IDC_PROFILE_TITLE);
                command = ItemText(box, IDC_PROFILE_COMMAND);
                comment = ItemText(box, IDC_PROFILE_COMMENT);
                type = ComboText(box, IDC_PROFILE_TYPE);
                SaveWindowSnapshot(box, editMode ? "profile-edit" : "profile-new");
                // Blanks around the title, the command and the comment are typed on purpose and
                // must be gone from the members after OK. The item chosen in the type box, 3,
                // comes back as the type code.
                SetItemText(box, IDC_PROFILE_TITLE, "  Shut all  ");
                SetItemText(box, IDC_PROFILE_COMMAND, " SHUTDOWN ");
                SetItemText(box, IDC_PROFILE_COMMENT, "  ask first  ");
                ChooseComboItem(box, IDC_PROFILE_TYPE, 3);
                Click(box, IDOK);
                return true;
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(title, "Backup");
        EXPECT_EQ(command, "backup.exe");
        EXPECT_EQ(comment, "Nightly|copy");
        EXPECT_EQ(type, "Document");
        EXPECT_STREQ(dialog.m_szTitle, "Shut all");
        EXPECT_STREQ(dialog.m_szCommand, "SHUTDOWN");
        EXPECT_STREQ(dialog.m_szComment, "ask first");
        EXPECT_EQ(dialog.m_nType, 3);
    }
}

TEST(ProfileEditTest, ATitleOrCommandOfBlanksIsRefused)
{
    const std::pair<const char*, const char*> cases[] = {{"   ", "tool.exe"}, {"Tool", "  "}};
    for (auto [title, command] : cases) {
        SCOPED_TRACE(std::string(title) + "|" + command);
        XProfEdit dialog;
        std::strcpy(dialog.m_szTitle, "Old");
        std::strcpy(dialog.m_szCommand, "old.exe");
        HWND box = nullptr;
        std::string error;
        // Three groups run in turn: fill in and confirm, read and close the error box, cancel the
        // editor. IDOK is posted and not sent, since a sent message would return only after the
        // modal error box had closed, and the step that closes it could not run.
        TimedSteps timed(Then(Then({WaitForDialog("New profile", &box),
                                    [&] {
                                        SetItemText(box, IDC_PROFILE_TITLE, title);
                                        SetItemText(box, IDC_PROFILE_COMMAND, command);
                                        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                                        return true;
                                    }},
                                   ReadAndCloseBox("Error", &error)),
                              {[&] {
                                  Click(box, IDCANCEL);
                                  return true;
                              }}));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(error, "Profile name or Command was not specified.\t\t");
        // The refused values must not reach the members, so the editor still holds what it was
        // opened with.
        EXPECT_STREQ(dialog.m_szTitle, "Old");
        EXPECT_STREQ(dialog.m_szCommand, "old.exe");
    }
}

TEST(ProfileEditTest, ADroppedFileBecomesTheCommand)
{
    XProfEdit dialog;
    HWND box = nullptr;
    std::string command;
    TimedSteps timed({
        WaitForDialog("New profile", &box),
        [&] {
            DropFile(box, "C:\\Tools\\sync.exe");
            return true;
        },
        [&] {
            command = ItemText(box, IDC_PROFILE_COMMAND);
            // Returning false has the step tried again, so the test waits until the drop has been
            // handled instead of relying on a fixed delay.
            if (command.empty())
                return false;
            Click(box, IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(command, "C:\\Tools\\sync.exe");
}

}  // namespace

namespace {

// Holds Shift down in this thread's key state while it lives.
class ShiftHeld {
public:
    ShiftHeld()
    {
        ::GetKeyboardState(m_saved);
        // The change is made in a copy, because the destructor needs the table exactly as it was
        // found.
        BYTE keys[256];
        std::memcpy(keys, m_saved, sizeof(keys));
        // The high bit of an entry means that the key is down.
        keys[VK_SHIFT] = 0x80;
        ::SetKeyboardState(keys);
    }
    // Puts the whole table back. The key state belongs to the calling thread, so the object has to
    // be destroyed on the thread that created it, or Shift would stay down for later tests.
    ~ShiftHeld() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256] = {};
};

TEST(ProfileEditTest, WithShiftHeldADroppedFileGoesInAtTheCaret)
{
    XProfEdit dialog;
    // The command has two blanks after "run.exe". The caret is set to position 8, between them, so
    // the dropped name gets a blank on either side: "run.exe " + "C:\in.txt" + " /log".
    std::strcpy(dialog.m_szCommand, "run.exe  /log");
    HWND box = nullptr;
    std::string command;
    // Shift has to stay down from the step that drops the file until a later one sees the result,
    // so the object cannot be a local of one step. The pointer also releases the key when the test
    // ends before the reset.
    std::unique_ptr<ShiftHeld> shift;
    TimedSteps timed({
        WaitForDialog("New profile", &box),
        [&] {
            ::SendDlgItemMessageA(box, IDC_PROFILE_COMMAND, EM_SETSEL, 8, 8);
            shift = std::make_unique<ShiftHeld>();
            DropFile(box, "C:\\in.txt");
            return true;
        },
        [&] {
            command = ItemText(box, IDC_PROFILE_COMMAND);
            // As long as the text is unchanged the drop has not been handled, and Shift must stay
            // down because the dialog decides by it whether to insert or replace.
            if (command == "run.exe  /log")
                return false;
            shift.reset();
            Click(box, IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(command, "run.exe C:\\in.txt /log");
}

}  // namespace
