// Putting a chosen or dropped path into an edit field: it replaces the
// field's text, or, with Shift held, goes in at the caret (over the
// selection).
#pragma once

#include <windows.h>

// Sets the edit's text (up to 1023 characters are kept) to the part before
// the selection, then text, then the part from the selection's end on. With
// no selection the text goes in at the caret.
void InsertTextAtCaret(HWND edit, const char* text);

// True while a Shift key is down.
bool IsShiftHeld();

// InsertTextAtCaret when insert is true, else the edit's text := text. A
// result longer than the edit's limit is refused (a beep and the "Error" box,
// owned by the edit's dialog, naming the limit) and the edit keeps its text:
// the field never holds a path cut short. true when the edit took the text.
bool PutPathIntoEdit(HWND edit, const char* text, bool insert);

// The first file dropped on a dialog goes into its edit field as a chosen
// path does (Shift read after the drop), with a beep; the drop is released
// and the dialog made the active window. A drop whose name cannot be had
// changes nothing. true when the edit took the path.
bool PutDroppedFileIntoEdit(HWND dialog, HWND edit, HDROP drop);
