// Measures the schedule list against the plain file calls on the same bytes:
// reading plus loading the due-today list (as the minute tick loads it, into
// a list kept between loads, and into a new list), one due-now pass over that
// list, and writing (with the same flush), for schedules of 1,000, 10,000 and
// 100,000 tasks. The two sides of each comparison alternate their order from
// round to round; the median is shown with the spread (fastest and slowest
// round).
//   bench_schedule [folder]   (default: the temporary folder)
#include "DueTests.h"
#include "DueTodayList.h"
#include "ScheduleList.h"
#include "TimeSnapshot.h"

#include "BenchTiming.h"
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A schedule of varied tasks: daily, hourly, cycled and at-start tasks on
// chosen weekdays or days of the month; some ran today, some never.
std::vector<TaskRecord> MakeTasks(int count)
{
    std::vector<TaskRecord> tasks(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        TaskRecord& t = tasks[static_cast<size_t>(i)];
        std::memset(&t, 0, sizeof(t));
        std::snprintf(t.Name, sizeof(t.Name), "Task %05d", i);
        std::snprintf(t.Command, sizeof(t.Command), "\"C:\\Program Files\\Tool\\tool.exe\" /job %d", i);
        t.Active = static_cast<int8_t>(i % 17 != 0);
        t.Days = static_cast<int8_t>(i % 3 == 0 ? 0x1F : 0);
        if (i % 3 != 0)
            std::snprintf(t.DaysOfMonth, sizeof(t.DaysOfMonth), "01,%02d,%02d-%02d", 5 + i % 9, 10 + i % 5, 20 + i % 11);
        t.LastDOM = static_cast<int8_t>(i % 5 == 0);
        switch (i % 4) {
        case 0: t.Time = (i * 7) % 1440; t.Post = static_cast<int8_t>(i % 2); break;
        case 1: t.Time = kTimeHourlyBase + i % 60; break;
        case 2: t.Time = 5 + i % 120; t.Cycled = 1; break;
        default: t.Time = kTimeAtStart; break;
        }
        t.ActIntervalEnd = 1439;
        t.ExecLimit = -1;
        t.ExecCnt = -1;
        t.ExecDayLimit = i % 6 == 0 ? 3 : -1;
        t.ProcPriority = NORMAL_PRIORITY_CLASS;
        if (i % 7 == 0) {
            t.LRun.Day = 14;
            t.LRun.Month = 3;
            t.LRun.Year = 105;
            t.LRun.Hour = 7;
        }
    }
    return tasks;
}

bool WritePlain(const std::string& path, const void* bytes, DWORD size)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes, size, &written, nullptr) && written == size;
    ok = ok && SetEndOfFile(file) && FlushFileBuffers(file);
    CloseHandle(file);
    return ok;
}

// The whole file with one ReadFile, into a new buffer as a loader needs, or
// into a ready one (the lower bound, shown for comparison).
bool ReadPlain(const std::string& path, DWORD* total, void* ready = nullptr)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    void* buffer = ready != nullptr ? ready : HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(size.QuadPart));
    DWORD got = 0;
    const bool ok = buffer != nullptr &&
                    ReadFile(file, buffer, static_cast<DWORD>(size.QuadPart), &got, nullptr);
    *total += got;
    if (ready == nullptr)
        HeapFree(GetProcessHeap(), 0, buffer);
    CloseHandle(file);
    return ok;
}

