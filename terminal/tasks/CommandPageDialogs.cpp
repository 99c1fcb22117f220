/*
 * Runs each dialog modally in the same way: its public fields are loaded, DoModal is called, and
 * the results are copied out only on IDOK. After any other result the caller's record or output is
 * unchanged. The dialogs are local objects, so nothing carries over from one call to the next.
 */
#include "CommandPageDialogs.h"

#include "CASetDlg.h"
#include "CSDNDlg.h"
#include "TaskDialogsRes.h"
#include "TextUtils.h"
#include "XNtwkBrowser.h"
#include "XProfilesDlg.h"

#include <cstring>

bool EditAdvancedSettings(HWND owner, TaskRecord& task, bool application, int autoQuote,
                          int oneTouch, int htmlHelp)
{
    CASetDlg dialog(owner);
    dialog.m_AutoQuote = autoQuote;
    dialog.m_bHtmlHelp = htmlHelp;
    dialog.m_bOneTouch = oneTouch;
    dialog.m_nKill = task.Kill;
    dialog.m_nShutDown = task.ShutDown;
    CopyText(dialog.m_szOnFail, sizeof(dialog.m_szOnFail), FieldText(task.OnFail).c_str());
    dialog.m_nPriority = task.ProcPriority;
    // The account is copied as stored (scrambled), and only for a program.
    dialog.m_bAccountDisabled = application ? 0 : 1;
    if (application) {
        // Copied at full field size because scrambled bytes need not end at a zero as text does.
        // The dialog's arrays must be at least as large as the record's.
        std::memcpy(dialog.m_szUser, task.User, sizeof(task.User));
        std::memcpy(dialog.m_szDomain, task.Domain, sizeof(task.Domain));
        std::memcpy(dialog.m_szPassword, task.Password, sizeof(task.Password));
    }
    if (dialog.DoModal() != IDOK)
        return false;
    task.Kill = dialog.m_nKill;
    task.ShutDown = dialog.m_nShutDown;
    CopyText(task.OnFail, sizeof(task.OnFail), dialog.m_szOnFail);
    task.ProcPriority = dialog.m_nPriority;
    // The same test as before the dialog: for other types the account fields were never loaded,
    // and writing them back would overwrite the stored account.
    if (application) {
        std::memcpy(task.User, dialog.m_szUser, sizeof(task.User));
        std::memcpy(task.Domain, dialog.m_szDomain, sizeof(task.Domain));
        std::memcpy(task.Password, dialog.m_szPassword, sizeof(task.Password));
    }
    return true;
}

bool ChooseShutDownKeyword(HWND owner, const std::string& command, std::string& keyword)
{
    CSDNDlg dialog(owner);
    // The current command is handed over as the dialog's starting text; the same buffer returns
    // the keyword.
    CopyText(dialog.m_szCommand, sizeof(dialog.m_szCommand), command.c_str());
    if (dialog.DoModal() != IDOK)
        return false;
    keyword = dialog.m_szCommand;
    return true;
}

bool BrowseComputer(HWND owner, std::string& name)
{
    XNtwkBrowser dialog(owner, IDB_NETWORK, IDS_BROWSE_COMPUTER_PROMPT, IDS_BROWSE_NETWORK_ROOT,
                        IDS_BROWSE_COMPUTERS, IDS_BROWSE_DOMAINS, IDS_BROWSE_WAIT,
                        XNtwkBrowser::kComputersOnly);
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.m_szResult;
    return true;
}

bool PickCommandProfile(HWND owner, int oneTouch, ChosenProfile& profile)
{
    XProfilesDlg dialog(owner);
    dialog.m_bOneTouch = oneTouch;
    if (dialog.DoModal() != IDOK)
        return false;
    profile.command = dialog.m_szCommand;
    // Passed on without a range check; CheckType copes with a value outside 0 to 3 by checking no
    // radio.
    profile.type = dialog.m_nType;
    profile.comment = dialog.m_szComment;
    return true;
}
