// The texts of the Terminal's string table, loaded by their ids.
#pragma once

#include <windows.h>

#include <string>

// The string of the id from the program's string table, whole; empty when
// there is none.
std::string LoadTerminalText(UINT id);
