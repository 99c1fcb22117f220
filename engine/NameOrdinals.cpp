#include "NameOrdinals.h"

#include <cstring>

// A 64-bit FNV-1a hash of the name without its outer blanks, read only within
// its field. Two names that happen to share a hash share one numbering; both
// the load and the write-back number the records the same way, so a stamp
// still finds its record.
uint64_t CNameOrdinals::NameKey(const TaskRecord& task)
{
    const char* name = task.Name;
    const void* end = std::memchr(name, '\0', sizeof(task.Name));
    size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - name)
                                   : sizeof(task.Name);
    size_t first = 0;
    while (first < length && name[first] == ' ')
        ++first;
    while (length > first && name[length - 1] == ' ')
        --length;
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = first; i < length; ++i) {
        hash ^= static_cast<unsigned char>(name[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

int CNameOrdinals::Next(const TaskRecord& task)
{
    return m_counts[NameKey(task)]++;
}
