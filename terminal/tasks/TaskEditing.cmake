# What the Terminal's main frame takes from the task editing: the editor that
# shows the wizard and the task properties dialog, and the boxes with the
# input box.
add_library(zubtaskediting STATIC
  ${CMAKE_CURRENT_LIST_DIR}/TaskDialogEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskDialogPrompts.cpp)
target_include_directories(zubtaskediting PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zubtaskediting PUBLIC zubtaskschedule zubtaskcommand zubtaskdialogs
                      zubterminalapp)
target_link_libraries(zubterminal PUBLIC zubtaskediting)