int RunSize(const std::string& folder, int count)
{
    const std::string path = folder + "\\bench_" + std::to_string(count) + ".zsf";
    const std::vector<TaskRecord> tasks = MakeTasks(count);
    const DWORD bytes = static_cast<DWORD>(tasks.size() * sizeof(TaskRecord));
    if (!WritePlain(path, tasks.data(), bytes)) {
        std::printf("cannot write %s (%lu)\n", path.c_str(), GetLastError());
        return 1;
    }

    SYSTEMTIME st{};
    st.wYear = 2005;
    st.wMonth = 3;
    st.wDay = 14;
    st.wDayOfWeek = 1;
    st.wHour = 12;
    st.wMinute = 30;
    const TimeSnapshot now = MakeTimeSnapshot(st);
    const int rounds = count <= 1000 ? 41 : count <= 10000 ? 15 : 5;

    // Reading plus loading the due-today list, beside a plain read into a
    // new buffer and into a ready one. The tick's list keeps its block from
    // one load to the next; a new list allocates it every time.
    CDueTodayList list;
    list.SetFileName(path.c_str());
    std::vector<double> load, freshLoad, plainRead, readyRead, duePass;
    std::vector<char> ready(bytes);
    DWORD sink = 0;
    int dueNow = 0;
    bool failed = false;
    auto timeLoad = [&](CDueTodayList& target, std::vector<double>& times) {
        double t0 = Now();
        if (target.Open(0) != 0 || target.LoadDueToday(now, false) != 0)
            failed = true;
        target.Close();
        times.push_back(Now() - t0);
    };
    auto timeRead = [&](void* buffer, std::vector<double>& times) {
        double t0 = Now();
        if (!ReadPlain(path, &sink, buffer))
            failed = true;
        times.push_back(Now() - t0);
    };
    for (int r = 0; r < rounds && !failed; ++r) {
        auto sides = [&] {
            timeLoad(list, load);
            CDueTodayList fresh;
            fresh.SetFileName(path.c_str());
            timeLoad(fresh, freshLoad);
        };
        auto plain = [&] {
            timeRead(nullptr, plainRead);
            timeRead(ready.data(), readyRead);
        };
        if (r % 2 == 0) {
            sides();
            plain();
        } else {
            plain();
            sides();
        }

        double t3 = Now();
        int due = 0;
        for (int i = 0; i < list.GetCount(); ++i)
            due += IsTaskDueNow(now, *list.GetTask(i), false, false) ? 1 : 0;
        duePass.push_back(Now() - t3);
        dueNow = due;
    }
    if (failed) {
        std::printf("load or plain read failed\n");
        return 1;
    }
    const int dueToday = list.GetCount();

    // Writing the whole image back, beside a plain write of the same bytes
    // with the same flush.
    ScheduleList image;
    image.SetFileName(path.c_str());
    if (image.Open(1) != 0 || image.Read() != 0) {
        std::printf("read failed\n");
        return 1;
    }
    image.Close();
    std::vector<double> write, plainWrite;
    for (int r = 0; r < rounds; ++r) {
        auto listSide = [&] {
            double t0 = Now();
            const bool ok = image.Open(1) == 0 && image.Write() == 0;
            image.Close();
            write.push_back(Now() - t0);
            return ok;
        };
        auto plainSide = [&] {
            double t0 = Now();
            const bool ok = WritePlain(path, tasks.data(), bytes);
            plainWrite.push_back(Now() - t0);
            return ok;
        };
        const bool ok = r % 2 == 0 ? listSide() && plainSide() : plainSide() && listSide();
        if (!ok) {
            std::printf("write failed\n");
            return 1;
        }
    }
    DeleteFileA(path.c_str());

    const double mLoad = Median(load), mRead = Median(plainRead), mReady = Median(readyRead);
    const double mWrite = Median(write), mPlainWrite = Median(plainWrite);
    std::printf("%6d tasks (%lu bytes), median of %d rounds [fastest-slowest]; %d due today, %d due at 12:30\n",
                count, bytes, rounds, dueToday, dueNow);
    std::printf("  load due-today list, kept block  %s\n", Spread(load, 3).c_str());
    std::printf("  load due-today list, new list    %s\n", Spread(freshLoad, 3).c_str());
    std::printf("  plain ReadFile, new buffer       %s\n", Spread(plainRead, 3).c_str());
    std::printf("  plain ReadFile, ready buffer     %s\n", Spread(readyRead, 3).c_str());
    std::printf("  load / read into new buffer   %.2f (target 1.5);  load / read into ready buffer %.2f;"
                "  new list / kept block %.2f\n",
                mLoad / mRead, mLoad / mReady, Median(freshLoad) / mLoad);
    std::printf("  due-now pass over the list       %s\n", Spread(duePass, 3).c_str());
    std::printf("  write (with flush)               %s\n", Spread(write, 3).c_str());
    std::printf("  plain WriteFile (with flush)     %s\n", Spread(plainWrite, 3).c_str());
    std::printf("  write / plain write %.2f (target 3)\n", mWrite / mPlainWrite);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    char folder[MAX_PATH];
    if (argc > 1) {
        std::snprintf(folder, sizeof(folder), "%s", argv[1]);
    } else {
        DWORD n = GetTempPathA(MAX_PATH, folder);
        if (n == 0 || n >= MAX_PATH)
            return 1;
        if (n > 0 && folder[n - 1] == '\\')
            folder[n - 1] = '\0';
    }
    int result = 0;
    for (int count : {1000, 10000, 100000})
        result |= RunSize(folder, count);
    return result;
}
