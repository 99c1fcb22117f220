# The Terminal's settings store, the help opener, the loader of its string
# table's texts and the small routines the Terminal's pages share.
add_library(zubterminalsettings STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BitMasks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaysOfMonth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpTopic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailNotifySettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminalText.cpp)
target_include_directories(zubterminalsettings PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubterminalsettings PUBLIC zubmsgserver zubengine zubbase)
# The help opener's message is in HelpTopic.rc, which the one resource script
# of each program that uses the store includes.
