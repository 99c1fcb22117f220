/*
 * Converts task records to and from sections of an INI file. Writing goes through SectionWriter,
 * which carries on after a failed key and reports the first error; reading goes through
 * SectionReader, which reports no errors and fills gaps with defaults. The two sides depend on
 * each other: a key the writer leaves out must have a default in the reader that restores the same
 * meaning. To import, ReadExportFileContents lists the indices present, ExportSectionName turns an
 * index into a section name, and ReadExportedTask loads that section.
 */
#include "TaskExportFile.h"

#include "TextCodecs.h"
#include "TextUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kInfoSection[] = "INFO";
constexpr char kCountKey[] = "Tasks";
constexpr int kDefaultMonths = 4097;  // January and bit 12, as older files were read
// The account functions take this many bytes from a field or allow this many into it, so a field
// passed to them must be at least this wide.
constexpr size_t kAccountSize = 128;

bool IsQuoteOrBlank(char c)
{
    return c == '"' || c == '\'' || c == ' ' || c == '\t';
}

// Checks just the two ends, since inner quotes and blanks survive reading. The empty test comes
// first because front() and back() are undefined on an empty string.
bool NeedsQuotes(const std::string& value)
{
    return !value.empty() && (IsQuoteOrBlank(value.front()) || IsQuoteOrBlank(value.back()));
}

// The profile functions' writer: each key that cannot be written keeps the
// first error for the caller.
class SectionWriter {
public:
    // The file name is kept as a pointer and must outlive the writer; the section name is copied,
    // because callers pass a temporary string.
    SectionWriter(const char* file, const std::string& section) : m_file(file), m_section(section) {}

    void Text(const char* key, const std::string& value)
    {
        // The write stands first in the condition, so later keys are still attempted after a
        // failure while m_error keeps the first code.
        if (!::WritePrivateProfileStringA(m_section.c_str(), key, value.c_str(), m_file) &&
            m_error == ERROR_SUCCESS) {
            m_error = ::GetLastError();
            // A failed write that left no error code must not look like success to the caller.
            if (m_error == ERROR_SUCCESS)
                m_error = ERROR_WRITE_FAULT;
        }
    }
    void Number(const char* key, long value) { Text(key, std::to_string(value)); }
    void Flag(const char* key, int value) { Text(key, value != 0 ? "Y" : "N"); }
    // Quotes without looking at the value. A command such as "C:\My App\a.exe" /s gets one more
    // outer pair, and reading drops that pair and leaves the inner quotes alone.
    void Quoted(const char* key, const char* value) { Text(key, "\"" + std::string(value) + "\""); }
    // A value the profile functions would change on reading (they drop a
    // pair of enclosing quotes and outer blanks) goes inside one more pair
    // of double quotes, which the reading drops again; any other value is
    // written as it is.
    void Kept(const char* key, const std::string& value)
    {
        if (NeedsQuotes(value))
            Quoted(key, value.c_str());
        else
            Text(key, value);
    }
    void Account(const char* key, const char* stored)
    {
        // Two hex digits per byte and a terminator: 2 * 128 + 1 = 257 characters.
        char hex[2 * kAccountSize + 1];
        BytesToHex(reinterpret_cast<const unsigned char*>(stored), hex, kAccountSize);
        Text(key, hex);
    }
    DWORD Error() const { return m_error; }

private:
    const char* m_file;
    std::string m_section;
    DWORD m_error = ERROR_SUCCESS;
};

