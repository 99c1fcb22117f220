// The task export file (extension zst): INI text with an "INFO" section that
// counts the tasks and one section "TASK0", "TASK1", ... per task, one key per
// field of the task record, written and read with the system's profile
// functions. Account passwords never go into the file: a file that people
// mail around would carry them in a form anyone can turn back.
#pragma once

#include "TaskRecord.h"

#include <windows.h>

#include <string>
#include <vector>

// Writes the section of one task ("TASK<index>"), key by key. ERROR_SUCCESS or
// the system error code of the first key that could not be written.
[[nodiscard]] DWORD WriteExportedTask(const char* file, int index, const TaskRecord& task);

// Writes "INFO" / "Tasks". ERROR_SUCCESS or the system error code.
[[nodiscard]] DWORD WriteExportedTaskCount(const char* file, int count);

// Reads the section into a record that starts as all zero bytes; keys that
// are missing take their defaults. The name is trimmed and cut to the 64
// characters the record holds.
void ReadExportedTask(const char* file, const char* section, TaskRecord& task);

// What an export file offers: the "Tasks" count it announces and the task
// sections it really holds below that count, in increasing order. A count
// larger than the file's sections costs nothing: only the sections that exist
// are listed.
struct ExportFileContents {
    int announced = 0;
    std::vector<int> sections;  // the n of each "TASK<n>" present, n < announced
};
ExportFileContents ReadExportFileContents(const char* file);

// "TASK<index>".
std::string ExportSectionName(int index);
