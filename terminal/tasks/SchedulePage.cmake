# The day-and-time page of the task property sheet and of the new-task wizard,
# the task schedule rules, the task properties dialog and the wizard.
add_library(zubtaskschedule STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CProp1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CSchedulePageBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CProperties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWizard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWizard1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchedulePageControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchedulePageQuestions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScheduleRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XProps.cpp)
target_include_directories(zubtaskschedule PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubtaskschedule PUBLIC zubterminaldialogs zubterminalsettings zubcontrols
                      zubclasslib zubengine comctl32 shell32)
# The resources are in SchedulePage.rc, which the one resource script of each
# program that shows these pages includes.
