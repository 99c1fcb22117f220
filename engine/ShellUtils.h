// Windows shell and window helpers shared by the programs.
#pragma once

#include <windows.h>

#include <cstddef>

// Flashes the window's caption for half a second, then brings the window to
// the front.
void FlashAndActivateWindow(HWND window);

// The path of a shell folder (a CSIDL value) into path, or an empty text when
// the shell cannot name it. Returns the shell's result code.
HRESULT GetSpecialFolderPath(char* path, size_t pathSize, int folderId);

// Creates a shell link to target with the description and saves it as
// linkPath. The COM result of the first failing step, or of the save. COM
// must be initialised by the caller.
HRESULT CreateShellLink(const char* target, const char* linkPath, const char* description);
