// The diagnostics report's text from given facts: the task entries, the
// schedule blocks, the service line, and what it never shows.
#include "DiagnosticReport.h"

#include "TestFiles.h"
#include "TestTasks.h"
#include "TextCodecs.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks the diagnostics report as exact text built from facts made up here, so the machine's own
// settings hardly matter. Entry gives a plain task at 09:05 with no cycle and no month or weekday
// bits, which a test then changes; Line cuts one labelled value out of the formatted entry.
// KnownFacts does the same for a whole report: one test compares the full text, then changes one
// fact at a time and looks for the line that should follow. The last test adds tasks with an
// account and searches the report for its texts.
TaskRecord Entry(const char* name)
{
    TaskRecord task = EveryMinuteTask(name, "notepad.exe");
    task.Cycled = 0;
    task.Time = 9 * 60 + 5;
    task.Months = 0;
    task.Days = 0;
    task.Window = 0;
    return task;
}

// The lines of an entry that the cases look at.
std::string Line(const std::string& entry, const char* label)
{
    const size_t at = entry.find(label);
    if (at == std::string::npos)
        return "<missing>";
    // Without a line end this is npos, and the count below is still large enough for substr to run
    // to the end of the text.
    const size_t end = entry.find("\r\n", at);
    return entry.substr(at + std::strlen(label), end - at - std::strlen(label));
}

// The whole entry is compared at once, so its uneven spacing counts too: no blank after the colon
// of OnErr, a blank after each month name, none between weekdays.
TEST(DiagnosticReportTest, TaskEntryInFull)
{
    TaskRecord task = Entry("Backup");
    task.Type = TaskDocument;
    std::snprintf(task.Command, sizeof(task.Command), "open|C:\\Docs\\a.txt");
    std::snprintf(task.StartUp, sizeof(task.StartUp), "C:\\Docs");
    std::snprintf(task.OnFail, sizeof(task.OnFail), "notepad.exe");
    std::snprintf(task.DaysOfMonth, sizeof(task.DaysOfMonth), "01,15");
    // Adds ", LAST" after the listed days 01,15.
    task.LastDOM = 1;
    task.Active = 1;
    task.ROnce = 0;
    task.Kill = 30;
    task.ShutDown = 12;
    // Bit 0 is January: 5 is 1 + 4, bits 0 and 2, shown as Jan and Mar.
    task.Months = 5;
    // Bit 0 is Monday: 0x41 sets bits 0 and 6, shown as MoSu.
    task.Days = 0x41;
    task.Post = 1;
    task.ActIntervalBeg = 0;
    // Minutes since midnight: 1439 is 23 * 60 + 59, shown as 23:59.
    task.ActIntervalEnd = 1439;
    // Day, month, years since 1900, hour, minute, second: 126 gives 2026. The seconds are not
    // shown.
    task.LRun = {3, 7, 126, 8, 4, 0};
    EXPECT_EQ(FormatDiagnosticTask(task),
              "Name   \t: Backup\r\n"
              "Command\t: DOC> open|C:\\Docs\\a.txt\r\n"
              "Working\t: C:\\Docs\r\n"
              "Status\t: Active\r\n"
              "Logon\t: NO\r\n"
              "ROnce  \t: NO\r\n"
              "Kill   \t: 30\r\n"
              "Quit   \t: 12\r\n"
              "OnErr  \t:notepad.exe\r\n"
              "Month  \t: Jan Mar \r\n"
              "Week   \t: MoSu\r\n"
              "DOM    \t: 01,15, LAST\r\n"
              "Time \t: 09:05, Post,[00:00-23:59] \r\n"
              "LRun   \t: 03.07.2026 08:04\r\n"
              "_______________________\r\n\r\n");
}