// A text field as it is stored, never read past the field.
std::string FieldText(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

// The reader maps these words back to 1, 2, 3 and 0, so a code outside 1 to 3 comes back from a
// file as 0.
const char* WindowKeyword(int window)
{
    switch (window) {
    case 1: return "MIN";
    case 2: return "MAX";
    case 3: return "HIDE";
    default: return "NORMAL";
    }
}

// A priority class without its own word is written as NORMAL and so comes back as
// NORMAL_PRIORITY_CLASS.
const char* PriorityKeyword(int priority)
{
    switch (priority) {
    case IDLE_PRIORITY_CLASS: return "IDLE";
    case HIGH_PRIORITY_CLASS: return "HIGH";
    case REALTIME_PRIORITY_CLASS: return "REALTIME";
    default: return "NORMAL";
    }
}

// Reads typed values from one section. Both names are kept as pointers, so the strings must
// outlive the reader.
class SectionReader {
public:
    SectionReader(const char* file, const char* section) : m_file(file), m_section(section) {}

    // The value cut to width - 1 characters, or the default.
    std::string Text(const char* key, const char* defaultValue, size_t width) const
    {
        std::vector<char> value(width + 1, '\0');
        ::GetPrivateProfileStringA(m_section, key, defaultValue, value.data(),
                                   static_cast<DWORD>(value.size()), m_file);
        return std::string(value.data(), strnlen(value.data(), width - 1));
    }
    void Field(const char* key, char* field, size_t width) const
    {
        // Text returns at most width - 1 characters, so after this clearing at least the last byte
        // stays zero and the field is terminated.
        std::memset(field, 0, width);
        const std::string value = Text(key, "", width);
        std::memcpy(field, value.data(), value.size());
    }
    int Number(const char* key, int defaultValue) const
    {
        // The system function returns an unsigned number; the cast brings a default of -1 back as
        // -1.
        return static_cast<int>(::GetPrivateProfileIntA(m_section, key, defaultValue, m_file));
    }
    std::string Keyword(const char* key, const char* defaultValue) const
    {
        std::string word = Text(key, defaultValue, 64);
        // Changes a to z alone, without the locale, so that "min" in a hand-edited file matches
        // "MIN".
        for (char& c : word)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return word;
    }
    int8_t Flag(const char* key, const char* defaultValue) const
    {
        // The default applies when the key is missing. A value that is present but not Y, such as
        // "YES" or "1", gives 0 even where the default is "Y".
        return Keyword(key, defaultValue) == "Y" ? 1 : 0;
    }
    // The stored bytes of an account field; all zero when the key is missing.
    void Account(const char* key, char* field) const
    {
        // The 256 digits of a full account field fit within the 511 characters this limit lets
        // through.
        const std::string hex = Text(key, "", 512);
        HexToBytes(hex.c_str(), reinterpret_cast<unsigned char*>(field), kAccountSize);
    }

private:
    const char* m_file;
    const char* m_section;
};

// "TASK" and a decimal number without sign or leading zeros (the profile
// functions match section names without regard to case).
bool ParseTaskSection(const char* name, int limit, int* index)
{
    if (_strnicmp(name, "TASK", 4) != 0)
        return false;
    const char* digits = name + 4;
    const size_t length = std::strlen(digits);
    // Ten digits cannot overflow the long long below. Leading zeros are refused because "TASK07"
    // would give index 7, and ExportSectionName(7) names a different section, "TASK7".
    if (length == 0 || length > 10 || (length > 1 && digits[0] == '0'))
        return false;
    long long value = 0;
    for (const char* d = digits; *d != '\0'; ++d) {
        if (*d < '0' || *d > '9')
            return false;
        value = value * 10 + (*d - '0');
    }
    // Compared before the cast to int, so a number too large for int is refused here. With a limit
    // of 3, "TASK2" passes and "TASK3" does not.
    if (value >= limit)
        return false;
    *index = static_cast<int>(value);
    return true;
}

}  // namespace

std::string ExportSectionName(int index)
{
    // Room for "TASK", the 11 characters of the longest int and the terminator, 16 in all.
    char name[24];
    std::snprintf(name, sizeof(name), "TASK%d", index);
    return name;
}

// The count is what makes the task sections visible: ReadExportFileContents returns no sections
// while it is missing or 0, and skips those numbered at or above it.
DWORD WriteExportedTaskCount(const char* file, int count)
{
    SectionWriter writer(file, kInfoSection);
    writer.Number(kCountKey, count);
    return writer.Error();
}

