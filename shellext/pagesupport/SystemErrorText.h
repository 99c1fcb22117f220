// The system's text for an error code.
#pragma once

#include <windows.h>

#include <string>

// The message in the neutral language's default sublanguage, without
// inserts and without its line break; empty when the system has none.
std::string SystemErrorText(DWORD code);
