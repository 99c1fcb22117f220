# The Terminal's small dialogs (About, new user, schedule selection, schedule
# properties, system information, tip of the day) and the file and folder
# choosers, as a library the Terminal and its tests link.
zub_add_part(zubterminaldialogs
  SOURCES AboutDlg.cpp DialogSettings.cpp DroppedFile.cpp FileChoosers.cpp NUSRDlg.cpp
          ScdPropsPage.cpp SelSchedDlg.cpp SysInfo.cpp SysInfoTexts.cpp TerminalCaptions.cpp
          TipOfDayDlg.cpp
  LIBS zubterminalsettings zubcontrols zubclasslib zubengine comdlg32 shell32 ole32 version
       advapi32)
# The dialogs' resources are in TerminalDialogs.rc, which the one resource
# script of each program that shows them includes.
# The tips file ships beside the program.
configure_file(${CMAKE_CURRENT_LIST_DIR}/tips.txt ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tips.txt
               COPYONLY)
