# Task export and import, the old schedule converter and the diagnostics
# report, as a library the Terminal and its tests link; the main frame's
# Export and Import handlers join the Terminal's library.
zub_add_part(zubterminaltools
  SOURCES Converter.cpp DiagDlg.cpp DiagnosticReport.cpp LegacyTaskRecord.cpp TaskExportFile.cpp
          TaskTransfer.cpp
  LIBS zubterminalapp zubterminaldialogs zubterminalsettings zubcontrols zubengine zubclasslib
       zubbase shell32 comctl32 advapi32 user32)
# Its resources are in TerminalTools.rc, which the one resource script of
# each program that uses them includes.
target_sources(zubterminal PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainFrameTransfer.cpp)
target_link_libraries(zubterminal PUBLIC zubterminaltools)
