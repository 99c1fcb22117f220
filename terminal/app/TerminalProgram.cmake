# The Terminal program zub.exe: start-up and main frame as a library that the
# tests link as well, and the program around it.
zub_add_part(zubterminal
  SOURCES CMainFrame.cpp CMy0App.cpp DefaultSchedule.cpp StartPlacement.cpp StartupSwitches.cpp
          TerminalHandOver.cpp TerminalProgram.cpp
  LIBS zubterminaldialogs zubterminalapp zubterminalsettings zubcontrols zubmsgserver zubengine
       zubclasslib ole32 comctl32 shell32 advapi32)

# The program links one resource script, zub.rc, which includes the scripts
# of the parts it is made of.
add_executable(zub WIN32 ${CMAKE_CURRENT_LIST_DIR}/ZubMain.cpp ${CMAKE_CURRENT_LIST_DIR}/zub.rc)
target_link_libraries(zub PRIVATE zubterminal)