// Sets keys one by one and removes none, so a key skipped here keeps its old value if the section
// already exists in the file. Pass an index whose section is not there yet.
DWORD WriteExportedTask(const char* file, int index, const TaskRecord& task)
{
    SectionWriter w(file, ExportSectionName(index));
    w.Kept("Name", FieldText(task.Name, sizeof(task.Name)));
    w.Quoted("Command", FieldText(task.Command, sizeof(task.Command)).c_str());
    // An empty field needs no key, because the reader's default for it is empty text.
    if (task.DaysOfMonth[0] != '\0')
        w.Kept("DaysOfMonth", FieldText(task.DaysOfMonth, sizeof(task.DaysOfMonth)));
    if (task.OnFail[0] != '\0')
        w.Quoted("OnFail", FieldText(task.OnFail, sizeof(task.OnFail)).c_str());
    if (task.StartUp[0] != '\0')
        w.Kept("StartUp", FieldText(task.StartUp, sizeof(task.StartUp)));
    // The scrambled bytes of the account go as they are stored, so an
    // imported task names the same account; its password stays behind.
    char user[kAccountSize + 1] = {};
    // The clear name is needed just to see whether it is empty. The result is saved before the
    // buffer is wiped, and SecureZeroMemory is used because the compiler may drop a plain memset
    // on a buffer that is not read again.
    UnscrambleString(FieldText(task.User, sizeof(task.User)).c_str(), user, sizeof(user));
    const bool hasAccount = user[0] != '\0';
    SecureZeroMemory(user, sizeof(user));
    if (hasAccount) {
        w.Account("User", task.User);
        w.Account("Domain", task.Domain);
    }
    w.Flag("Active", task.Active);
    w.Flag("Cycled", task.Cycled);
    w.Number("Days", task.Days);
    // Negative values are left out and read back as -1, the reader's default. Zero is written,
    // since it would otherwise come back as -1.
    if (task.ExecLimit >= 0)
        w.Number("ExecLimit", task.ExecLimit);
    if (task.ExecDayLimit >= 0)
        w.Number("ExecDayLimit", task.ExecDayLimit);
    if (task.ExecCnt >= 0)
        w.Number("ExecCnt", task.ExecCnt);
    w.Number("ActIntervalBeg", task.ActIntervalBeg);
    w.Number("ActIntervalEnd", task.ActIntervalEnd);
    w.Number("InvActInterval", task.InvActInterval);
    w.Number("Kill", task.Kill);
    w.Flag("LastDOM", task.LastDOM);
    w.Flag("Post", task.Post);
    w.Text("Window", WindowKeyword(task.Window));
    w.Number("Months", task.Months);
    w.Text("ProcPriority", PriorityKeyword(task.ProcPriority));
    w.Number("Time", task.Time);
    // The range is checked before the keyword is looked up; other types are written as "APP".
    const char* type = task.Type >= 1 && task.Type <= 3 ? TaskTypeKeyword(task.Type) : "APP";
    w.Text("Type", type);
    if (task.ShutDown > 0)
        w.Number("ShutDown", task.ShutDown);
    return w.Error();
}

