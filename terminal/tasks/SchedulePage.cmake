# The day-and-time page of the task property sheet and of the new-task wizard,
# the task schedule rules, the task properties dialog and the wizard.
zub_add_part(zubtaskschedule
  SOURCES CProp1.cpp CSchedulePageBase.cpp CProperties.cpp CWizard.cpp CWizard1.cpp
          SchedulePageControls.cpp SchedulePageQuestions.cpp ScheduleRules.cpp XProps.cpp
  LIBS zubtaskdialogs zubterminaldialogs zubterminalsettings zubcontrols zubclasslib zubengine comctl32 shell32)
# The resources are in SchedulePage.rc, which the one resource script of each
# program that shows these pages includes.
