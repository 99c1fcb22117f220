# GoogleTest, cross-built from Debian's sources, and the helper that declares
# a test program.
set(ZUB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${ZUB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

include(GoogleTest)

# zub_add_gtest(NAME SOURCES src... [LIBS lib...] [DISPLAY] [THEMES] [LOCK name...]
#               [TIMEOUT seconds])
# DISPLAY: the tests need the harness's X server (the wrapper exports DISPLAY
# only to them). THEMES: every test runs twice on the display, as
# "<test>/themed" with the prefix's "ThemeActive" 1 and as "<test>/classic"
# with 0 (the wrapper sets the value before the program starts, and the tests
# hold the lock "theme" meanwhile). LOCK: a resource that tests of different
# programs must not use at once; several names take every one of them. The
# product's Scheduler keys are two: "registry" (HKEY_CURRENT_USER, the User
# Schedule and the message server) and "registry-system" (HKEY_LOCAL_MACHINE,
# the System Schedule and its service).
function(zub_add_gtest name)
  cmake_parse_arguments(ARG "DISPLAY;THEMES" "TIMEOUT" "SOURCES;LIBS;LOCK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(props TIMEOUT ${ARG_TIMEOUT})
  if(ARG_DISPLAY)
    list(APPEND props ENVIRONMENT ZUB_NEEDS_DISPLAY=1 LABELS display)
  endif()
  list(LENGTH ARG_LOCK lock_count)
  if(lock_count EQUAL 1)
    list(APPEND props RESOURCE_LOCK ${ARG_LOCK})
  endif()
  if(ARG_THEMES)
    foreach(theme themed classic)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                           TEST_SUFFIX /${theme} TEST_LIST ${name}_${theme}_TESTS
                           PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT ZUB_NEEDS_DISPLAY=${theme}
                                      LABELS display RESOURCE_LOCK theme)
      # Further locks join "theme" once CTest knows the tests' names.
      if(lock_count GREATER 0)
        zub_write_locks(${name}_${theme} ${name}_${theme}_locks
                        "\${${name}_${theme}_TESTS}" "theme;${ARG_LOCK}")
      endif()
    endforeach()
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ${props})
  if(lock_count GREATER 1)
    zub_write_locks(${name} ${name}_locks "\${${name}_TESTS}" "${ARG_LOCK}")
  endif()
endfunction()

# A list cannot pass through the discovery's properties: the locks are set on
# the tests (an expression of CTest's, over the program's list NAME_TESTS)
# once CTest has read their names.
function(zub_write_locks name id tests locks)
  set(lock_file ${CMAKE_CURRENT_BINARY_DIR}/${id}.cmake)
  file(WRITE ${lock_file}
       "if(${name}_TESTS)\n"
       "  set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK \"${locks}\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${lock_file})
endfunction()

# zub_test_locks(NAME TEST lock...): one test of the program NAME takes these
# locks instead of the program's, so a long test that needs fewer shared
# resources runs beside the tests that hold the others.
function(zub_test_locks name test)
  string(MAKE_C_IDENTIFIER "${name}_${test}_locks" id)
  zub_write_locks(${name} ${id} "\"${test}\"" "${ARGN}")
endfunction()
