/*
 * Drives one set of command controls for two pages: the methods take the page window and reach its
 * controls through the identifier table in m_ids, so no entry is kept here. Prepare has to run
 * before Fill, because Fill selects a combo item that Prepare adds. Fill checks a type radio but
 * leaves labels and buttons alone; they follow only when OnTaskType runs. ReadEntry hands the raw
 * texts to the command rules, and PageCommandQuestions puts the questions of those rules to the
 * user.
 */
#include "CommandPageControls.h"

#include "CommandPageDialogs.h"
#include "CommandPageRes.h"
#include "FileChoosers.h"
#include "InsertTextAtCaret.h"
#include "MessageDialog.h"
#include "ModuleInstance.h"
#include "TerminalCaptions.h"
#include "TaskDialogsRes.h"
#include "TerminalDialogsRes.h"
#include "TextUtils.h"
#include "XAskQuoteDlg.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

// The values are matched to CommandControlIds by position, and all are int, so two swapped entries
// would still compile. Only the first type radio is listed; the other three need the next three
// identifiers.
const CommandControlIds kCommandPageIds = {
    IDC_CMD_NAME,           IDC_CMD_COMMAND,       IDC_CMD_FOLDER,   IDC_CMD_COMMAND_LABEL,
    IDC_CMD_FOLDER_LABEL,   IDC_CMD_BROWSE_COMMAND, IDC_CMD_BROWSE_FOLDER, IDC_CMD_ADVANCED,
    IDC_CMD_PROFILES,       IDC_CMD_ACTIVE,        IDC_CMD_TYPE_APPLICATION,
    IDC_CMD_TOTAL_LIMIT,    IDC_CMD_DAILY_LIMIT,   IDC_CMD_TOTAL_SPIN, IDC_CMD_DAILY_SPIN,
    IDC_TASK_WINDOW,
};

const CommandControlIds kWizardPageIds = {
    IDC_WIZ_NAME,           IDC_WIZ_COMMAND,       IDC_WIZ_FOLDER,   IDC_WIZ_COMMAND_LABEL,
    IDC_WIZ_FOLDER_LABEL,   IDC_WIZ_BROWSE_COMMAND, IDC_WIZ_BROWSE_FOLDER, IDC_WIZ_ADVANCED,
    IDC_WIZ_PROFILES,       IDC_WIZ_ACTIVE,        IDC_WIZ_TYPE_APPLICATION,
    IDC_WIZ_TOTAL_LIMIT,    IDC_WIZ_DAILY_LIMIT,   IDC_WIZ_TOTAL_SPIN, IDC_WIZ_DAILY_SPIN,
    IDC_TASK_WINDOW,
};

// The string-table entry is the format and text is only its argument, so a percent sign in text is
// not read as a format.
std::string FormatTaskText(UINT id, const std::string& text)
{
    return FormatText(LoadTaskText(id).c_str(), text.c_str());
}

namespace {

// The buffer has one byte more than maxLength for the terminator, and longer text is cut: with
// maxLength 4, "12345" gives "1234". A control that does not exist gives an empty string.
std::string ItemText(HWND page, int id, size_t maxLength)
{
    std::vector<char> text(maxLength + 1, '\0');
    ::GetDlgItemTextA(page, id, text.data(), (int)text.size());
    return text.data();
}

void SetItem(HWND page, int id, const std::string& text)
{
    ::SetDlgItemTextA(page, id, text.c_str());
}

// A chosen path replaces the edit's text, or goes in at the caret while
// Shift was held.
void PutPath(HWND edit, const std::string& path, bool atCaret)
{
    (void)PutPathIntoEdit(edit, path.c_str(), atCaret);
}

}  // namespace

// The type radios are matched as a range, firstType up to firstType + 3.
bool CommandPageControls::Handles(int id) const
{
    return id == m_ids.browseCommand || id == m_ids.browseFolder || id == m_ids.advanced ||
           id == m_ids.profiles || (id >= m_ids.firstType && id < m_ids.firstType + 4);
}

// The limits are the lengths ReadEntry reads with, so typed text is not cut there. EM_LIMITTEXT
// holds back typing only, not text set by code.
void CommandPageControls::Prepare(HWND page) const
{
    ::SendDlgItemMessageA(page, m_ids.name, EM_LIMITTEXT, kNameMax, 0);
    ::SendDlgItemMessageA(page, m_ids.command, EM_LIMITTEXT, kCommandMax, 0);
    ::SendDlgItemMessageA(page, m_ids.folder, EM_LIMITTEXT, kFolderMax, 0);
    ::SendDlgItemMessageA(page, m_ids.totalLimit, EM_LIMITTEXT, 4, 0);
    ::SendDlgItemMessageA(page, m_ids.dailyLimit, EM_LIMITTEXT, 4, 0);
    // Emptied first, so a second call does not list the items twice.
    HWND combo = ::GetDlgItem(page, m_ids.window);
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // An item's position is the value stored in the record's Window field, Normal being 0 and
    // Hidden 3. Reordering the items would change the meaning of stored tasks.
    for (const char* item : {"Normal", "Minimized", "Maximized", "Hidden"})
        ::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)item);
    // The range bounds the arrows only. A typed 250 stays in the edit and is accepted by the limit
    // rule.
    const int spins[2][2] = {{m_ids.totalSpin, m_ids.totalLimit}, {m_ids.dailySpin, m_ids.dailyLimit}};
    for (const auto& spin : spins) {
        HWND control = ::GetDlgItem(page, spin[0]);
        ::SendMessageA(control, UDM_SETBUDDY, (WPARAM)::GetDlgItem(page, spin[1]), 0);
        ::SendMessageA(control, UDM_SETRANGE32, 1, 100);
    }
}

