# The command page of the task property sheet and of the new-task wizard, the
# task command rules, the quote warning and the input box.
zub_add_part(zubtaskcommand
  SOURCES CCommandPageBase.cpp CommandPageControls.cpp CommandPageDialogs.cpp CommandRules.cpp
          CProp0.cpp CQuestBoxDlg.cpp CWizard0.cpp XAskQuoteDlg.cpp
  LIBS zubterminaldialogs zubterminalsettings zubcontrols zubclasslib zubengine comctl32 shell32)
# The resources are in CommandPage.rc, which the one resource script of each
# program that shows these pages includes.
# InsertTextAtCaret is shared with the task editing's small dialogs: it is
# compiled here only when their library is not part of the build.
if(TARGET zubtaskdialogs)
  target_link_libraries(zubtaskcommand PUBLIC zubtaskdialogs)
else()
  target_sources(zubtaskcommand PRIVATE ${CMAKE_CURRENT_LIST_DIR}/InsertTextAtCaret.cpp)
endif()
# The Terminal links the library for its code and for its resources' include
# path (zub.rc includes CommandPage.rc).
if(TARGET zubterminal)
  target_link_libraries(zubterminal PUBLIC zubtaskcommand)
endif()
