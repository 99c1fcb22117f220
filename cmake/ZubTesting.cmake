# GoogleTest, cross-built from Debian's sources, and the helper that declares
# a test program.
set(ZUB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${ZUB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

include(GoogleTest)

# zub_add_gtest(NAME SOURCES src... [LIBS lib...] [DISPLAY] [LOCK name]
#               [TIMEOUT seconds])
# DISPLAY: the tests need the harness's X server (the wrapper exports DISPLAY
# only to them). LOCK: a resource that tests of different programs must not
# use at once (for example a registry key shared by the product).
function(zub_add_gtest name)
  cmake_parse_arguments(ARG "DISPLAY" "TIMEOUT;LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(props TIMEOUT ${ARG_TIMEOUT})
  if(ARG_DISPLAY)
    list(APPEND props ENVIRONMENT ZUB_NEEDS_DISPLAY=1 LABELS display)
  endif()
  if(ARG_LOCK)
    list(APPEND props RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ${props})
endfunction()