void CommandPageControls::Fill(HWND page, const TaskRecord& task) const
{
    SetItem(page, m_ids.name, FieldText(task.Name));
    SetItem(page, m_ids.command, FieldText(task.Command));
    SetItem(page, m_ids.folder, FieldText(task.StartUp));
    // An out-of-range type leaves the radios clear, and CheckedType then reports -1 until the user
    // picks one.
    CheckType(page, task.Type);
    ::CheckDlgButton(page, m_ids.active, task.Active == 1 ? BST_CHECKED : BST_UNCHECKED);
    ::SendDlgItemMessageA(page, m_ids.window, CB_SETCURSEL, (WPARAM)task.Window, 0);
    // A limit of 0 or below is shown as an empty field, which the rules read back as -1, so an
    // unlimited task stays unlimited.
    SetItem(page, m_ids.totalLimit, task.ExecLimit > 0 ? std::to_string(task.ExecLimit) : "");
    SetItem(page, m_ids.dailyLimit,
            task.ExecDayLimit > 0 ? std::to_string(task.ExecDayLimit) : "");
}

int CommandPageControls::CheckedType(HWND page) const
{
    for (int type = 0; type < 4; ++type)
        if (::IsDlgButtonChecked(page, m_ids.firstType + type) == BST_CHECKED)
            return type;
    return -1;
}

// A type outside 0-3 checks no radio.
void CommandPageControls::CheckType(HWND page, int type) const
{
    // Each radio is set or cleared explicitly, because CheckDlgButton does not clear the rest of
    // the group.
    for (int i = 0; i < 4; ++i)
        ::CheckDlgButton(page, m_ids.firstType + i, i == type ? BST_CHECKED : BST_UNCHECKED);
}

void CommandPageControls::OnTaskType(HWND page) const
{
    const int type = CheckedType(page);
    // True for Application and Document, and also for -1, so a page with no radio checked looks
    // like a program's.
    const bool program = type != TaskMessage && type != TaskShutDown;
    for (int id : {m_ids.browseCommand, m_ids.advanced, m_ids.window})
        ::EnableWindow(::GetDlgItem(page, id), program);
    // One edit serves three purposes, so its label has to tell the user whether it holds
    // recipients, computers or a folder.
    UINT folderLabel = type == TaskMessage    ? IDS_RECIPIENTS_LABEL
                       : type == TaskShutDown ? IDS_COMPUTERS_LABEL
                                              : IDS_FOLDER_LABEL;
    SetItem(page, m_ids.folderLabel, LoadTaskText(folderLabel));
    if (type == TaskShutDown) {
        // The loop above has just disabled this button. For a shut-down task it opens the keyword
        // picker, so it is enabled again; for a message it stays disabled.
        SetItem(page, m_ids.browseCommand, LoadTaskText(IDS_SELECT_BUTTON));
        ::EnableWindow(::GetDlgItem(page, m_ids.browseCommand), TRUE);
    } else {
        SetItem(page, m_ids.browseCommand, LoadTaskText(IDS_BROWSE_BUTTON));
    }
    SetItem(page, m_ids.commandLabel,
            LoadTaskText(type == TaskMessage ? IDS_MESSAGE_LABEL : IDS_COMMAND_LABEL));
}

void CommandPageControls::OnBrowseCommand(HWND page) const
{
    // Read before the dialog opens, since the user may have let go of Shift by the time it closes.
    const bool atCaret = IsShiftHeld();
    HWND edit = ::GetDlgItem(page, m_ids.command);
    // The keyword has to be the whole command, so it replaces the text even with Shift held.
    if (CheckedType(page) == TaskShutDown) {
        std::string keyword;
        if (ChooseShutDownKeyword(page, ItemText(page, m_ids.command, kCommandMax), keyword))
            ::SetWindowTextA(edit, keyword.c_str());
        return;
    }
    std::string filter = LoadTaskText(CheckedType(page) == TaskApplication ? IDS_PROGRAMS_FILTER
                                                                           : IDS_ALL_FILES_FILTER);
    std::string title = LoadTaskText(IDS_OPEN_TITLE);
    char path[1300] = "";
    // Only a result of 0 counts as a choice; after any other the edit keeps its text.
    if (ChooseFile(title.c_str(), path, page, filter.data(), nullptr, FALSE) == 0)
        PutPath(edit, path, atCaret);
}

