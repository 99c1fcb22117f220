# The Terminal application's pieces: the task list and the schedule commands.
zub_add_part(zubterminalapp
  SOURCES CListCtrlEx.cpp CTaskListView.cpp ScheduleCommands.cpp ScheduleMerge.cpp TaskListTexts.cpp
          TerminalPrompts.cpp
  LIBS zubterminalsettings zubcontrols zubmsgserver zubengine zubclasslib comctl32 shell32 user32
       gdi32 advapi32)
# The texts of the task list are in TaskList.rc, which the one resource
# script of each program that shows the list includes.
