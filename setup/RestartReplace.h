// Replacing and deleting files at the next restart: the system's delayed
// move on the NT platform, the "rename" section of "wininit.ini" on Windows
// 95/98/Me. A destination of null (or empty) deletes the source at restart.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// 3 (ERROR_PATH_NOT_FOUND) without a source; otherwise the result of the
// routine for this platform (MoveFileExAtRestart on NT or when the version
// cannot be read, else AddWininitRename).
DWORD MoveFileAtRestart(const char* source, const char* destination);

// MoveFileEx with MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT;
// non-zero when the move was registered.
BOOL MoveFileExAtRestart(const char* source, const char* destination);

// Adds "destination=source" (short paths; "NUL" for a deletion) to the
// "rename" section of "wininit.ini" in the Windows folder. 0 when done; the
// system's error when a short path cannot be made; ERROR_NOT_ENOUGH_MEMORY
// when the section would grow beyond 32,768 characters (nothing changed).
DWORD AddWininitRename(const char* source, const char* destination);

// The same with the ini file named (the Windows folder's "wininit.ini" for
// AddWininitRename).
DWORD AddWininitRenameTo(const char* iniFile, const char* source, const char* destination);

// Withdraws the delayed moves (NT) whose source or destination is one of
// the paths (full paths, compared without regard to case), so that the next
// restart leaves those files and folders alone. 0 when done or nothing was
// pending; otherwise the registry's error.
DWORD WithdrawRestartOperations(const std::vector<std::string>& paths);