// Each case changes one aspect of the same task and checks one line. A month mask of 0 reads the
// same as all twelve bits (4095): Every. Times are split into hours and minutes without wrapping
// at a day, so 1500 shows as 25:00, and an all-zero last run shows as 00.00.1900 00:00. An ROnce
// of 2 still reads YES, as the entry knows just YES and NO.
TEST(DiagnosticReportTest, TaskEntryRules)
{
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(TaskRecord&);
        const char* label;
        const char* value;
    } cases[] = {
        {"every month", [](TaskRecord& t) { t.Months = 4095; }, "Month  \t: ", "Every"},
        {"no month", [](TaskRecord& t) { t.Months = 0; }, "Month  \t: ", "Every"},
        {"one month", [](TaskRecord& t) { t.Months = 0x800; }, "Month  \t: ", "Dec "},
        {"hourly", [](TaskRecord& t) { t.Time = 1500; }, "Time \t: ", "25:00,[00:00-23:59] "},
        {"cycled inverted",
         [](TaskRecord& t) {
             // 90, 61 and 725 minutes become 01:30, 01:01 and 12:05; the inverted interval is
             // marked by the "!" after the bracket.
             t.Cycled = 1;
             t.Time = 90;
             t.ActIntervalBeg = 61;
             t.ActIntervalEnd = 725;
             t.InvActInterval = 1;
         },
         "Time \t: ", "01:30, Cycle,[01:01-12:05]!"},
        {"never run", [](TaskRecord& t) { t.LRun = {}; }, "LRun   \t: ", "00.00.1900 00:00"},
        {"disabled", [](TaskRecord& t) { t.Active = 0; }, "Status\t: ", "Disabled"},
        {"used up", [](TaskRecord& t) { t.ROnce = 2; }, "ROnce  \t: ", "YES"},
        {"message", [](TaskRecord& t) {
             t.Type = TaskMessage;
             std::snprintf(t.Command, sizeof(t.Command), "Stretch C:\\x.exe");
         }, "Command\t: ", "MSG> Stretch C:\\x.exe"},
        {"shut down", [](TaskRecord& t) {
             t.Type = TaskShutDown;
             std::snprintf(t.Command, sizeof(t.Command), "REBOOT");
         }, "Command\t: ", "SDN> REBOOT"},
        {"other code", [](TaskRecord& t) { t.Type = 7; }, "Command\t: ", "notepad.exe"},
        {"program with arguments", [](TaskRecord& t) {
             std::snprintf(t.Command, sizeof(t.Command), "\"C:\\windows\\notepad.exe\" a.txt");
         }, "Command\t: ", "APP> \"C:\\windows\\notepad.exe\" a.txt (N/A)"},
        {"missing program", [](TaskRecord& t) {
             std::snprintf(t.Command, sizeof(t.Command), "C:\\nowhere\\none.EXE");
         }, "Command\t: ", "APP> C:\\nowhere\\none.EXE (N/A)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TaskRecord task = Entry("Rule");
        task.Active = 1;
        task.ActIntervalBeg = 0;
        task.ActIntervalEnd = 1439;
        // Comes after the defaults above, so that a case can override them, as "disabled" and
        // "cycled inverted" do.
        c.change(task);
        EXPECT_EQ(Line(FormatDiagnosticTask(task), c.label), c.value);
    }
}

// The tag comes from the program file itself: this test program is a
// console program (major version 0).
TEST(DiagnosticReportTest, ProgramTypeTagOfARealProgram)
{
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof(self));
    // The blanks and quotes around the path must not hinder finding the file.
    EXPECT_EQ(ProgramTypeTag((std::string("  \"") + self + "\"  ").c_str()), " (PE 0)");
    TaskRecord task = Entry("Self");
    std::snprintf(task.Command, sizeof(task.Command), "\"%s\"", self);
    // The same tag has to appear in the entry, behind the command as stored, with its quotes kept.
    EXPECT_EQ(Line(FormatDiagnosticTask(task), "Command\t: "),
              "APP> \"" + std::string(self) + "\" (PE 0)");
}

