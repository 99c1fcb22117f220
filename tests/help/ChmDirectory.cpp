/*
 * Lists the entries of a compiled HTML Help file held in memory, going from the file header to the
 * directory header and then through the chunks in order. ReadChmDirectory proves that the headers
 * and chunks lie inside the buffer before they are read, because the helpers below it do not check
 * that themselves. When it fails, entries may still hold what earlier chunks gave.
 */
#include "ChmDirectory.h"

#include <cstring>

namespace {

uint32_t ReadU32(const std::string& bytes, size_t at)
{
    // Little-endian: starting at the last byte puts it highest, so 54 00 00 00 gives 0x54.
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

uint64_t ReadU64(const std::string& bytes, size_t at)
{
    return static_cast<uint64_t>(ReadU32(bytes, at)) |
           (static_cast<uint64_t>(ReadU32(bytes, at + 4)) << 32);
}

// A variable-length integer at 'at', not reading at or past 'end'.
bool ReadEncInt(const std::string& bytes, size_t& at, size_t end, uint64_t& value)
{
    value = 0;
    // Seven bits a byte, highest group first, with the top bit set while more follow: 81 00 gives
    // (1 << 7) | 0 = 128. Ten bytes are enough for 64 bits; a longer run is refused.
    for (int count = 0; count < 10; ++count) {
        if (at >= end)
            return false;
        unsigned char byte = static_cast<unsigned char>(bytes[at++]);
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

bool ReadListingChunk(const std::string& bytes, size_t chunk, size_t chunkSize,
                      std::vector<ChmEntry>& entries, std::string& error)
{
    uint32_t freeSpace = ReadU32(bytes, chunk + 4);
    // The caller ensures a chunk size of at least 32, so the subtraction cannot wrap. With 4096
    // bytes and 96 free, entries run from offset 20 to 4000.
    if (freeSpace > chunkSize - 20) {
        error = "listing chunk with a free space larger than the chunk";
        return false;
    }
    size_t at = chunk + 20;
    size_t end = chunk + chunkSize - freeSpace;
    while (at < end) {
        uint64_t nameLength = 0;
        // Comparing with the room left, rather than adding the length to at, keeps a huge length
        // from overflowing.
        if (!ReadEncInt(bytes, at, end, nameLength) || nameLength > end - at) {
            error = "directory entry cut off";
            return false;
        }
        ChmEntry entry;
        entry.name.assign(bytes, at, static_cast<size_t>(nameLength));
        at += static_cast<size_t>(nameLength);
        if (!ReadEncInt(bytes, at, end, entry.section) || !ReadEncInt(bytes, at, end, entry.offset) ||
            !ReadEncInt(bytes, at, end, entry.length)) {
            error = "directory entry cut off";
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

bool ReadChmDirectory(const std::string& bytes, std::vector<ChmEntry>& entries, std::string& error)
{
    entries.clear();
    // 0x58 is where the last field read from this header ends (0x50 plus 8 bytes).
    if (bytes.size() < 0x58 || bytes.compare(0, 4, "ITSF") != 0) {
        error = "no ITSF header";
        return false;
    }
    uint64_t directory = ReadU64(bytes, 0x48);
    uint64_t directoryLength = ReadU64(bytes, 0x50);
    // The first test keeps the subtraction in the second from wrapping.
    if (directory > bytes.size() || directoryLength > bytes.size() - directory ||
        directoryLength < 0x54) {
        error = "directory outside the file";
        return false;
    }
    size_t dir = static_cast<size_t>(directory);
    if (bytes.compare(dir, 4, "ITSP") != 0) {
        error = "no ITSP directory header";
        return false;
    }
    uint32_t headerLength = ReadU32(bytes, dir + 8);
    uint32_t chunkSize = ReadU32(bytes, dir + 0x10);
    uint32_t chunkCount = ReadU32(bytes, dir + 0x2C);
    // The product is 64-bit, so a large count cannot wrap past the check.
    if (headerLength < 0x54 || chunkSize < 32 || chunkSize > 0x100000 ||
        headerLength + static_cast<uint64_t>(chunkSize) * chunkCount > directoryLength) {
        error = "directory chunks do not fit the directory";
        return false;
    }
    for (uint32_t i = 0; i < chunkCount; ++i) {
        size_t chunk = dir + headerLength + static_cast<size_t>(i) * chunkSize;
        // Only PMGL chunks yield entries; PMGI index chunks are stepped over.
        if (bytes.compare(chunk, 4, "PMGL") == 0) {
            if (!ReadListingChunk(bytes, chunk, chunkSize, entries, error))
                return false;
        } else if (bytes.compare(chunk, 4, "PMGI") != 0) {
            error = "directory chunk of an unknown kind";
            return false;
        }
    }
    // Reached with no chunks at all, or with none that held an entry.
    if (entries.empty()) {
        error = "empty directory";
        return false;
    }
    return true;
}
