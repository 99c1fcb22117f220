# The command page of the task property sheet and of the new-task wizard, the
# task command rules, the quote warning and the input box.
add_library(zubtaskcommand STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CCommandPageBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandPageControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandPageDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CProp0.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CQuestBoxDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWizard0.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XAskQuoteDlg.cpp)
target_include_directories(zubtaskcommand PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubtaskcommand PUBLIC zubterminaldialogs zubterminalsettings zubcontrols
                      zubclasslib zubengine comctl32 shell32)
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
