# The task editing's small dialogs (advanced process settings, activity
# interval, shut-down choice, command profiles, computer and user browsers)
# as a library that the task pages, the Options and the tests link.
add_library(zubtaskdialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CASetDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CIntDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CSDNDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InsertTextAtCaret.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetBrowse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfilesList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskDialogLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskDialogTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XNtwkBrowser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XProfEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XProfilesDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XUsersBrowseDlg.cpp)
target_include_directories(zubtaskdialogs PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubtaskdialogs PUBLIC zubterminaldialogs zubterminalsettings zubcontrols
                      zubclasslib zubengine comctl32 comdlg32 shell32)
# The dialogs' resources are in TaskDialogs.rc, which the one resource script
# of each program that shows them includes (the Terminal's zub.rc); the
# Terminal links the library for its include path and its code.
if(TARGET zubterminal)
  target_link_libraries(zubterminal PUBLIC zubtaskdialogs)
endif()
