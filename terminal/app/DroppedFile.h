// Files dropped on a dialog with a path field: the first file's path goes
// into the field.
#pragma once

#include <windows.h>
#include <shellapi.h>

// Puts the first dropped file's path (up to 1299 characters) into edit,
// releases the drop, beeps and makes dialog the active window.
void TakeDroppedFile(HDROP drop, HWND edit, HWND dialog);
