// Stand-ins until the converter and the diagnostics dialog are built: the
// converter converts nothing and the report is not made.
#include "ConverterHooks.h"

INT_PTR RunScheduleConverter(HWND, const char*, std::string& convertedPath)
{
    convertedPath.clear();
    return IDCANCEL;
}

void RunDiagnostics(HWND, CTaskListView&, ScheduleList&, int) {}
