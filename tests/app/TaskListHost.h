// A top-level window holding a task list over a scratch schedule, as the
// main window holds it: the list fills the client area, its notifications
// reach it through the window's reflection.
#pragma once

#include "AppTestSupport.h"
#include "CTaskListView.h"
#include "DialogDriving.h"
#include "ScheduleCommands.h"

#include "TestFiles.h"
#include "TestTasks.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The constructor builds a frame window with a task list inside it, gives the list its columns and
// icons, and points the schedule commands at a file in a scratch folder. Load writes records to
// that file and lets the commands read them back, so the list is filled by the real loading path.
// Tests then act through the public members and read the result by item index or name.
class TaskListHost {
public:
    TaskListHost()
    {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
        const RECT frame = {40, 40, 40 + 900, 40 + 360};
        LPCSTR cls = CWnd::RegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                            (HBRUSH)(COLOR_BTNFACE + 1));
        EXPECT_TRUE(window.CreateEx(0, cls, "Zub task list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame,
                                    nullptr, 0));
        RECT client;
        window.GetClientRect(&client);
        // Set before Create, so the list window does not exist yet at this point.
        view.SetFlatBorder(1);
        EXPECT_TRUE(view.Create(window, 0xE900, client));
        view.InsertTaskColumns();
        images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
        large = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 2, 0);
        // Both lists get the same two icons in the same order, so an image index means the same
        // picture in either size.
        for (HIMAGELIST list : {images, large}) {
            ImageList_AddIcon(list, LoadIcon(nullptr, IDI_APPLICATION));
            ImageList_AddIcon(list, LoadIcon(nullptr, IDI_HAND));
        }
        view.SetImageList(images, LVSIL_SMALL);
        view.SetImageList(large, LVSIL_NORMAL);
        folder = TestScratchFolder("tasklist");
        path = folder + "list.zsf";
        commands.SetSchedulePath(path.c_str());
    }

    ~TaskListHost()
    {
        // The child goes before its parent, whose destruction would take it along; the image lists
        // go last, when no window can draw from them.
        view.DestroyWindow();
        window.DestroyWindow();
        ImageList_Destroy(images);
        ImageList_Destroy(large);
    }

    void Load(const std::vector<TaskRecord>& tasks)
    {
        // A failed ASSERT leaves only Load, not the calling test.
        ASSERT_TRUE(WriteSchedule(path, tasks));
        commands.OnRefresh();
        // The errors pile up over the whole test, so Load fails if an earlier step has already
        // recorded one.
        ASSERT_TRUE(prompts.errors.empty());
        PumpMessagesFor(50);
    }

    // The names of the items in list order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < view.GetItemCount(); ++i)
            names.push_back(view.GetTaskName(i));
        return names;
    }

    std::string Cell(int item, int column) const { return ListCellText(view, item, column); }

    // The first item wins when names repeat, and -1 means that there is no such item.
    int Find(const char* name) const
    {
        for (int i = 0; i < view.GetItemCount(); ++i)
            if (view.GetTaskName(i) == name)
                return i;
        return -1;
    }

    CWnd window;
    CTaskListView view;
    RecordingPrompts prompts;
    ScriptedEditor editor;
    // Built from the three members above; members are initialised in order of declaration, so it
    // has to stay after them.
    ScheduleCommands commands{view, prompts, editor};
    HIMAGELIST images = nullptr;
    HIMAGELIST large = nullptr;
    std::string folder;
    std::string path;
};

// A task of a type at a time, for the sample schedules.
inline TaskRecord SampleTask(const char* name, int type, int time, int active)
{
    // Fields not set below keep the values of an every-minute task, so the record is complete.
    TaskRecord task = EveryMinuteTask(name, "notepad.exe");
    task.Type = static_cast<int8_t>(type);
    task.Cycled = 0;
    task.Time = time;
    task.Active = static_cast<int8_t>(active);
    task.Post = 0;
    return task;
}
