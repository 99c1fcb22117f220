// Texts and refusals shared by the task editing's small dialogs.
#pragma once

#include <windows.h>

#include <string>

// A string of the program's string table (empty when missing).
std::string LoadTaskText(UINT id);

// Refuses input as the task dialogs do: a beep, then a message box owned by
// the dialog with the text, the caption "Error" and the error icon.
void RefuseTaskInput(HWND owner, const char* text);
void RefuseTaskInput(HWND owner, UINT textId);
