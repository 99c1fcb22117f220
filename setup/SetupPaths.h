// Folder paths as the installer and the uninstaller build them.
#pragma once

#include <string>

// The folder with a trailing backslash, unless it is empty or already ends
// in '\' or '/'; a null folder is an empty one.
std::string WithBackslash(const char* folder);
inline std::string WithBackslash(const std::string& folder)
{
    return WithBackslash(folder.c_str());
}

// The folder of the running program: its path cut after the last ':', '/'
// or '\', blanks trimmed. Empty when the path cannot be read whole.
std::string RunningProgramFolder();

// A folder the system names under HKEY_LOCAL_MACHINE
// SOFTWARE\Microsoft\Windows\CurrentVersion: the REG_SZ value valueName when it
// fits room bytes (terminator included) and is not empty, else fallback.
std::string SystemFolderSetting(const char* valueName, unsigned long room, const char* fallback);

// The folder of the program an "UninstallString" names (the quoted path, or
// the text before its first " /"), ending in '\'; empty when it names none.
std::string FolderOfUninstallString(const std::string& uninstallString);

// Whether two folders (with or without their trailing '\') are one: their
// full forms compared without regard to case, then their short forms.
bool IsSameFolder(const std::string& a, const std::string& b);
