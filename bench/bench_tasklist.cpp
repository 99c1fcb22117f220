// Measures the Terminal's task list and its save against their bare
// counterparts, for 1,000 and 10,000 tasks:
//  - showing a schedule (read with the Terminal's load and fill of the task
//    list) against a bare list view filled with as many text-callback rows;
//  - sorting the filled list by each column against the same bare fill;
//  - the save with merge (exclusive open, re-read, merge by name, rewrite,
//    flush) against a plain write of the same bytes with the same flush.
// The two sides of each comparison alternate their order from round to
// round; each line gives the median and the fastest and slowest round, and
// the ratio of the medians. Needs a display (the lists are real windows).
//   bench_tasklist [folder]   (default: the temporary folder)
#include "CTaskListView.h"
#include "ScheduleCommands.h"

#include "BenchTiming.h"
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 7;

void Report(const char* what, int count, const std::vector<double>& ours, const std::vector<double>& bare)
{
    std::printf("%-30s %6d  %s  bare %s  ratio %.2f\n", what, count, Spread(ours, 2).c_str(),
                Spread(bare, 2).c_str(), Median(ours) / Median(bare));
}

std::vector<TaskRecord> MakeTasks(int count)
{
    std::vector<TaskRecord> tasks(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        TaskRecord& t = tasks[static_cast<size_t>(i)];
        std::memset(&t, 0, sizeof(t));
        // Names in an order unlike the file's, so the sort has work to do.
        std::snprintf(t.Name, sizeof(t.Name), "Task %05d", (i * 7919) % count);
        std::snprintf(t.Command, sizeof(t.Command), "\"C:\\Program Files\\Tool\\tool.exe\" /job %d", i);
        std::snprintf(t.StartUp, sizeof(t.StartUp), "C:\\Work\\%d", i % 97);
        t.Active = static_cast<int8_t>(i % 17 != 0);
        t.Type = static_cast<int8_t>(i % 4);
        t.Days = static_cast<int8_t>(i % 3 == 0 ? 0x1F : 0);
        if (i % 3 != 0)
            std::snprintf(t.DaysOfMonth, sizeof(t.DaysOfMonth), "01,%02d", 5 + i % 9);
        t.Months = i % 5 == 0 ? 0 : (1 << (i % 12));
        t.Time = i % 4 == 2 ? 5 + i % 120 : (i * 7) % 1440;
        t.Cycled = static_cast<int8_t>(i % 4 == 2);
        t.ActIntervalBeg = i % 300;
        t.ActIntervalEnd = 1439 - i % 200;
        t.ExecLimit = -1;
        t.ExecCnt = -1;
        t.ExecDayLimit = -1;
        t.ProcPriority = NORMAL_PRIORITY_CLASS;
        if (i % 7 == 0)
            t.LRun = {static_cast<int8_t>(1 + i % 28), static_cast<int8_t>(1 + i % 12), 120 + i % 7,
                      static_cast<int8_t>(i % 24), static_cast<int8_t>(i % 60), 0};
    }
    return tasks;
}

bool WriteFileBytes(const std::string& path, const void* data, size_t size)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) &&
                    SetEndOfFile(file) && FlushFileBuffers(file);
    CloseHandle(file);
    return ok && written == size;
}

class SilentPrompts : public TerminalPrompts {
public:
    void Beep() override {}
    void ShowError(HWND, const std::string& text) override { std::printf("error: %s\n", text.c_str()); }
};

// The benchmark never opens a task dialog.
class NoTaskDialogs : public TaskEditor {
public:
    INT_PTR NewTask(HWND, TaskRecord&, ScheduleList&, const TaskEditContext&) override
    {
        return IDCANCEL;
    }
    INT_PTR TaskProperties(HWND, TaskRecord&, ScheduleList&, int&, const TaskEditContext&) override
    {
        return IDCANCEL;
    }
};

HWND MakeHost()
{
    static CWnd host;
    if (!host.IsWindow()) {
        LPCSTR cls = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        host.CreateEx(0, cls, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 900, 600}, nullptr, 0);
    }
    return host;
}

// A bare details list with eight columns, filled with text-callback rows.
double BareFill(HWND host, int count)
{
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                0, 0, 880, 560, host, nullptr, GetModuleHandleA(nullptr), nullptr);
    for (int c = 0; c < 8; ++c) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<char*>("Column");
        column.cx = 100;
        SendMessageA(list, LVM_INSERTCOLUMNA, (WPARAM)c, (LPARAM)&column);
    }
    const double start = Now();
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LVM_SETITEMCOUNT, (WPARAM)count, 0);
    for (int i = 0; i < count; ++i) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = i;
        item.pszText = LPSTR_TEXTCALLBACKA;
        item.lParam = i;
        SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    const double elapsed = Now() - start;
    DestroyWindow(list);
    return elapsed;
}

void Measure(const std::string& folder, int count)
{
    const std::vector<TaskRecord> tasks = MakeTasks(count);
    const std::string path = folder + "bench_tasklist.zsf";
    const std::string plain = folder + "bench_tasklist_plain.zsf";
    const size_t bytes = tasks.size() * sizeof(TaskRecord);
    HWND host = MakeHost();

    CTaskListView view;
    RECT rect = {0, 0, 880, 560};
    view.Create(host, 0xE900, rect);
    view.InsertTaskColumns();
    view.SetSettings(TaskListSettings{});
    SilentPrompts prompts;
    NoTaskDialogs editor;
    ScheduleCommands commands(view, prompts, editor);
    commands.SetSchedulePath(path.c_str());

    std::vector<double> show, bareShow, sorts[8], bareSort, save, plainWrite;
    for (int round = 0; round < kRounds; ++round) {
        WriteFileBytes(path, tasks.data(), bytes);
        const bool oursFirst = round % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == oursFirst) {
                const double start = Now();
                commands.OnRefresh();
                show.push_back(Now() - start);
            } else {
                bareShow.push_back(BareFill(host, count));
            }
        }
        bareSort.push_back(bareShow.back());
        for (int column = 0; column < 8; ++column) {
            TaskListSettings settings = view.GetSettings();
            settings.Sort = column == 0 ? kSortDescending : column;
            view.SetSettings(settings);
            const double start = Now();
            view.SortTaskItems();
            sorts[column].push_back(Now() - start);
        }
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == oursFirst) {
                const double start = Now();
                commands.OnSave();
                save.push_back(Now() - start);
            } else {
                const double start = Now();
                WriteFileBytes(plain, tasks.data(), bytes);
                plainWrite.push_back(Now() - start);
            }
        }
    }
    Report("show (read + fill)", count, show, bareShow);
    for (int column = 0; column < 8; ++column) {
        char what[40];
        std::snprintf(what, sizeof(what), "sort by column %d", column);
        Report(what, count, sorts[column], bareSort);
    }
    Report("save with merge", count, save, plainWrite);
    DeleteFileA(path.c_str());
    DeleteFileA(plain.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&init);
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        folder = temp;
    }
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    for (int count : {1000, 10000})
        Measure(folder, count);
    return 0;
}
