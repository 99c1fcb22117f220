# The task editing's small dialogs (advanced process settings, activity
# interval, shut-down choice, command profiles, computer and user browsers)
# as a library that the task pages, the Options and the tests link.
zub_add_part(zubtaskdialogs
  SOURCES CASetDlg.cpp CIntDlg.cpp CSDNDlg.cpp InsertTextAtCaret.cpp NetBrowse.cpp ProfilesList.cpp
          TaskDialogLists.cpp TaskDialogTexts.cpp XNtwkBrowser.cpp XProfEdit.cpp XProfilesDlg.cpp
          XUsersBrowseDlg.cpp
  LIBS zubterminaldialogs zubterminalsettings zubcontrols zubclasslib zubengine comctl32 comdlg32
       shell32)
# The dialogs' resources are in TaskDialogs.rc, which the one resource script
# of each program that shows them includes (the Terminal's zub.rc); the
# Terminal links the library for its include path and its code.
if(TARGET zubterminal)
  target_link_libraries(zubterminal PUBLIC zubtaskdialogs)
endif()
