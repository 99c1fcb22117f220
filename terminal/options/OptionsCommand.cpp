#include "OptionsCommand.h"

#include "AppearancePage.h"
#include "COps.h"
#include "COps2d.h"
#include "ModuleInstance.h"
#include "Notify.h"
#include "OptionsRes.h"
#include "ProfilesPage.h"
#include "SchedulerPage.h"
#include "SystemSettingsPage.h"
#include "TerminalCaptions.h"
#include "TextUtils.h"
#include "UniqueHandle.h"
#include "XOps.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::string LoadText(UINT id)
{
    char text[512] = "";
    ::LoadStringA(GetModuleInstance(), id, text, sizeof(text));
    return text;
}

void CopyPath(char (&to)[kTerminalPathSize], const char (&from)[kTerminalPathSize])
{
    std::memcpy(to, from, kTerminalPathSize);
}

// The writes of an accepted dialog, in the order the executives expect them;
// the failures are collected for one report.
std::vector<std::pair<UINT, DWORD>> WriteCopies(const TerminalSettings& terminal,
                                                const TerminalSettings& user,
                                                const TerminalSettings& system,
                                                const BYTE* confirm, bool systemAccessible,
                                                const SettingsPlaces& places,
                                                const OptionsWriters& writers)
{
    std::vector<std::pair<UINT, DWORD>> failures;
    if (LONG rc = writers.terminal(terminal, places))
        failures.emplace_back(IDS_STORE_TERMINAL, (DWORD)rc);
    if (LONG rc = writers.user(user, places))
        failures.emplace_back(IDS_STORE_USER_SCHEDULER, (DWORD)rc);
    // The frame's bytes as the pages left them: the system settings page
    // changed only the questions the user switched there, so one switched
    // off meanwhile by its own question's check box is written as off.
    if (confirm) {
        ConfirmFlags flags;
        std::memcpy(flags, confirm, sizeof(flags));
        if (LONG rc = writers.confirm(flags, places))
            failures.emplace_back(IDS_STORE_CONFIRMATIONS, (DWORD)rc);
    }
    if (systemAccessible) {
        if (DWORD rc = writers.system(system, places))
            failures.emplace_back(IDS_STORE_SYSTEM_SCHEDULER, rc);
    }
    return failures;
}

// The accepted copies into the frame's block: the Terminal copy whole, then
// what the scheduler pages own.
void TakeBack(TerminalSettings& block, const TerminalSettings& terminal,
              const TerminalSettings& user, const TerminalSettings& system,
              bool systemAccessible, int view, int activeSched)
{
    block = terminal;
    block.AMPM = user.AMPM;
    block.View = view;
    CopyPath(block.UserDAT, user.UserDAT);
    CopyPath(block.UserWAV, user.UserWAV);
    if (systemAccessible) {
        CopyPath(block.SystemDAT, system.SystemDAT);
        CopyPath(block.SystemWAV, system.SystemWAV);
        CopyPath(block.SystemLOG, system.SystemLOG);
        block.SystemLogF = system.SystemLogF;
    }
    CopyPath(block.UserLOG, user.UserLOG);
    block.UserLogF = user.UserLogF;
    block.ActiveSched = activeSched;
}

}  // namespace

OptionsWriters OptionsWriters::Store()
{
    OptionsWriters writers;
    writers.terminal = [](const TerminalSettings& s, const SettingsPlaces& p) {
        return WriteTerminalSettings(s, p);
    };
    writers.user = [](const TerminalSettings& s, const SettingsPlaces& p) {
        return WriteUserSchedulerSettings(s, p);
    };
    writers.confirm = [](const ConfirmFlags& f, const SettingsPlaces& p) {
        return WriteConfirmFlags(f, p);
    };
    writers.system = [](const TerminalSettings& s, const SettingsPlaces& p) {
        return WriteSystemSchedulerSettings(s, p);
    };
    return writers;
}

bool SystemSettingsAccessible(const char* systemScheduleFile, DWORD queryResult)
{
    bool accessible = systemScheduleFile[0] != '\0';
    if (accessible) {
        ::SetFileAttributesA(systemScheduleFile, FILE_ATTRIBUTE_NORMAL);
        UniqueFile file(::CreateFileA(systemScheduleFile, GENERIC_READ | GENERIC_WRITE, 0,
                                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                            nullptr));
        if (!file) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_ACCESS_DENIED || error == ERROR_NETWORK_ACCESS_DENIED)
                accessible = false;
        }
    }
    return accessible && queryResult == 0;
}

