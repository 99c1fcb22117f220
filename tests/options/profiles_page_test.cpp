// The Options page "Task Profiles" in the Options dialog: profiles made,
// changed and deleted through the real profile editor and question, read
// back from the profiles file; the file's failures shown to the user.
#include "OptionsPagesFixture.h"
#include "OptionsRes.h"
#include "TaskDialogsRes.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr char kPage[] = "Task Profiles";

struct Profile {
    std::string title, command, type, comment;
    bool operator==(const Profile& other) const
    {
        return title == other.title && command == other.command && type == other.type &&
               comment == other.comment;
    }
};

std::ostream& operator<<(std::ostream& out, const Profile& p)
{
    return out << "{" << p.title << ", " << p.command << ", " << p.type << ", " << p.comment
               << "}";
}

// The profiles file as the Terminal reads it.
std::vector<Profile> ReadProfiles()
{
    ProfilesList list;
    EXPECT_EQ(0, list.Load());
    std::vector<Profile> profiles;
    for (int i = 0; i < list.GetCount(); ++i) {
        char title[512] = "", command[512] = "", comment[512] = "";
        int type = 0;
        list.GetTitle(i, title);
        list.GetProfile(i, command, &type, comment);
        profiles.push_back({title, command, ProfilesList::TypeKeyword(type), comment});
    }
    return profiles;
}

std::string FileWith(const std::vector<Profile>& profiles)
{
    std::string text = "[INFO]\r\nPROFILES=" + std::to_string(profiles.size()) + "\r\n";
    for (size_t i = 0; i < profiles.size(); ++i) {
        const Profile& p = profiles[i];
        text += "[PROFILE" + std::to_string(i) + "]\r\nTITLE=" + p.title + "\r\nCMD=" +
                p.command + "\r\nTYPE=" + p.type + "\r\nCOMMENT=" + p.comment + "\r\n";
    }
    return text;
}

HWND ListOf(HWND page)
{
    return ::GetDlgItem(page, IDC_PROFILES_LIST);
}

std::string ErrorText(UINT formatId, DWORD code)
{
    char error[512] = "";
    FormatErrorText(error, sizeof(error), code);
    return FormatText(LoadResourceText(formatId).c_str(), error);
}

// The profile editor: waits for it, fills what is given and presses OK.
std::function<bool(HWND)> FillEditor(const char* caption, std::string* titleShown,
                                     const char* title, const char* command, int type,
                                     const char* comment)
{
    return [=](HWND) {
        HWND editor = FindShownDialog(caption);
        if (!editor)
            return false;
        if (titleShown)
            *titleShown = ItemText(editor, IDC_PROFILE_TITLE);
        if (title)
            SetItemText(editor, IDC_PROFILE_TITLE, title);
        if (command)
            SetItemText(editor, IDC_PROFILE_COMMAND, command);
        if (type >= 0)
            ::SendDlgItemMessageA(editor, IDC_PROFILE_TYPE, CB_SETCURSEL, type, 0);
        if (comment)
            SetItemText(editor, IDC_PROFILE_COMMENT, comment);
        PostClick(editor, IDOK);
        return true;
    };
}

class ProfilesPageTest : public OptionsPagesFixture {
protected:
    void WriteProfiles(const std::vector<Profile>& profiles)
    {
        ASSERT_TRUE(WriteWholeFile(m_folder + "zub.pro", FileWith(profiles)));
    }
    std::string File() const { return m_folder + "zub.pro"; }
};