// The two schedulers differ on purpose, so a value taken from the wrong one changes the text. A
// test that alters facts takes a fresh set from here.
DiagnosticFacts KnownFacts()
{
    DiagnosticFacts f;
    f.product = "Zub Scheduler  8.20, Build 811 E";
    f.executive = "C:\\Program Files\\Zub Scheduler\\tasker.exe";
    f.user.dat = "C:\\zub\\User.zsf";
    f.user.refreshTime = 10;
    f.user.autoStart = 1;
    f.user.autorunKeyOpened = true;
    // The value carries its own quotes and the report adds another pair, hence the doubled quotes
    // in the expected Autorun line.
    f.user.autorunValue = "\"C:\\Program Files\\Zub Scheduler\\tasker.exe\"";
    f.user.active = 1;
    f.user.warn = 0;
    f.user.repErr = 1;
    f.user.oneInst = 1;
    f.user.logF = 1;
    f.user.log = "C:\\zub\\zub.log";
    f.system.dat = "C:\\Program Files\\Zub Scheduler\\System.zsf";
    f.system.refreshTime = 5;
    f.system.autoStart = 1;
    // Autorun is on here but no key was opened, so the expected line is a bare YES without the REG
    // part.
    f.system.autorunKeyOpened = false;
    f.system.active = 0;
    f.system.logF = 0;
    f.windowsNt = true;
    f.serviceError = ERROR_SUCCESS;
    f.serviceStartType = SERVICE_DEMAND_START;
    f.servicePath = "C:\\Program Files\\Zub Scheduler\\taskernt.exe";
    f.os.dwPlatformId = VER_PLATFORM_WIN32_NT;
    f.os.dwMajorVersion = 5;
    f.os.dwMinorVersion = 1;
    // Each 16-bit half is 0x0A28, which is 2600; the report has to print that and not the full
    // 32-bit number.
    f.os.dwBuildNumber = 0x0A280A28;
    std::strcpy(f.os.szCSDVersion, "Service Pack 2");
    f.cpu.dwOemId = PROCESSOR_ARCHITECTURE_INTEL;
    f.cpu.dwProcessorType = PROCESSOR_INTEL_PENTIUM;
    f.cpu.dwNumberOfProcessors = 2;
    f.comctl32 = 581;
    return f;
}

