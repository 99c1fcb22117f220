# What the Terminal's main frame takes from the task editing: the editor that
# shows the wizard and the task properties dialog, and the boxes with the
# input box.
zub_add_part(zubtaskediting
  SOURCES TaskDialogEditor.cpp TaskDialogPrompts.cpp
  LIBS zubtaskschedule zubtaskcommand zubtaskdialogs zubterminalapp)
target_link_libraries(zubterminal PUBLIC zubtaskediting)
