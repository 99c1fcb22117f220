// Conversions between ANSI text (the system code page) and UTF-16 for the
// calls that need wide text. Both always terminate the output and never write
// more than outputCount characters; a text that does not fit is cut.
#pragma once

#include <cstddef>

wchar_t* AnsiToWide(const char* text, wchar_t* output, size_t outputCount);
char* WideToAnsi(const wchar_t* text, char* output, size_t outputCount);