TEST(DiagnosticReportTest, ReportFromKnownFacts)
{
    DiagnosticFacts facts = KnownFacts();
    // Compared in full, so a moved, added or dropped line fails. In the OS line the blank after
    // \xAE also ends the escape, which would otherwise take in any hex digits that follow.
    EXPECT_EQ(BuildDiagnosticReport(facts),
              " - Zub Scheduler  8.20, Build 811 E.\r\n\r\n"
              " - User Scheduler\r\n\r\n"
              "Executive\t: \"C:\\Program Files\\Zub Scheduler\\tasker.exe\"\r\n"
              "Schedule\t: \"C:\\zub\\User.zsf\"\r\n"
              "Refresh:\t: 10\r\n"
              "Autorun \t: YES, REG : \"\"C:\\Program Files\\Zub Scheduler\\tasker.exe\"\"\r\n"
              "Active  \t: YES\r\n"
              "Warn    \t: NO\r\n"
              "Error   \t: YES\r\n"
              "OneInst \t: YES\r\n"
              "Log     \t: YES, \"C:\\zub\\zub.log\"\r\n"
              "\r\n - System Scheduler\r\n\r\n"
              "Service \t: Demand, \"C:\\Program Files\\Zub Scheduler\\taskernt.exe\"\r\n"
              "Executive\t: \"C:\\Program Files\\Zub Scheduler\\tasker.exe\"\r\n"
              "Schedule\t: \"C:\\Program Files\\Zub Scheduler\\System.zsf\"\r\n"
              "Refresh:\t: 5\r\n"
              "Autorun \t: YES\r\n"
              "Active  \t: NO\r\n"
              "Warn    \t: NO\r\n"
              "Error   \t: NO\r\n"
              "Log     \t: NO\r\n"
              "\r\n - System Information\r\n\r\n"
              "OS    \t: MS Windows\xAE NT/2000/XP, Version 5.1, Build 2600 Service Pack 2 \r\n"
              "CPU  \t: Pentium (2)\r\n"
              "Comctl32\t: 581\r\n"
              "\r\n - User Tasks\r\n\r\n"
              "<END OF REPORT>");

    // The other forms of the changing lines.
    const struct {
        // The expected fragments are searched for, not compared whole, so some stop at the opening
        // quote. A processor type without a name shows as its number, while another architecture
        // drops the count as well. The "windows 9x" case changes just the platform id, which
        // selects the system's name.
        const char* what;
        void (*change)(DiagnosticFacts&);
        const char* expected;
    } cases[] = {
        {"auto start", [](DiagnosticFacts& f) { f.serviceStartType = SERVICE_AUTO_START; },
         "Service \t: Auto, \"C:\\Program Files\\Zub Scheduler\\taskernt.exe\"\r\n"},
        {"disabled", [](DiagnosticFacts& f) { f.serviceStartType = SERVICE_DISABLED; },
         "Service \t: Disabled, \""},
        {"other start", [](DiagnosticFacts& f) { f.serviceStartType = SERVICE_SYSTEM_START; },
         "Service \t: ???, \""},
        {"no autorun", [](DiagnosticFacts& f) { f.user.autoStart = 0; }, "Autorun \t: NO\r\n"},
        {"empty run value", [](DiagnosticFacts& f) { f.user.autorunValue.clear(); },
         "Autorun \t: YES, REG : \"\"\r\n"},
        {"other processor", [](DiagnosticFacts& f) { f.cpu.dwProcessorType = 8664; },
         "CPU  \t: 8664 (2)\r\n"},
        {"unknown processor", [](DiagnosticFacts& f) { f.cpu.dwOemId = PROCESSOR_ARCHITECTURE_ARM; },
         "CPU \t: Unknown\r\n"},
        {"windows 9x", [](DiagnosticFacts& f) { f.os.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS; },
         "OS    \t: MS Windows\xAE 95/98/Me, Version"},
        {"system tasks", [](DiagnosticFacts& f) { f.systemTasks = true; },
         "\r\n - System Tasks\r\n\r\n<END OF REPORT>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh facts for each case, so one change cannot carry over into the next.
        DiagnosticFacts changed = KnownFacts();
        c.change(changed);
        EXPECT_NE(BuildDiagnosticReport(changed).find(c.expected), std::string::npos);
    }

    DiagnosticFacts missing = KnownFacts();
    missing.serviceError = ERROR_SERVICE_DOES_NOT_EXIST;
    char errorText[512];
    // Formatted at run time rather than spelled out, so the test accepts whatever wording the
    // error text has on this machine.
    FormatErrorText(errorText, sizeof(errorText), ERROR_SERVICE_DOES_NOT_EXIST);
    // The line breaks before and the Executive line after it pin the place: the error replaces the
    // start type and path, and the rest of the block goes on as usual.
    EXPECT_NE(BuildDiagnosticReport(missing).find("\r\n\r\nService \t: Unavailable : " +
                                                  std::string(errorText) + "\r\nExecutive\t: "),
              std::string::npos);

    DiagnosticFacts nine = KnownFacts();
    // This flag, not the platform id, decides whether there is a service line: without it the line
    // is absent, not shown as unavailable.
    nine.windowsNt = false;
    EXPECT_EQ(BuildDiagnosticReport(nine).find("Service \t"), std::string::npos);
}

// An account shows only as "Logon YES": neither its plain nor its stored
// text, nor the password, is ever in the report.
TEST(DiagnosticReportTest, AnAccountNeverShowsItsTexts)
{
    DiagnosticFacts facts = KnownFacts();
    TaskRecord task = Entry("As bob");
    // The user is "bobby" but the task "As bob", so the task's name, which does belong in the
    // report, cannot set off the search for the account.
    ScrambleString("bobby", task.User, sizeof(task.User));
    ScrambleString("OFFICE", task.Domain, sizeof(task.Domain));
    ScrambleString("s3cret!", task.Password, sizeof(task.Password));
    // The vector takes a copy, so task keeps the stored texts for the searches below.
    facts.tasks.push_back(task);
    facts.tasks.push_back(Entry("Plain"));
    const std::string report = BuildDiagnosticReport(facts);
    EXPECT_NE(report.find("Name   \t: As bob\r\n"), std::string::npos);
    EXPECT_NE(report.find("Logon\t: YES\r\n"), std::string::npos);
    EXPECT_NE(report.find("Logon\t: NO\r\n"), std::string::npos);
    // These are the scrambled forms. An empty one would be found at position 0 and fail the check,
    // so it also shows that the fields were filled.
    for (const TaskRecord* t : {&task})
        for (const char* stored : {t->User, t->Domain, t->Password})
            EXPECT_EQ(report.find(stored), std::string::npos);
    // Searches for the password without its last character, which also catches a text cut short by
    // one.
    for (const char* plain : {"bobby", "OFFICE", "s3cret"})
        EXPECT_EQ(report.find(plain), std::string::npos) << plain;
    // Two entries, in their order, each closed by its rule.
    EXPECT_LT(report.find("As bob"), report.find("Plain"));
    const std::string tail = "\r\n_______________________\r\n\r\n<END OF REPORT>";
    // Stops here on a report that is too short; otherwise the unsigned subtraction below would
    // wrap and substr would throw.
    ASSERT_GT(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

}  // namespace
