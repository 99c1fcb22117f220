// CTaskListView: the task list of the main window. One item per task of the
// shown schedule (text the name, image 0 active / 1 inactive, item data the
// task's record), eight columns in the details view whose cells, row colours
// and tips are computed on request, sorting by a clicked column, the view
// modes and the selection commands. It is created as a child of any window
// (the main frame makes it its pane); the notifications it answers reach it
// through the parent's reflection, the others (clicks, double clicks, Return)
// go on to the parent.
#pragma once

#include "CListCtrlEx.h"
#include "ScheduleList.h"
#include "TaskListSettings.h"
#include "TaskListTexts.h"

#include <functional>
#include <string>
#include <vector>

class CTaskListView : public CListCtrlEx {
public:
    CTaskListView();
    ~CTaskListView() override;

    // A details-view list with single-line labels and shared image lists.
    BOOL Create(HWND parent, UINT id, const RECT& rect);
    // The eight columns; null widths or headings take the built-in ones.
    void InsertTaskColumns(const int* widths = nullptr, const char* const* headings = nullptr);

    // The shown schedule; the items point into it, so its owner refills the
    // list after every change (FillTaskList).
    void SetSchedule(ScheduleList* schedule) { m_schedule = schedule; }
    ScheduleList* GetSchedule() const { return m_schedule; }

    // Applies the settings: view mode, colours, sort arrows.
    void SetSettings(const TaskListSettings& settings);
    const TaskListSettings& GetSettings() const { return m_settings; }

    // Three header bitmaps (no arrow, ascending, descending); the list draws
    // its own when none are given. The list does not own them.
    void SetSortBitmaps(HBITMAP none, HBITMAP ascending, HBITMAP descending);

    // Called at the end of every refill (task count, focus, toolbar sizes).
    void SetFillHook(std::function<void()> hook) { m_fillHook = std::move(hook); }

    // Rebuilds the items from the schedule and sorts them.
    void FillTaskList();
    // Sorts the items by the current sort code.
    void SortTaskItems();
    // A click on column c: the new sort code, the arrows, the sort.
    void OnColumnClick(int column);

    // TRUE when the point (client coordinates; -1, -1 the cursor) lies on an
    // item or a sub-item.
    BOOL HitTestTask(int x, int y) const;

    void OnViewDetails();
    void OnViewList();
    void OnViewLargeIcons();
    int GetView() const { return m_settings.View; }
    int GetSort() const { return m_settings.Sort; }

    void OnSelectAll();
    void OnUnselectAll();
    void OnInvertSelection();

    // The name of an item as the commands take it: column 0, at most 64
    // characters, blanks trimmed at both ends.
    std::string GetTaskName(int item) const;
    // The record an item points to, or null when it is not one of the
    // schedule's records.
    const TaskRecord* GetItemTask(int item) const;
    // The records of the items in any of states (LVIS_SELECTED, LVIS_FOCUSED
    // or both), in item order: each item's own record, also among tasks of
    // one name. Items that no longer point into the schedule are left out.
    // The commands that act on the chosen tasks take them from here.
    std::vector<TaskRecord*> GetChosenTasks(UINT states) const;

    // The texts the cells and the tip get, from the settings.
    TaskTextOptions GetTextOptions() const;

protected:
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    void OnGetDispInfo(NMLVDISPINFOA* info);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
    void OnGetInfoTip(NMLVGETINFOTIPA* tip);
    void SetViewType(DWORD type, int view);
    void ApplyColors();
    void ShowSortArrows(int oldCode);
    void SetHeaderBitmap(int column, HBITMAP bitmap);
    void MakeSortBitmaps();
    void ReleaseSortBitmaps();
    bool IsScheduleRecord(const TaskRecord* task) const;
    static int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM sortCode);

    ScheduleList* m_schedule;
    TaskListSettings m_settings;
    std::function<void()> m_fillHook;
    std::string m_cell;  // the text of the cell being asked for
    std::string m_tip;   // the text of the tip being asked for
    HBITMAP m_sortBitmaps[3];
    bool m_ownBitmaps;
};
