# The Terminal program zub.exe: start-up and main frame as a library that the
# tests link as well, and the program around it.
add_library(zubterminal STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CMainFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMy0App.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefaultSchedule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupSwitches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminalHandOver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminalProgram.cpp)
target_include_directories(zubterminal PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubterminal PUBLIC zubterminaldialogs zubterminalapp zubterminalsettings
                      zubcontrols zubmsgserver zubengine zubclasslib ole32 comctl32 shell32
                      advapi32)

# The program links one resource script, zub.rc, which includes the scripts
# of the parts it is made of.
add_executable(zub WIN32 ${CMAKE_CURRENT_LIST_DIR}/ZubMain.cpp ${CMAKE_CURRENT_LIST_DIR}/zub.rc)
target_link_libraries(zub PRIVATE zubterminal)
