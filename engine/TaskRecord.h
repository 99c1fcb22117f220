// The task record: one scheduled task as it is stored in a schedule file.
#pragma once

#include <cstddef>
#include <cstdint>

// Length of one record on disk. A schedule file is nothing but records back to
// back, so its size is always a multiple of this.
constexpr int kTaskRecordSize = 2139;

// The kind of a task (the record's Type byte). Any other code runs as an
// application.
enum TaskType : int8_t {
    TaskApplication = 0,
    TaskDocument = 1,
    TaskMessage = 2,
    TaskShutDown = 3,
};

#pragma pack(push, 1)

// Local time of the minute tick that last started the task. A task that never
// ran holds zeros everywhere (year 0 is 1900).
struct TaskLastRun {
    int8_t Day;     // 1-31, 0 never run
    int8_t Month;   // 1-12
    int32_t Year;   // year - 1900
    int8_t Hour;    // 0-23
    int8_t Minute;  // 0-59
    int8_t Second;  // 0-59
};

// Integers are 32-bit little-endian signed, one-byte fields signed, texts
// zero-terminated ANSI inside their field.
struct TaskRecord {
    char Name[65];            // key for matching tasks, exact and case-sensitive
    char Command[512];        // program, verb|document, message text or shut-down keyword
    char DaysOfMonth[90];     // "01,15,20-25"; empty when no day is chosen
    int8_t Active;            // 1 enabled
    int8_t Type;              // TaskType
    int8_t Days;              // weekdays: bit 0 Monday ... bit 6 Sunday
    int32_t Time;             // minute of the day, 1500+m hourly, 1560 at start; period when Cycled
    int8_t Post;              // a missed time is made up later
    int32_t ActIntervalBeg;   // activity window, minutes after midnight
    int32_t ActIntervalEnd;
    int8_t Cycled;            // repeats every Time minutes
    int32_t Months;           // bit 0 January ... bit 11 December; 0 every month
    int8_t ROnce;             // 2: total runs used up, dropped at the next write
    int8_t Window;            // 0 normal, 1 minimized, 2 maximized, 3 hidden
    int32_t ShutDown;         // seconds after start when windows are asked to close
    int32_t Kill;             // seconds after start when the process is terminated
    int32_t ExecLimit;        // runs left in total; negative unlimited
    int32_t ExecCnt;          // runs left today; negative unlimited
    int32_t ExecDayLimit;     // runs allowed per day; negative unlimited
    int32_t ProcPriority;     // priority class of started programs
    int32_t EditFlags;        // bit 0: the total limit was edited since the read
    char StartUp[512];        // start folder, recipients or computers
    char OnFail[512];         // fallback command line
    char User[128];           // account, scrambled
    char Domain[128];         // scrambled
    char Password[128];       // scrambled
    int8_t ResetRequest;      // may run again today although it ran
    int8_t Reserved;
    int8_t InvActInterval;    // the task may run only outside the activity window
    int8_t LastDOM;           // the last day of the month counts as chosen
    TaskLastRun LRun;
};

#pragma pack(pop)

static_assert(sizeof(TaskLastRun) == 9);
static_assert(sizeof(TaskRecord) == kTaskRecordSize);
static_assert(offsetof(TaskRecord, Command) == 65);
static_assert(offsetof(TaskRecord, DaysOfMonth) == 577);
static_assert(offsetof(TaskRecord, Active) == 667);
static_assert(offsetof(TaskRecord, Type) == 668);
static_assert(offsetof(TaskRecord, Days) == 669);
static_assert(offsetof(TaskRecord, Time) == 670);
static_assert(offsetof(TaskRecord, Post) == 674);
static_assert(offsetof(TaskRecord, ActIntervalBeg) == 675);
static_assert(offsetof(TaskRecord, ActIntervalEnd) == 679);
static_assert(offsetof(TaskRecord, Cycled) == 683);
static_assert(offsetof(TaskRecord, Months) == 684);
static_assert(offsetof(TaskRecord, ROnce) == 688);
static_assert(offsetof(TaskRecord, Window) == 689);
static_assert(offsetof(TaskRecord, ShutDown) == 690);
static_assert(offsetof(TaskRecord, Kill) == 694);
static_assert(offsetof(TaskRecord, ExecLimit) == 698);
static_assert(offsetof(TaskRecord, ExecCnt) == 702);
static_assert(offsetof(TaskRecord, ExecDayLimit) == 706);
static_assert(offsetof(TaskRecord, ProcPriority) == 710);
static_assert(offsetof(TaskRecord, EditFlags) == 714);
static_assert(offsetof(TaskRecord, StartUp) == 718);
static_assert(offsetof(TaskRecord, OnFail) == 1230);
static_assert(offsetof(TaskRecord, User) == 1742);
static_assert(offsetof(TaskRecord, Domain) == 1870);
static_assert(offsetof(TaskRecord, Password) == 1998);
static_assert(offsetof(TaskRecord, ResetRequest) == 2126);
static_assert(offsetof(TaskRecord, Reserved) == 2127);
static_assert(offsetof(TaskRecord, InvActInterval) == 2128);
static_assert(offsetof(TaskRecord, LastDOM) == 2129);
static_assert(offsetof(TaskRecord, LRun) == 2130);
static_assert(offsetof(TaskRecord, LRun) + offsetof(TaskLastRun, Month) == 2131);
static_assert(offsetof(TaskRecord, LRun) + offsetof(TaskLastRun, Year) == 2132);
static_assert(offsetof(TaskRecord, LRun) + offsetof(TaskLastRun, Hour) == 2136);
static_assert(offsetof(TaskRecord, LRun) + offsetof(TaskLastRun, Minute) == 2137);
static_assert(offsetof(TaskRecord, LRun) + offsetof(TaskLastRun, Second) == 2138);

// Values of Time that are no minute of the day.
constexpr int kTimeHourlyBase = 25 * 60;  // 1500 + m: every hour at minute m
constexpr int kTimeAtStart = 26 * 60;     // 1560: when the executive starts
constexpr int kROnceUsedUp = 2;

// Keyword of a task type in the profiles and export files ("APP", "DOC",
// "MSG", "SDN"); codes outside 0-3 give nullptr.
const char* TaskTypeKeyword(int type);

// The type a keyword names (exact, upper case), or -1 for an unknown word.
int TaskTypeFromKeyword(const char* keyword);

// How many records a schedule file of this size holds, or -1 when the size is
// no multiple of the record size (a file of an older format).
int64_t ScheduleRecordCount(int64_t fileSize);
