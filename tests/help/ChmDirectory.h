// A small reader of the directory of a compiled HTML help file (.chm, the
// ITSF container): the names of the files stored in it with their content
// section, offset and length. It reads only the directory, not the content
// (which chmcmd stores compressed); the tests read content through the help
// viewer's own storage component.
//
// The container: an "ITSF" header (version 3) whose section table gives the
// directory's offset; the directory is an "ITSP" header followed by chunks of
// a fixed size. "PMGL" chunks list entries one after another from offset 20:
// name length, name (UTF-8), section, offset and length, each number a
// variable-length integer of 7-bit groups, most significant first, with the
// top bit set on every byte but the last. The chunk's last bytes, as many as
// its free-space field says, hold no entries. "PMGI" chunks only index the
// listing chunks and are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ChmEntry {
    std::string name;  // "/General.htm", "/#SYSTEM", "::DataSpace/..."
    uint64_t section = 0;
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Reads the directory of the file's bytes. False with a reason in error for
// anything that is not a well-formed container (the entries read so far are
// then not to be trusted).
bool ReadChmDirectory(const std::string& bytes, std::vector<ChmEntry>& entries, std::string& error);
