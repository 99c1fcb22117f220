// The installer's version test before it puts a file over an installed one.
#pragma once

#include <windows.h>

// 1 when the new file's (major, minor) version is equal to or higher than the
// installed file's, or when either version cannot be read; 0 when the
// installed file is newer. Build numbers do not count.
int IsSameOrNewerVersion(const char* installedFile, const char* newFile);

// The (major, minor) pair of a file's fixed version; false when the file has
// no version resource.
bool ReadMajorMinorVersion(const char* file, WORD* major, WORD* minor);
