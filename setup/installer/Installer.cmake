# The installer: the background window and the three wizard pages as a
# library (the tests run the wizard in process), and the program setup.exe.
zub_add_part(zubsetupwizard
  SOURCES CSetupApp.cpp CSetupLink.cpp CWizard97.cpp SetupBackground.cpp SetupPages.cpp
  LIBS zubinstall zubterminaldialogs zubcontrols zubclasslib comctl32 gdi32)
# The one resource script of a program that shows the wizard: the pages,
# pictures and texts, the installation's messages and the controls kit.
set(ZUB_SETUP_RC ${CMAKE_CURRENT_LIST_DIR}/setup.rc CACHE INTERNAL "")

add_executable(setup WIN32 ${CMAKE_CURRENT_LIST_DIR}/SetupMain.cpp ${ZUB_SETUP_RC})
target_link_libraries(setup PRIVATE zubsetupwizard ole32)