void ReadExportedTask(const char* file, const char* section, TaskRecord& task)
{
    // Also clears what the file does not hold, such as the last run, so an imported task shows as
    // not yet run.
    std::memset(&task, 0, sizeof(task));
    const SectionReader r(file, section);
    // Read one character more than the field holds, so the trimming sees
    // the blanks a hand-edited value may carry before its cut.
    char name[sizeof(task.Name) + 1];
    CopyText(name, sizeof(name), r.Text("Name", "", sizeof(name)).c_str());
    TrimSpaces(name);
    CopyText(task.Name, sizeof(task.Name), name);
    r.Field("Command", task.Command, sizeof(task.Command));
    r.Field("DaysOfMonth", task.DaysOfMonth, sizeof(task.DaysOfMonth));
    r.Field("OnFail", task.OnFail, sizeof(task.OnFail));
    r.Field("StartUp", task.StartUp, sizeof(task.StartUp));
    r.Account("User", task.User);
    r.Account("Domain", task.Domain);
    // Files of older versions carry the password; newer ones do not.
    r.Account("Password", task.Password);
    task.Active = r.Flag("Active", "Y");
    task.Cycled = r.Flag("Cycled", "N");
    // 127 sets bits 0 to 6, all seven weekdays.
    task.Days = static_cast<int8_t>(r.Number("Days", 127));
    task.ExecLimit = r.Number("ExecLimit", -1);
    task.ExecDayLimit = r.Number("ExecDayLimit", -1);
    task.ExecCnt = r.Number("ExecCnt", -1);
    task.ActIntervalBeg = r.Number("ActIntervalBeg", 0);
    // 1439 is 23 * 60 + 59, so with the default start of 0 the interval spans the whole day.
    task.ActIntervalEnd = r.Number("ActIntervalEnd", 1439);
    task.InvActInterval = static_cast<int8_t>(r.Number("InvActInterval", 0));
    task.Kill = r.Number("Kill", 0);
    task.LastDOM = r.Flag("LastDOM", "N");
    task.Post = r.Flag("Post", "N");
    const std::string window = r.Keyword("Window", "NORMAL");
    task.Window = window == "MIN" ? 1 : window == "MAX" ? 2 : window == "HIDE" ? 3 : 0;
    task.Months = r.Number("Months", kDefaultMonths);
    const std::string priority = r.Keyword("ProcPriority", "NORMAL");
    task.ProcPriority = priority == "IDLE"       ? IDLE_PRIORITY_CLASS
                        : priority == "HIGH"     ? HIGH_PRIORITY_CLASS
                        : priority == "REALTIME" ? REALTIME_PRIORITY_CLASS
                                                 : NORMAL_PRIORITY_CLASS;
    task.Time = r.Number("Time", 0);
    const int type = TaskTypeFromKeyword(r.Keyword("Type", "APP").c_str());
    // A word that yields no positive type, including an unknown one, makes the task an
    // application.
    task.Type = static_cast<int8_t>(type > 0 ? type : TaskApplication);
    task.ShutDown = r.Number("ShutDown", 0);
}

ExportFileContents ReadExportFileContents(const char* file)
{
    ExportFileContents contents;
    const int announced = static_cast<int>(::GetPrivateProfileIntA(kInfoSection, kCountKey, 0, file));
    // A negative count is treated as 0, which ends the reading before the section names are
    // fetched.
    contents.announced = announced > 0 ? announced : 0;
    if (contents.announced == 0)
        return contents;
    // The names of every section; the buffer grows until the list fits.
    std::vector<char> names(4096);
    for (;;) {
        const DWORD length = ::GetPrivateProfileSectionNamesA(names.data(),
                                                              static_cast<DWORD>(names.size()), file);
        // A list that does not fit is cut and reported as the buffer size minus 2, so a shorter
        // length means it is complete: with 4096 bytes, 4093 ends the loop and 4094 grows the
        // buffer. Growing stops at 64 MB, where the list is taken as it is.
        if (length + 2 < names.size() || names.size() >= (64u << 20))
            break;
        names.assign(names.size() * 4, '\0');
    }
    // Two closing zeros make sure the walk below meets an empty name and stops inside the buffer,
    // even if the list was cut.
    names[names.size() - 1] = '\0';
    names[names.size() - 2] = '\0';
    for (const char* name = names.data(); *name != '\0'; name += std::strlen(name) + 1) {
        int index = 0;
        if (ParseTaskSection(name, contents.announced, &index))
            contents.sections.push_back(index);
    }
    // Sorting must come first, because unique removes just neighbouring duplicates: 2, 0, 2
    // becomes 0, 2, 2 and then 0, 2.
    std::sort(contents.sections.begin(), contents.sections.end());
    contents.sections.erase(std::unique(contents.sections.begin(), contents.sections.end()),
                            contents.sections.end());
    return contents;
}