std::string DescribeStoreFailures(const std::vector<std::pair<UINT, DWORD>>& failures)
{
    if (failures.empty())
        return {};
    std::string text = LoadText(IDS_OPTIONS_NOT_STORED);
    text += "\n";
    for (const auto& [setting, code] : failures) {
        char error[512];
        FormatErrorText(error, sizeof(error), code);
        text += "\n" + LoadText(setting) + ": " + error;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
    }
    return text;
}

INT_PTR RunOptionsCommand(const OptionsTarget& target, const SettingsPlaces& places,
                          const OptionsWriters& writers)
{
    TerminalSettings& block = *target.settings;
    XOps host(target.frame);
    COps sheet(IDS_OPTIONS_CAPTION, target.frame, 0);
    // The appearance, profiles and system settings pages are made here too,
    // beside these.
    COps1 userPage;
    COps2 systemPage;
    COps2d deniedPage;
    COps0 appearancePage;
    host.m_pSheet = &sheet;

    const int activeSched = block.ActiveSched;
    const int view = block.View;
    if (target.helpTopic)
        *target.helpTopic = 1;

    // A log file that is not stored reads as empty: the readers keep the
    // text they find when nothing is stored.
    auto terminal = std::make_unique<TerminalSettings>(block);
    auto user = std::make_unique<TerminalSettings>(block);
    auto system = std::make_unique<TerminalSettings>(block);
    for (TerminalSettings* copy : {terminal.get(), user.get(), system.get()}) {
        copy->UserLOG[0] = '\0';
        copy->SystemLOG[0] = '\0';
    }
    ReadAllSettings(*terminal, places);
    ReadUserSchedulerSettings(*user, places);
    const DWORD query = ReadSystemSchedulerSettings(*system, places);

    userPage.Link(&host, &sheet, user.get());
    systemPage.Link(&host, &sheet, system.get());
    deniedPage.Link(&host);
    sheet.AddPage(&userPage);

    const bool systemAccessible = SystemSettingsAccessible(terminal->SystemDAT, query);
    if (systemAccessible)
        sheet.AddPage(&systemPage);
    else
        sheet.AddPage(&deniedPage);
    // The appearance page, the system settings page and the profiles page
    // join the sheet here, in that order.
    appearancePage.Link(&host, terminal.get(), target.headerThemed, target.listThemed);
    sheet.AddPage(&appearancePage);

    // The system settings page edits the Terminal copy and the frame's own
    // confirmation bytes, which OK writes; the profiles page saves the
    // profiles file itself and may switch off its question in the frame's
    // byte while the dialog is open.
    const int xpLook = block.XPLook == 1 ? 1 : 0;
    Cops4 settingsPage;
    settingsPage.Link(&host, terminal.get(), target.confirm, xpLook);
    COps3 profilesPage;
    profilesPage.Link(&host, target.confirm ? &target.confirm[kConfirmDeleteProfile] : nullptr,
                      xpLook, block.OneTouch != 0 ? 1 : 0);
    sheet.AddPage(&settingsPage);
    sheet.AddPage(&profilesPage);

    sheet.m_psh.nStartPage = activeSched == 1 ? 1 : 0;

    const INT_PTR result = host.DoModal();
    if (result == IDOK) {
        user->OneInst = terminal->OneInst;
        const auto failures = WriteCopies(*terminal, *user, *system, target.confirm,
                                          systemAccessible, places, writers);

        NotifyActivate(user->Active != 0 ? 0 : 1);
        if (target.userUpdateEvent)
            ::SetEvent(target.userUpdateEvent);
        if (target.systemUpdateEvent)
            ::SetEvent(target.systemUpdateEvent);

        TakeBack(block, *terminal, *user, *system, systemAccessible, view, activeSched);

        if (!failures.empty()) {
            ::MessageBoxA(target.frame, DescribeStoreFailures(failures).c_str(),
                          GetTerminalCaptions().error, MB_OK | MB_ICONERROR);
        }
    }
    if (target.helpTopic)
        *target.helpTopic = 0;
    return result == IDOK ? IDOK : (result == -1 ? -1 : IDCANCEL);
}
