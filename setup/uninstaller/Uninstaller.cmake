# The uninstaller unsetup.exe: message boxes only, with the routines it
# shares with the installer.
add_library(zubuninstall STATIC ${CMAKE_CURRENT_LIST_DIR}/Uninstaller.cpp)
target_include_directories(zubuninstall PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubuninstall PUBLIC zubsetupshared zubshextcore zubengine shell32 ole32
                      advapi32)

add_executable(unsetup WIN32 ${CMAKE_CURRENT_LIST_DIR}/UnsetupMain.cpp
               ${CMAKE_CURRENT_LIST_DIR}/unsetup.rc)
target_link_libraries(unsetup PRIVATE zubuninstall)
