# The main frame's run-now, executive, log, schedule-switch, bar, tool and
# web commands, with the program launcher, in the Terminal's frame library.
target_sources(zubterminal PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainFrameExecutives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFrameLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFrameRunNow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFrameSchedules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFrameTools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFrameWeb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramLauncher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunNow.cpp)
target_link_libraries(zubterminal PUBLIC winmm)
