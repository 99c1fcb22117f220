# Task export and import, the old schedule converter and the diagnostics
# report, as a library the Terminal and its tests link; the main frame's
# Export and Import handlers join the Terminal's library.
add_library(zubterminaltools STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Converter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiagDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiagnosticReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LegacyTaskRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskExportFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskTransfer.cpp)
target_include_directories(zubterminaltools PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubterminaltools PUBLIC zubterminalapp zubterminaldialogs zubterminalsettings
                      zubcontrols zubengine zubclasslib zubbase shell32 comctl32 advapi32 user32)
# Its resources are in TerminalTools.rc, which the one resource script of
# each program that uses them includes.
target_sources(zubterminal PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainFrameTransfer.cpp)
target_link_libraries(zubterminal PUBLIC zubterminaltools)
