// The file and folder choosers of every Browse button, and the version of the
// system's common controls.
#pragma once

#include <windows.h>

// Shows the common Open (save 0) or Save (save 1) dialog with the title, the
// owner and the filters (pairs of name and pattern separated by '|', ending
// with "||"; the text is changed in place, each '|' becoming a zero), the
// first filter chosen and the default extension. 0 when a file was chosen
// (its full path copied into path, at least 1300 characters), 1 when the
// dialog was cancelled or failed (path untouched).
int ChooseFile(const char* title, char* path, HWND owner, char* filter,
               const char* defaultExtension, BOOL save);

// Shows the shell's folder browser (root: the desktop; file-system folders
// only; the new dialog style, which needs COM initialised on the thread). 0
// when a folder was chosen (its path in path, at least 260 characters), 1
// otherwise.
int ChooseFolder(const char* title, char* path, HWND owner);

// The version of comctl32.dll in the system folder as major * 100 + minor
// (581 for 5.81); 0 when its version information cannot be read.
int GetComctl32Version();