void CommandPageControls::OnBrowseFolder(HWND page) const
{
    const bool atCaret = IsShiftHeld();
    HWND edit = ::GetDlgItem(page, m_ids.folder);
    const int type = CheckedType(page);
    // Both types keep computer names in this edit. With "PC1," in it, the caret at the end and
    // Shift held, choosing PC2 gives "PC1,PC2".
    if (type == TaskMessage || type == TaskShutDown) {
        std::string name;
        if (BrowseComputer(page, name))
            PutPath(edit, name, atCaret);
        return;
    }
    std::string title = LoadTaskText(IDS_SELECT_FOLDER_TITLE);
    char path[MAX_PATH + 1] = "";
    if (ChooseFolder(title.c_str(), path, page) == 0)
        PutPath(edit, path, atCaret);
}

void CommandPageControls::OnAdvanced(HWND page, TaskRecord* task, int autoQuote, int oneTouch,
                                     int htmlHelp) const
{
    if (task == nullptr)
        return;
    // The type comes from the radio, not from the record, which may still hold the type from
    // before the user's change. The settings go into the record on OK, without waiting for the
    // command rules.
    EditAdvancedSettings(page, *task, CheckedType(page) == TaskApplication, autoQuote, oneTouch,
                         htmlHelp);
}

void CommandPageControls::OnProfiles(HWND page, int oneTouch) const
{
    ChosenProfile profile;
    if (!PickCommandProfile(page, oneTouch, profile))
        return;
    // The command goes in first: when it is too long for the edit, the type must stay as it was,
    // or the old command would be left under the profile's type.
    if (!PutPathIntoEdit(::GetDlgItem(page, m_ids.command), profile.command.c_str(), false))
        return;
    CheckType(page, profile.type);
    // Checking a radio from code sends no click notification, so the labels and buttons are
    // updated by hand.
    OnTaskType(page);
    if (!profile.comment.empty())
        ::MessageBoxA(page, profile.comment.c_str(), LoadTaskText(IDS_CAPTION_INFORMATION).c_str(),
                      MB_OK | MB_ICONINFORMATION);
}

// The first dropped file becomes the command; Shift is read once the name
// was taken. A path longer than the command field is refused, not cut.
void CommandPageControls::OnDropFiles(HWND page, HDROP drop) const
{
    (void)PutDroppedFileIntoEdit(page, ::GetDlgItem(page, m_ids.command), drop);
}

// Collects the entries as they stand; trimming and checking are left to ApplyCommandRules.
CommandEntry CommandPageControls::ReadEntry(HWND page) const
{
    CommandEntry entry;
    entry.name = ItemText(page, m_ids.name, kNameMax);
    entry.command = ItemText(page, m_ids.command, kCommandMax);
    entry.folder = ItemText(page, m_ids.folder, kFolderMax);
    entry.type = CheckedType(page);
    entry.active = ::IsDlgButtonChecked(page, m_ids.active) == BST_CHECKED;
    // With nothing selected this is CB_ERR (-1), which the rules store unchanged.
    entry.window = (int)::SendDlgItemMessageA(page, m_ids.window, CB_GETCURSEL, 0, 0);
    entry.totalLimit = ItemText(page, m_ids.totalLimit, 4);
    entry.dailyLimit = ItemText(page, m_ids.dailyLimit, 4);
    return entry;
}

std::string CommandPageControls::NameText(HWND page) const
{
    return ItemText(page, m_ids.name, 254);
}

bool PageCommandQuestions::NameTaken(const char* name)
{
    // Without a schedule no name counts as taken.
    return m_schedule != nullptr && m_schedule->FindTask(name) != nullptr;
}

void PageCommandQuestions::ShowPage()
{
    if (m_showPage)
        m_showPage(m_showArgument);
}

void PageCommandQuestions::Refuse(UINT messageId)
{
    ::MessageBeep(0xFFFFFFFF);
    // The page comes to the front before the box opens, so the user sees the entry the message is
    // about. The beep has already sounded, hence MBX_NOSOUND.
    ShowPage();
    ShowMessageDialog(m_page, LoadTaskText(messageId).c_str(), GetTerminalCaptions().error,
                      MB_OK | MB_ICONERROR | MBX_NOSOUND);
}

INT_PTR PageCommandQuestions::AskQuote(bool autoQuoteOff, bool& dontDisplay)
{
    XAskQuoteDlg warning(m_page);
    warning.m_bAutoQuoteOff = autoQuoteOff ? 1 : 0;
    INT_PTR answer = warning.DoModal();
    // Set whatever the answer was, so a ticked box counts after a No too.
    dontDisplay = warning.m_bDontDisplay == 1;
    return answer;
}

// Only Yes lets the entries pass; an error result of the box is no consent.
bool PageCommandQuestions::AskRemoteTargets()
{
    ::MessageBeep(0xFFFFFFFF);
    ShowPage();
    int answer = ShowMessageDialog(m_page, LoadTaskText(IDS_REMOTE_TARGETS).c_str(),
                                   GetTerminalCaptions().warning,
                                   MB_YESNO | MB_ICONEXCLAMATION | MBX_NOSOUND);
    // The result can carry more than the button, so it is masked before the comparison. The error
    // value -1 has every bit set and must be ruled out first.
    return answer != -1 && (answer & MBX_BUTTON_MASK) == IDYES;
}
