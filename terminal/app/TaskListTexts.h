// The words of the task list: the cell texts of columns 1-7, the tool tip that
// describes a task, and the order of two tasks for each sort code. Pure
// functions of a record and the display settings; the texts come from the
// program's string table (TaskList.rc).
#pragma once

#include "TaskRecord.h"

#include <string>

// Columns of the task list.
enum TaskColumn : int {
    TaskColumnName = 0,
    TaskColumnDate = 1,
    TaskColumnMonth = 2,
    TaskColumnTime = 3,
    TaskColumnInterval = 4,
    TaskColumnCommand = 5,
    TaskColumnStartUp = 6,
    TaskColumnLastRun = 7,
    TaskColumnCount = 8,
};

// Sort codes: 0-7 ascending by that column, 8-15 descending by code - 8.
constexpr int kSortDescending = 8;

// Locale date orders of the "Last run" cell: month first, day first, year first.
constexpr int kDateOrderMDY = 0;
constexpr int kDateOrderDMY = 1;
constexpr int kDateOrderYMD = 2;

struct TaskTextOptions {
    bool amPm = false;            // 12-hour clock with AM/PM
    bool systemSchedule = false;  // the System Schedule is shown
    int dateOrder = kDateOrderMDY;
};

// The text of a cell of columns 1-7 (column 0 is the item's own text, the
// name); empty for any other column.
std::string TaskCellText(const TaskRecord& task, int column, const TaskTextOptions& options);

// The tool tip: the task in words.
std::string TaskInfoTip(const TaskRecord& task, const TaskTextOptions& options);

// The order of two tasks for a sort code: negative, 0 or positive (only the
// sign counts). Equal keys give 0.
int CompareTasks(const TaskRecord& a, const TaskRecord& b, int sortCode);
