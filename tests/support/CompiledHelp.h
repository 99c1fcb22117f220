// Reading a compiled HTML help file (.chm) as the help viewer does, through
// the system's storage for such files (itss), without starting a viewer.
#pragma once

#include <string>

// The bytes of one page ("General.htm", "/General.htm" or a table of
// contents such as "toc.hhc") of the help file; empty when the file cannot
// be opened or holds no such page. found tells the two apart from an empty
// page.
std::string ReadCompiledHelpPage(const std::string& helpFile, const std::string& page,
                                 bool* found = nullptr);

// A help location as the help commands name it, "<file>::/<page>": the page
// of that file, as ReadCompiledHelpPage.
std::string ReadHelpLocation(const std::string& location, bool* found = nullptr);
