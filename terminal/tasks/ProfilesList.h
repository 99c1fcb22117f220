// Task command profiles: named, reusable commands kept in the profiles file
// "zub.pro" beside the program. ProfilesList holds them in memory, in file
// order, and reads and writes the file; the picker (XProfilesDlg) and the
// Options' profiles page reach the file only through it.
//
// The file is INI text: section "INFO" holds "PROFILES", the number of
// profiles; sections "PROFILE0", "PROFILE1", ... hold "TITLE", "CMD", "TYPE"
// ("APP", "DOC", "MSG" or "SDN") and "COMMENT". A comment's '|' stands for a
// line break.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

// One profile, allocated one by one.
struct ProfileRecord {
    char title[512];
    char command[512];
    char type[512];
    char comment[512];
    int keep;  // 1: written by the next save; 0: dropped by it
};

class ProfilesList {
public:
    // The most profiles read from a file: a damaged count cannot make a
    // load allocate without bound.
    static constexpr int kMaxProfiles = 1000;

    ProfilesList() noexcept;
    virtual ~ProfilesList();
    ProfilesList(const ProfilesList&) = delete;
    ProfilesList& operator=(const ProfilesList&) = delete;

    // Reads the file and appends its profiles (each kept). 0; the system
    // error code when the program path cannot be had; 13 when it has no
    // backslash. A missing file or count loads nothing and answers 0.
    [[nodiscard]] int Load();
    // Writes the kept profiles as sections 0, 1, ... and their number. 0,
    // the error codes of Load, or the system error code of the first write
    // that failed.
    [[nodiscard]] int Save();
    // Frees every profile; the count becomes 0.
    void Clear() noexcept;

    // The number of profiles held.
    int GetCount() const noexcept { return static_cast<int>(m_profiles.size()); }

    // 1 when index is out of range (outputs untouched), else 0. The buffers
    // hold at least 512 characters.
    int GetTitle(int index, char* title) const;
    // Copies the command and the comment and returns the type code (0 APP,
    // 1 DOC, 2 MSG, 3 SDN; an unknown type text gives 0) in *type. The type
    // text is upper-cased and trimmed in place.
    int GetProfile(int index, char* command, int* type, char* comment);
    // index == count appends a new empty profile first. 1 when out of range,
    // else 0. The texts are cut to 511 characters.
    int SetProfile(int index, const char* title, const char* command, int type,
                   const char* comment, int keep);
    int SetKeep(int index, int keep);

    // The type keyword of a code ("APP" for a code outside 0-3), and the code
    // of a keyword (exact; anything else 0).
    static const char* TypeKeyword(int type) noexcept;
    static int TypeCode(const char* keyword) noexcept;

    // The path of the profiles file: "zub.pro" in the program's folder. 0,
    // the system error code, or 13 for a program path without backslash.
    [[nodiscard]] static int GetFilePath(char* path, size_t size);
    // Puts the profiles file in another folder (tests only; nullptr or an
    // empty text restores the program's folder).
    static void SetFolderForTests(const char* folder);

private:
    void ReadValue(const char* section, const char* key, char (&field)[512]) const;

    char m_szPath[1300] = {};
    std::vector<std::unique_ptr<ProfileRecord>> m_profiles;
};
