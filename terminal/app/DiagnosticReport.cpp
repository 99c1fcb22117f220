/*
 * Collects the state of both schedulers, the system and the selected tasks, and lays it out as
 * tabbed text with CR LF line ends. GatherDiagnosticFacts does the collecting from the registry,
 * the service manager, the system and the list control, and fills a DiagnosticFacts.
 * BuildDiagnosticReport then turns those facts into text section by section, using AppendSchedule
 * for both schedulers and FormatDiagnosticTask for each task. The tasks are copied into the facts,
 * so formatting them does not need the schedule any more. One query is left to the formatting
 * stage: ProgramTypeTag asks the shell about a task's program.
 */
#include "DiagnosticReport.h"

#include "FileChoosers.h"
#include "RegistryKey.h"
#include "ServiceControl.h"
#include "SysInfoTexts.h"
#include "TerminalCaptions.h"
#include "TerminalText.h"
#include "TerminalToolsRes.h"
#include "TextCodecs.h"
#include "TextUtils.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstring>
#include <memory>

namespace {

// Indexed by the bit number in a task's Months mask, bit 0 being January.
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by the bit number in a task's Days mask, bit 0 being Monday.
constexpr const char* kDayNames[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
constexpr char kAutoStartValue[] = "ZubScheduler";
// The most bytes accepted from the registry. The query fails for a longer value, and the report
// then shows an empty text.
constexpr DWORD kAutorunValueSize = 260;

const char* YesNo(int value)
{
    return value != 0 ? "YES" : "NO";
}

// Reads at most width characters, so a record field filled to its last byte without a terminator
// is not overrun.
std::string Field(const char* text, size_t width)
{
    return std::string(text, strnlen(text, width));
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Every blank becomes '0' (the time fields are written with zeros).
std::string ZeroFilled(std::string text)
{
    for (char& c : text)
        if (c == ' ')
            c = '0';
    return text;
}

// Writes the block both schedulers share; only the user block gets the OneInst line.
void AppendSchedule(std::string& report, const std::string& executive,
                    const DiagnosticSchedule& s, bool userBlock)
{
    report += "Executive\t: " + Quoted(executive) + "\r\n";
    report += "Schedule\t: " + Quoted(s.dat) + "\r\n";
    report += FormatText("Refresh:\t: %d\r\n", s.refreshTime);
    report += "Autorun \t: ";
    // The setting decides between YES and NO, and the registry value is only added as evidence.
    // YES without REG means the key could not be opened; REG with empty quotes means it was opened
    // but gave no usable text.
    if (s.autoStart == 0) {
        report += "NO";
    } else {
        report += "YES";
        if (s.autorunKeyOpened)
            report += ", REG : " + Quoted(s.autorunValue);
    }
    report += "\r\n";
    report += std::string("Active  \t: ") + YesNo(s.active) + "\r\n";
    report += std::string("Warn    \t: ") + YesNo(s.warn) + "\r\n";
    report += std::string("Error   \t: ") + YesNo(s.repErr) + "\r\n";
    if (userBlock)
        report += std::string("OneInst \t: ") + YesNo(s.oneInst) + "\r\n";
    report += "Log     \t: " + (s.logF != 0 ? "YES, " + Quoted(s.log) : std::string("NO")) + "\r\n";
}

std::string ServiceLine(const DiagnosticFacts& facts)
{
    std::string line = "Service \t: ";
    // With an error the start type and path were not filled in, so the line ends with the system's
    // text of the error instead.
    if (facts.serviceError != ERROR_SUCCESS) {
        char text[1024];
        FormatErrorText(text, sizeof(text), facts.serviceError);
        return line + "Unavailable : " + text + "\r\n";
    }
    switch (facts.serviceStartType) {
    case SERVICE_AUTO_START: line += "Auto, "; break;
    case SERVICE_DEMAND_START: line += "Demand, "; break;
    case SERVICE_DISABLED: line += "Disabled, "; break;
    default: line += "???, "; break;
    }
    return line + Quoted(facts.servicePath) + "\r\n";
}

// The processor line. A 64-bit build of the system reports x64, which counts
// as the Intel family here as in the system information.
std::string CpuLine(const SYSTEM_INFO& info)
{
    const std::string cpu = FormatCpuText(info);
    if (cpu == "Unknown")
        return "CPU \t: Unknown\r\n";
    return "CPU  \t: " + cpu + "\r\n";
}

// Active, Warn, RepErr and OneInst have a single field for both schedulers, unlike the paths and
// refresh times. They are taken as s holds them at the call, so the matching settings must have
// been read into s just before.
DiagnosticSchedule ReadSchedule(const TerminalSettings& s, bool userBlock, const SettingsPlaces& places)
{
    DiagnosticSchedule schedule;
    schedule.dat = userBlock ? s.UserDAT : s.SystemDAT;
    schedule.refreshTime = userBlock ? s.UserRefreshTime : s.SystemRefreshTime;
    schedule.autoStart = userBlock ? s.UserAutoStart : s.SystemAutoStart;
    schedule.active = s.Active;
    schedule.warn = s.Warn;
    schedule.repErr = s.RepErr;
    schedule.oneInst = s.OneInst;
    schedule.logF = userBlock ? s.UserLogF : s.SystemLogF;
    schedule.log = userBlock ? s.UserLOG : s.SystemLOG;
    RegistryKey run;
    // The user scheduler is looked up under the run key of the user root, the system scheduler
    // under the run-services key of the system root.
    if (run.Open(userBlock ? places.userRoot : places.systemRoot,
                 (userBlock ? places.runKey : places.runServicesKey).c_str()) == ERROR_SUCCESS) {
        schedule.autorunKeyOpened = true;
        char value[kAutorunValueSize + 1] = "";
        DWORD type = REG_NONE;
        DWORD size = kAutorunValueSize;
        if (::RegQueryValueExA(run.Get(), kAutoStartValue, nullptr, &type,
                               reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            // Registry strings may be stored without a terminator, so one is set behind the bytes
            // received: 20 bytes put it at value[20]. The buffer has one byte more than the query
            // may fill, which leaves room for it even at 260.
            value[size < kAutorunValueSize ? size : kAutorunValueSize] = '\0';
            schedule.autorunValue = value;
        }
    }
    return schedule;
}

}  // namespace

// Asks the shell for the executable type of the command. The low word holds the two signature
// letters and the top byte the major version, so 0x04004550 becomes " (PE 4)". A result of 0, for
// a file that is missing or not executable, becomes " (N/A)".
std::string ProgramTypeTag(const char* command)
{
    char program[sizeof(TaskRecord::Command) + 1];
    CopyText(program, sizeof(program), command);
    TrimSpaces(program);
    // The shell wants a bare path, so quotes become blanks and the second trim removes those at
    // the ends.
    for (char* c = program; *c != '\0'; ++c)
        if (*c == '"')
            *c = ' ';
    TrimSpaces(program);
    SHFILEINFOA info = {};
    const DWORD_PTR type = ::SHGetFileInfoA(program, 0, &info, sizeof(info), SHGFI_EXETYPE);
    if (type == 0)
        return " (N/A)";
    return FormatText(" (%c%c %d)", static_cast<char>(type & 0xFF),
                      static_cast<char>((type >> 8) & 0xFF), static_cast<int>((type >> 24) & 0xFF));
}

std::string FormatDiagnosticTask(const TaskRecord& task)
{
    std::string entry = "Name   \t: " + Field(task.Name, sizeof(task.Name)) + "\r\n";
    const std::string command = Field(task.Command, sizeof(task.Command));
    entry += "Command\t: ";
    static const char* const kPrefixes[4] = {"APP> ", "DOC> ", "MSG> ", "SDN> "};
    // The type indexes the prefix table, so a value outside 0 to 3 gets no prefix.
    if (task.Type >= 0 && task.Type <= 3)
        entry += kPrefixes[task.Type];
    entry += command;
    if (task.Type == TaskApplication || task.Type == TaskDocument) {
        // An upper-case copy makes the search for ".EXE" ignore case; the report keeps the command
        // as it was typed.
        std::string upper = command;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        if (upper.find(".EXE") != std::string::npos)
            entry += ProgramTypeTag(command.c_str());
    }
    entry += "\r\nWorking\t: " + Field(task.StartUp, sizeof(task.StartUp));
    entry += "\r\nStatus\t: ";
    // Only the value 1 counts as active; any other shows as Disabled.
    entry += task.Active == 1 ? "Active\r\n" : "Disabled\r\n";
    // Only whether an account is set; its plain text is wiped at once.
    char user[sizeof(task.User) + 1] = {};
    UnscrambleString(Field(task.User, sizeof(task.User)).c_str(), user, sizeof(user));
    const bool logon = user[0] != '\0';
    SecureZeroMemory(user, sizeof(user));
    entry += std::string("Logon\t: ") + YesNo(logon ? 1 : 0);
    entry += std::string("\r\nROnce  \t: ") + (task.ROnce != 0 ? "YES\r\n" : "NO\r\n");
    entry += FormatText("Kill   \t: %d\r\n", task.Kill);
    entry += FormatText("Quit   \t: %d\r\n", task.ShutDown);
    entry += "OnErr  \t:" + Field(task.OnFail, sizeof(task.OnFail)) + "\r\n";
    entry += "Month  \t: ";
    // 4095 has all twelve month bits set, and an empty mask is reported the same way. A mask of 5,
    // bits 0 and 2, gives "Jan Mar ".
    if (task.Months == 0 || task.Months == 4095) {
        entry += "Every";
    } else {
        for (int m = 0; m < 12; ++m)
            if (task.Months & (1 << m))
                entry += std::string(kMonthNames[m]) + " ";
    }
    entry += "\r\nWeek   \t: ";
    // The day names follow each other without a blank: a mask of 31 gives "MoTuWeThFr", and 0
    // leaves the line empty.
    for (int d = 0; d < 7; ++d)
        if (task.Days & (1 << d))
            entry += kDayNames[d];
    entry += "\r\nDOM    \t: " + Field(task.DaysOfMonth, sizeof(task.DaysOfMonth));
    if (task.LastDOM != 0)
        entry += ", LAST";
    // Times are minutes since midnight: 545 gives 9 and 5, printed as "09:05".
    entry += "\r\nTime \t: " + ZeroFilled(FormatText("%02d:%02d", task.Time / 60, task.Time % 60));
    if (task.Post == 1)
        entry += ", Post";
    if (task.Cycled == 1)
        entry += ", Cycle";
    // The active interval uses the same unit, so 480 to 1080 prints as ",[08:00-18:00]". The "!"
    // after it marks an inverted interval.
    entry += ZeroFilled(FormatText(",[%02d:%02d-%02d:%02d]", task.ActIntervalBeg / 60,
                                   task.ActIntervalBeg % 60, task.ActIntervalEnd / 60,
                                   task.ActIntervalEnd % 60));
    entry += task.InvActInterval == 1 ? '!' : ' ';
    entry += "\r\n";
    // The stored year counts from 1900, so 99 prints as 1999.
    entry += FormatText("LRun   \t: %02d.%02d.%04d %02d:%02d", task.LRun.Day, task.LRun.Month,
                        task.LRun.Year + 1900, task.LRun.Hour, task.LRun.Minute);
    entry += "\r\n_______________________\r\n\r\n";
    return entry;
}

std::string BuildDiagnosticReport(const DiagnosticFacts& facts)
{
    std::string report = " - " + facts.product + ".\r\n\r\n";
    report += " - User Scheduler\r\n\r\n";
    AppendSchedule(report, facts.executive, facts.user, true);
    report += "\r\n - System Scheduler\r\n\r\n";
    // The service is queried only on this family of systems, so elsewhere there is nothing to
    // print.
    if (facts.windowsNt)
        report += ServiceLine(facts);
    AppendSchedule(report, facts.executive, facts.system, false);
    report += "\r\n - System Information\r\n\r\n";
    report += "OS    \t: " + FormatOsText(facts.os) + " \r\n";
    report += CpuLine(facts.cpu);
    report += FormatText("Comctl32\t: %u\r\n", static_cast<unsigned>(facts.comctl32));
    report += facts.systemTasks ? "\r\n - System Tasks\r\n\r\n" : "\r\n - User Tasks\r\n\r\n";
    for (const TaskRecord& task : facts.tasks)
        report += FormatDiagnosticTask(task);
    report += "<END OF REPORT>";
    return report;
}

DiagnosticFacts GatherDiagnosticFacts(HWND taskList, ScheduleList& schedule, int systemSchedule,
                                      const SettingsPlaces& places)
{
    DiagnosticFacts facts;
    facts.product = LoadTerminalText(IDS_DIAG_PRODUCT);
    facts.executive = places.programFolder + "tasker.exe";
    facts.windowsNt = places.windowsNt;
    {
        // A fresh block with empty texts; the mail records it reads are
        // never shown and go with it.
        auto settings = std::make_unique<TerminalSettings>();
        // Both schedulers are read into the same settings object. The user block has to be taken
        // out before the system settings are read, or the fields they share could hold the other
        // scheduler's values.
        ReadUserSchedulerSettings(*settings, places);
        facts.user = ReadSchedule(*settings, true, places);
        (void)ReadSystemSchedulerSettings(*settings, places);
        facts.system = ReadSchedule(*settings, false, places);
    }
    if (places.windowsNt) {
        ServiceConfigBlock config;
        DWORD state = 0;
        facts.serviceError = QueryServiceState(places.serviceName.c_str(), config, state);
        if (facts.serviceError == ERROR_SUCCESS && config) {
            facts.serviceStartType = config->dwStartType;
            facts.servicePath = config->lpBinaryPathName != nullptr ? config->lpBinaryPathName : "";
        } else if (facts.serviceError == ERROR_SUCCESS) {
            // A query that succeeds but leaves no configuration block is turned into an error, so
            // ServiceLine prints "Unavailable" rather than an unknown start type with an empty
            // path.
            facts.serviceError = ERROR_NOT_ENOUGH_MEMORY;
        }
    }
    // GetVersionExA rejects a structure whose size is not set beforehand.
    facts.os.dwOSVersionInfoSize = sizeof(facts.os);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExA(&facts.os);
#pragma GCC diagnostic pop
    ::GetSystemInfo(&facts.cpu);
    facts.comctl32 = GetComctl32Version();
    facts.systemTasks = systemSchedule != 0;

    // Without a list window the count is 0 and the report simply has no tasks.
    const int count = taskList != nullptr ? static_cast<int>(::SendMessageA(taskList, LVM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        if (::SendMessageA(taskList, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) == 0)
            continue;
        // Room for 64 characters and the terminator, the same limit the list applies to task
        // names.
        char name[65] = "";
        LVITEMA item = {};
        item.iSubItem = 0;
        item.pszText = name;
        item.cchTextMax = sizeof(name);
        ::SendMessageA(taskList, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        TrimSpaces(name);
        // The list is reached only through messages, so the record is found by the item's trimmed
        // name. A name the schedule does not know is left out.
        if (const TaskRecord* task = schedule.FindTask(name))
            facts.tasks.push_back(*task);
    }
    return facts;
}