// New profiles, from the strip's button and from F3, are appended with the
// editor's values and saved at once: the file holds them even though the
// Options are then cancelled. The list shows every column.
TEST_F(ProfilesPageTest, NewProfilesAreSavedAtOnceAndKeptOnCancel)
{
    std::string countBefore, countAfter, firstTitle, secondTitle, description;
    bool resetEnabled = true;
    std::vector<std::string> names, commands, types, comments;
    INT_PTR result = RunOptions({
        [&](HWND host) {
            HWND page = ShowPage(host, kPage);
            if (!page)
                return false;
            countBefore = ItemText(page, IDC_PROFILES_COUNT);
            description = ItemText(host, IDC_OPTIONS_DESCRIPTION);
            resetEnabled = IsEnabled(host, IDC_OPTIONS_RESET);
            return ClickStripButton(::GetDlgItem(page, IDC_PROFILES_STRIP), ID_PROFILE_NEW);
        },
        FillEditor("New profile", &firstTitle, nullptr, "  notepad.exe  ", 0, "Opens|the editor"),
        WaitClosed("New profile"),
        [](HWND host) {
            PostKey(ListOf(ShowPage(host, kPage)), VK_F3);
            return true;
        },
        FillEditor("New profile", &secondTitle, "Lunch", "Time for lunch", 2, ""),
        WaitClosed("New profile"),
        [&](HWND host) {
            HWND page = ShowPage(host, kPage);
            HWND list = ListOf(page);
            names = ListColumnTexts(list, 0);
            commands = ListColumnTexts(list, 1);
            types = ListColumnTexts(list, 2);
            comments = ListColumnTexts(list, 3);
            countAfter = ItemText(page, IDC_PROFILES_COUNT);
            SaveWindowSnapshot(host, "options-profiles");
            return PressCancel(host);
        },
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(LoadResourceText(IDS_PROFILES_PAGE_DESCRIPTION), description);
    EXPECT_FALSE(resetEnabled);
    EXPECT_EQ(" 0 profiles.", countBefore);
    EXPECT_EQ(" 2 profiles.", countAfter);
    EXPECT_EQ("Profile 1", firstTitle);
    EXPECT_EQ("Profile 2", secondTitle);
    EXPECT_EQ((std::vector<std::string>{"Profile 1", "Lunch"}), names);
    EXPECT_EQ((std::vector<std::string>{"notepad.exe", "Time for lunch"}), commands);
    EXPECT_EQ((std::vector<std::string>{"APP", "MSG"}), types);
    EXPECT_EQ((std::vector<std::string>{"Opens|the editor", ""}), comments);
    EXPECT_EQ((std::vector<Profile>{{"Profile 1", "notepad.exe", "APP", "Opens|the editor"},
                                    {"Lunch", "Time for lunch", "MSG", ""}}),
              ReadProfiles());
}

// Each way of editing opens the editor on the first chosen profile with its
// values trimmed; OK replaces that profile alone in the file.
TEST_F(ProfilesPageTest, EditChangesTheFirstChosenProfileOnly)
{
    // The quotes keep the blanks in the values read.
    const std::vector<Profile> before = {{"\"  Notepad  \"", "notepad.exe", "APP", "One"},
                                         {"\" Letter \"", "\"  letter.doc  \"", "doc", "Two"},
                                         {"Restart", "REBOOT", "SDN", "Three"}};
    using Trigger = std::function<void(HWND page)>;
    struct Case {
        const char* how;
        int oneTouch;
        std::vector<int> chosen;
        Trigger trigger;
    };
    const Case cases[] = {
        {"F4", 0, {1, 2}, [](HWND page) { PostKey(ListOf(page), VK_F4); }},
        {"strip", 0, {1, 2},
         [](HWND page) {
             ClickStripButton(::GetDlgItem(page, IDC_PROFILES_STRIP), ID_PROFILE_EDIT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        WriteProfiles(before);
        m_block.OneTouch = c.oneTouch;
        std::string title, command;
        INT_PTR result = RunOptions({
            [&](HWND host) {
                HWND page = ShowPage(host, kPage);
                if (!page)
                    return false;
                SelectRows(ListOf(page), c.chosen);
                c.trigger(page);
                return true;
            },
            [&](HWND) {
                HWND editor = FindShownDialog("Edit profile");
                if (!editor)
                    return false;
                title = ItemText(editor, IDC_PROFILE_TITLE);
                command = ItemText(editor, IDC_PROFILE_COMMAND);
                return FillEditor("Edit profile", nullptr, nullptr, "report.doc", -1,
                                  "Changed")(editor);
            },
            WaitClosed("Edit profile"),
            PressOk,
        });
        ASSERT_EQ(IDOK, result);
        EXPECT_EQ("Letter", title);
        EXPECT_EQ("letter.doc", command);
        const std::vector<Profile> after = {{"Notepad", "notepad.exe", "APP", "One"},
                                            {"Letter", "report.doc", "DOC", "Changed"},
                                            {"Restart", "REBOOT", "SDN", "Three"}};
        EXPECT_EQ(after, ReadProfiles());
    }
}

// Delete asks while the question is on: No keeps the profiles, Yes deletes
// every selected one; the check box switches the question off in the
// frame's byte. With the byte at 0 nothing is asked.
TEST_F(ProfilesPageTest, DeleteAsksWhileTheQuestionIsOn)
{
    const std::vector<Profile> three = {{"One", "1.exe", "APP", ""},
                                        {"Two", "2.exe", "APP", ""},
                                        {"Three", "3.exe", "APP", ""}};
    struct Case {
        const char* name;
        BYTE question;
        int answer;  // 0: no question expected
        bool dontDisplay;
        std::vector<std::string> left;
        BYTE questionAfter;
    };
    const Case cases[] = {
        {"No", 1, IDNO, false, {"One", "Two", "Three"}, 1},
        {"No, not again", 1, IDNO, true, {"One", "Two", "Three"}, 0},
        {"Yes", 1, IDYES, false, {"Two"}, 1},
        {"Yes, not again", 1, IDYES, true, {"Two"}, 0},
        {"not asked", 0, 0, false, {"Two"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfiles(three);
        m_confirm[6] = c.question;
        std::string question, countAfter;
        HostSteps steps = {
            [](HWND host) {
                HWND page = ShowPage(host, kPage);
                if (!page)
                    return false;
                SelectRows(ListOf(page), {0, 2});
                ClickStripButton(::GetDlgItem(page, IDC_PROFILES_STRIP), ID_PROFILE_DELETE);
                return true;
            },
        };
        if (c.answer != 0) {
            steps.push_back(AnswerQuestion(c.answer, c.dontDisplay, &question));
            steps.push_back(WaitClosed("Warning"));
        } else {
            // The command has run once the list shows what is left.
            steps.push_back([](HWND host) {
                return ::SendMessageA(ListOf(ShowPage(host, kPage)), LVM_GETITEMCOUNT, 0, 0) == 1;
            });
        }
        steps.push_back([&](HWND host) {
            countAfter = ItemText(ShowPage(host, kPage), IDC_PROFILES_COUNT);
            return PressCancel(host);
        });
        EXPECT_EQ(IDCANCEL, RunOptions(steps));
        if (c.answer != 0) {
            EXPECT_EQ(LoadResourceText(IDS_CONFIRM_DELETE_PROFILES), question);
        }
        EXPECT_FALSE(FindShownDialog("Warning"));
        std::vector<std::string> left;
        for (const Profile& p : ReadProfiles())
            left.push_back(p.title);
        EXPECT_EQ(c.left, left);
        EXPECT_EQ(" " + std::to_string(c.left.size()) + " profiles.", countAfter);
        EXPECT_EQ(c.questionAfter, m_confirm[6]);
    }
}

// No profiles file, an empty one or one that counts none: an empty list.
TEST_F(ProfilesPageTest, WithoutProfilesTheListIsEmpty)
{
    const char* const files[] = {nullptr, "", "[INFO]\r\nPROFILES=0\r\n[PROFILE0]\r\nTITLE=X\r\n"};
    for (const char* file : files) {
        SCOPED_TRACE(file ? file : "no file");
        ::DeleteFileA(File().c_str());
        if (file) {
            ASSERT_TRUE(WriteWholeFile(File(), file));
        }
        std::string count;
        int rows = -1;
        ASSERT_EQ(IDCANCEL, RunOptions({
            [&](HWND host) {
                HWND page = ShowPage(host, kPage);
                if (!page)
                    return false;
                count = ItemText(page, IDC_PROFILES_COUNT);
                rows = (int)::SendMessageA(ListOf(page), LVM_GETITEMCOUNT, 0, 0);
                // Edit and Delete find nothing to work on.
                PostKey(ListOf(page), VK_F4);
                PostKey(ListOf(page), VK_DELETE);
                return true;
            },
            [](HWND host) {
                PumpMessagesFor(100);
                EXPECT_FALSE(FindShownDialog("Edit profile"));
                EXPECT_FALSE(FindShownDialog("Warning"));
                return PressCancel(host);
            },
        }));
        EXPECT_EQ(" 0 profiles.", count);
        EXPECT_EQ(0, rows);
    }
}

// A profiles file that cannot be read or written is reported with the
// system's text; the Options go on.
TEST_F(ProfilesPageTest, LoadAndSaveFailuresAreReported)
{
    // A program folder so long that the file's path does not fit.
    ProfilesList::SetFolderForTests(("C:\\" + std::string(1292, 'x')).c_str());
    std::string loadError;
    EXPECT_EQ(IDOK, RunOptions({
        // The page loads the file as it is made: its box must not hold up
        // the steps.
        [](HWND host) { return PostShowPage(host, kPage); },
        [&](HWND) { return AnswerBox("Error", &loadError)(); },
        WaitClosed("Error"),
        PressOk,
    }));
    EXPECT_EQ(ErrorText(IDS_PROFILES_LOAD_ERROR, ERROR_FILENAME_EXCED_RANGE), loadError);

    ProfilesList::SetFolderForTests(m_folder.substr(0, m_folder.size() - 1).c_str());
    WriteProfiles({{"Kept", "kept.exe", "APP", ""}});
    std::string saveError;
    auto held = std::make_shared<UniqueFile>();
    EXPECT_EQ(IDOK, RunOptions({
        [](HWND host) {
            HWND page = ShowPage(host, kPage);
            return page &&
                   ClickStripButton(::GetDlgItem(page, IDC_PROFILES_STRIP), ID_PROFILE_NEW);
        },
        [&](HWND host) {
            if (!FindShownDialog("New profile"))
                return false;
            // Another program holds the file open without sharing it.
            held->Reset(::CreateFileA(File().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            EXPECT_TRUE(*held);
            return FillEditor("New profile", nullptr, "Lost", "lost.exe", 0, "")(host);
        },
        [&](HWND) { return AnswerBox("Error", &saveError)(); },
        WaitClosed("Error"),
        [&](HWND) {
            held->Reset();
            return true;
        },
        PressOk,
    }));
    const std::string prefix = LoadResourceText(IDS_PROFILES_SAVE_ERROR);
    EXPECT_EQ(prefix.substr(0, prefix.find('%')), saveError.substr(0, prefix.find('%')));
    EXPECT_GT(saveError.size(), prefix.find('%')) << "the system's text follows";
    // The file itself, not what the system may still keep of the refused
    // write.
    const std::string text = ReadWholeFile(File());
    EXPECT_NE(std::string::npos, text.find("Kept"));
    EXPECT_EQ(std::string::npos, text.find("Lost"));
}

// The file keeps a bounded number of profiles: a full list refuses a new
// one before the editor opens, and says why.
TEST_F(ProfilesPageTest, AFullListRefusesANewProfile)
{
    std::vector<Profile> full;
    for (int i = 0; i < ProfilesList::kMaxProfiles; ++i)
        full.push_back({"P" + std::to_string(i), "p.exe", "APP", ""});
    WriteProfiles(full);
    std::string refusal, count;
    EXPECT_EQ(IDCANCEL, RunOptions({
        [&](HWND host) {
            HWND page = ShowPage(host, kPage);
            if (!page)
                return false;
            count = ItemText(page, IDC_PROFILES_COUNT);
            PostKey(ListOf(page), VK_F3);
            return true;
        },
        [&](HWND) { return AnswerBox("Error", &refusal)(); },
        WaitClosed("Error"),
        [](HWND host) {
            EXPECT_FALSE(FindShownDialog("New profile"));
            return PressCancel(host);
        },
    }));
    EXPECT_EQ(" " + std::to_string(ProfilesList::kMaxProfiles) + " profiles.", count);
    EXPECT_EQ(FormatText(LoadResourceText(IDS_PROFILES_FULL).c_str(),
                         static_cast<unsigned>(ProfilesList::kMaxProfiles)),
              refusal);
    EXPECT_EQ(static_cast<size_t>(ProfilesList::kMaxProfiles), ReadProfiles().size());
}

}  // namespace
