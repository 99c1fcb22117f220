# The Terminal's small dialogs (About, new user, schedule selection, schedule
# properties, system information, tip of the day) and the file and folder
# choosers, as a library the Terminal and its tests link.
add_library(zubterminaldialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AboutDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DroppedFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileChoosers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NUSRDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScdPropsPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelSchedDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysInfoTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminalCaptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipOfDayDlg.cpp)
target_include_directories(zubterminaldialogs PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubterminaldialogs PUBLIC zubterminalsettings zubcontrols zubclasslib zubengine
                      comdlg32 shell32 ole32 version advapi32)
# The dialogs' resources are in TerminalDialogs.rc, which the one resource
# script of each program that shows them includes.
# The tips file ships beside the program.
configure_file(${CMAKE_CURRENT_LIST_DIR}/tips.txt ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tips.txt
               COPYONLY)
