// Helpers of the user executive's tests: folders, schedule files, the
// Scheduler key kept as it was, and message boxes of other processes.
#pragma once

#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestRegistry.h"
#include "TestTasks.h"

#include <windows.h>

// What GetDwordValue gives for a value that is not stored.
constexpr DWORD kNoValue = 99;
