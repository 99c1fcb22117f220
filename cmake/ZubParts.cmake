# zub_add_part(<name> SOURCES <file>... LIBS <library>...): a static library
# for one part of a subsystem, its sources named relative to the folder of
# the list file that calls this. That folder is the part's public include
# path, and the LIBS are linked publicly.
function(zub_add_part name)
  cmake_parse_arguments(PART "" "" "SOURCES;LIBS" ${ARGN})
  list(TRANSFORM PART_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  add_library(${name} STATIC ${PART_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(${name} PUBLIC ${PART_LIBS})
endfunction()
