# The installer: the background window and the three wizard pages as a
# library (the tests run the wizard in process), and the program setup.exe.
add_library(zubsetupwizard STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CSetupApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CSetupLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWizard97.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetupBackground.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetupPages.cpp)
target_include_directories(zubsetupwizard PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubsetupwizard PUBLIC zubinstall zubterminaldialogs zubcontrols zubclasslib
                      comctl32 gdi32)
# The one resource script of a program that shows the wizard: the pages,
# pictures and texts, the installation's messages and the controls kit.
set(ZUB_SETUP_RC ${CMAKE_CURRENT_LIST_DIR}/setup.rc CACHE INTERNAL "")

add_executable(setup WIN32 ${CMAKE_CURRENT_LIST_DIR}/SetupMain.cpp ${ZUB_SETUP_RC})
target_link_libraries(setup PRIVATE zubsetupwizard ole32)
