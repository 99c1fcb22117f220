// zubsample: writes the sample User Schedule that the run command starts the
// user executive on. Four tasks that show themselves within a few minutes:
//   "Minute stamp"   every minute appends the time to <folder>\minutes.txt
//   "Stretch break"  every 5 minutes pops up a message on this computer
//   "Missing tool"   every 3 minutes fails to start a program that does not
//                    exist, so the log shows an error line
//   "Old report"     every 4 minutes cannot start its program either, and its
//                    fallback command writes a line to <folder>\fallback.txt
// Usage: zubsample <schedule file> <folder for the tasks' output>
#include "TaskRecord.h"
#include "TextUtils.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A task that repeats every period minutes on every day, all day long.
TaskRecord CycledTask(const char* name, int type, int period)
{
    TaskRecord task;
    memset(&task, 0, sizeof(task));
    CopyText(task.Name, sizeof(task.Name), name);
    task.Active = 1;
    task.Type = static_cast<int8_t>(type);
    task.Days = 0x7F;
    task.Months = 0;
    task.Cycled = 1;
    task.Time = period;
    task.ActIntervalBeg = 0;
    task.ActIntervalEnd = 23 * 60 + 59;
    task.ExecLimit = -1;
    task.ExecCnt = -1;
    task.ExecDayLimit = -1;
    task.ProcPriority = NORMAL_PRIORITY_CLASS;
    return task;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: zubsample <schedule file> <output folder>\n");
        return 2;
    }
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, sizeof(system));
    const std::string cmd = std::string("\"") + system + "\\cmd.exe\"";
    const std::string folder = argv[2];

    constexpr int kTasks = 4;
    TaskRecord tasks[kTasks];
    tasks[0] = CycledTask("Minute stamp", TaskApplication, 1);
    CopyText(tasks[0].Command, sizeof(tasks[0].Command),
             (cmd + " /c echo %ZUB.YEAR%-%ZUB.MONTH%-%ZUB.DAY% %ZUB.HOUR%:%ZUB.MINUTE% "
                    "the minute task ran>> \"" + folder + "\\minutes.txt\"")
                 .c_str());
    tasks[0].Window = 3;  // hidden

    tasks[1] = CycledTask("Stretch break", TaskMessage, 5);
    CopyText(tasks[1].Command, sizeof(tasks[1].Command),
             "Time to stand up and stretch. (A message task of the sample schedule: it "
             "comes back every five minutes.)");
    CopyText(tasks[1].StartUp, sizeof(tasks[1].StartUp), ".");

    tasks[2] = CycledTask("Missing tool", TaskApplication, 3);
    CopyText(tasks[2].Command, sizeof(tasks[2].Command),
             "\"C:\\No such folder\\tool.exe\" --sync");

    tasks[3] = CycledTask("Old report", TaskApplication, 4);
    CopyText(tasks[3].Command, sizeof(tasks[3].Command),
             "\"C:\\No such folder\\report.exe\"");
    CopyText(tasks[3].OnFail, sizeof(tasks[3].OnFail),
             (cmd + " /c echo %ZUB.HOUR%:%ZUB.MINUTE% the fallback ran for %USERNAME%>> \"" +
              folder + "\\fallback.txt\"")
                 .c_str());
    tasks[3].Window = 3;

    FILE* file = fopen(argv[1], "wb");
    if (file == nullptr) {
        fprintf(stderr, "zubsample: cannot create %s\n", argv[1]);
        return 1;
    }
    size_t written = fwrite(tasks, sizeof(TaskRecord), kTasks, file);
    int closed = fclose(file);
    if (written != kTasks || closed != 0) {
        fprintf(stderr, "zubsample: cannot write %s\n", argv[1]);
        return 1;
    }
    printf("zubsample: wrote %d tasks to %s\n", kTasks, argv[1]);
    return 0;
}
