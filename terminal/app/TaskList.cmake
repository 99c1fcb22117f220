# The Terminal application's pieces: the task list and the schedule commands.
add_library(zubterminalapp STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CListCtrlEx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTaskListView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScheduleCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScheduleMerge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskListTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminalPrompts.cpp)
target_include_directories(zubterminalapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubterminalapp PUBLIC zubterminalsettings zubcontrols zubmsgserver zubengine
                      zubclasslib comctl32 shell32 user32 gdi32 advapi32)
# The texts of the task list are in TaskList.rc, which the one resource
# script of each program that shows the list includes.
