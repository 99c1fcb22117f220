// The schedule file proposed to a user who has none yet.
#pragma once

#include <cstddef>

// The program's folder (the program path cut after its last '\', '/' or ':',
// the separator kept) followed by the user name trimmed of blanks and ".zsf",
// or "Default.zsf" when userName is null. Bounded by outputSize; returns
// output.
char* ProposeScheduleFile(const char* programPath, const char* userName, char* output,
                          size_t outputSize);

// The same for the logon user of this process.
char* ProposeScheduleFileForUser(const char* programPath, char* output, size_t outputSize);
