#include "ProfilesList.h"

#include "TextUtils.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kKeywords[] = {"APP", "DOC", "MSG", "SDN"};
constexpr const char kInfoSection[] = "INFO";
constexpr const char kCountKey[] = "PROFILES";
constexpr const char kFileName[] = "\\zub.pro";

// As long as the program's path may be, so that a test can stand in for a
// program folder too long for the file's path.
char g_testFolder[1300] = "";

void CopyField(char (&field)[512], const char* text)
{
    CopyText(field, sizeof(field), text ? text : "");
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// The reader takes one pair of matching quotes off a whole value. A value
// that holds a double quote, or starts or ends with a quote character, is
// written inside an extra pair of double quotes, so that it reads back
// exactly as it was.
std::string FileValue(const char* text)
{
    size_t length = std::strlen(text);
    bool wrap = std::strchr(text, '"') != nullptr ||
                (length > 0 && (IsQuote(text[0]) || IsQuote(text[length - 1])));
    if (!wrap)
        return text;
    return std::string("\"") + text + "\"";
}

}  // namespace

// A value is read whole and then cut to its field: the reader takes the
// enclosing quotes off only when it has the whole value, so a 511-character
// value written inside quotes needs room for them.
void ProfilesList::ReadValue(const char* section, const char* key, char (&field)[512]) const
{
    char value[sizeof(field) + 8] = "";
    ::GetPrivateProfileStringA(section, key, section, value, sizeof(value), m_szPath);
    CopyField(field, value);
}

ProfilesList::ProfilesList() noexcept = default;

ProfilesList::~ProfilesList()
{
    Clear();
}

void ProfilesList::SetFolderForTests(const char* folder)
{
    CopyText(g_testFolder, sizeof(g_testFolder), folder ? folder : "");
}

int ProfilesList::GetFilePath(char* path, size_t size)
{
    char program[1300] = "";
    if (g_testFolder[0] != '\0') {
        std::snprintf(program, sizeof(program), "%s\\zub.exe", g_testFolder);
    } else {
        DWORD length = ::GetModuleFileNameA(nullptr, program, sizeof(program) - 1);
        if (length == 0 || length >= sizeof(program) - 1) {
            DWORD error = ::GetLastError();
            return error != 0 ? (int)error : ERROR_INSUFFICIENT_BUFFER;
        }
    }
    char* slash = std::strrchr(program, '\\');
    if (slash == nullptr)
        return ERROR_INVALID_DATA;
    *slash = '\0';
    if (std::strlen(program) + sizeof(kFileName) > size)
        return ERROR_FILENAME_EXCED_RANGE;
    std::snprintf(path, size, "%s%s", program, kFileName);
    return 0;
}

// A count read from the file is taken only within 0-kMaxProfiles; a missing
// section reads as its own name in every field (the private-profile reader
// is given the section name as the default).
int ProfilesList::Load()
{
    int rc = GetFilePath(m_szPath, sizeof(m_szPath));
    if (rc != 0)
        return rc;
    UINT count = ::GetPrivateProfileIntA(kInfoSection, kCountKey, 0, m_szPath);
    if ((int)count <= 0)
        return 0;
    if (count > (UINT)kMaxProfiles)
        count = kMaxProfiles;
    for (UINT n = 0; n < count; ++n) {
        char section[32];
        std::snprintf(section, sizeof(section), "PROFILE%u", n);
        auto record = std::make_unique<ProfileRecord>();
        std::memset(record.get(), 0, sizeof(ProfileRecord));
        ReadValue(section, "TITLE", record->title);
        ReadValue(section, "CMD", record->command);
        ReadValue(section, "TYPE", record->type);
        ReadValue(section, "COMMENT", record->comment);
        record->keep = 1;
        m_profiles.push_back(std::move(record));
    }
    return 0;
}

// Every write is checked: a file the system refuses to write (read-only, a
// full disk) is reported with the code of the first refused write.
int ProfilesList::Save()
{
    int rc = GetFilePath(m_szPath, sizeof(m_szPath));
    if (rc != 0)
        return rc;
    auto write = [this](const char* section, const char* key, const char* value) -> int {
        if (::WritePrivateProfileStringA(section, key, value, m_szPath))
            return 0;
        DWORD error = ::GetLastError();
        return error != 0 ? (int)error : ERROR_WRITE_FAULT;
    };
    char number[16];
    std::snprintf(number, sizeof(number), "%d", GetCount());
    if ((rc = write(kInfoSection, kCountKey, number)) != 0)
        return rc;
    int k = 0;
    for (const auto& record : m_profiles) {
        if (record->keep == 0)
            continue;
        char section[32];
        std::snprintf(section, sizeof(section), "PROFILE%d", k);
        if ((rc = write(section, "TITLE", FileValue(record->title).c_str())) != 0 ||
            (rc = write(section, "CMD", FileValue(record->command).c_str())) != 0 ||
            (rc = write(section, "TYPE", FileValue(record->type).c_str())) != 0 ||
            (rc = write(section, "COMMENT", FileValue(record->comment).c_str())) != 0)
            return rc;
        ++k;
    }
    std::snprintf(number, sizeof(number), "%d", k);
    return write(kInfoSection, kCountKey, number);
}

void ProfilesList::Clear() noexcept
{
    m_profiles.clear();
}

int ProfilesList::GetTitle(int index, char* title) const
{
    if (index < 0 || index >= GetCount())
        return 1;
    CopyText(title, 512, m_profiles[index]->title);
    return 0;
}

int ProfilesList::GetProfile(int index, char* command, int* type, char* comment)
{
    if (index < 0 || index >= GetCount())
        return 1;
    ProfileRecord& record = *m_profiles[index];
    CopyText(command, 512, record.command);
    CopyText(comment, 512, record.comment);
    ::CharUpperA(record.type);
    TrimSpaces(record.type);
    *type = TypeCode(record.type);
    return 0;
}

int ProfilesList::SetProfile(int index, const char* title, const char* command, int type,
                             const char* comment, int keep)
{
    if (index == GetCount() && index < kMaxProfiles) {
        auto record = std::make_unique<ProfileRecord>();
        std::memset(record.get(), 0, sizeof(ProfileRecord));
        m_profiles.push_back(std::move(record));
    }
    if (index < 0 || index >= GetCount())
        return 1;
    ProfileRecord& record = *m_profiles[index];
    CopyField(record.title, title);
    CopyField(record.command, command);
    CopyField(record.comment, comment);
    CopyField(record.type, TypeKeyword(type));
    record.keep = keep;
    return 0;
}

int ProfilesList::SetKeep(int index, int keep)
{
    if (index < 0 || index >= GetCount())
        return 1;
    m_profiles[index]->keep = keep;
    return 0;
}

const char* ProfilesList::TypeKeyword(int type) noexcept
{
    return type >= 0 && type <= 3 ? kKeywords[type] : kKeywords[0];
}

int ProfilesList::TypeCode(const char* keyword) noexcept
{
    for (int type = 0; type < 4; ++type) {
        if (std::strcmp(keyword, kKeywords[type]) == 0)
            return type;
    }
    return 0;
}
