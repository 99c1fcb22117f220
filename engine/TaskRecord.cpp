/*
 * Maps task type codes to keywords and back through one table, and turns a schedule file's size
 * into a record count.
 */
#include "TaskRecord.h"

#include <cstring>

namespace {
const char* const kTypeKeywords[] = {"APP", "DOC", "MSG", "SDN"};
}

const char* TaskTypeKeyword(int type)
{
    if (type < 0 || type > 3)
        return nullptr;
    return kTypeKeywords[type];
}

int TaskTypeFromKeyword(const char* keyword)
{
    if (keyword == nullptr)
        return -1;
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(keyword, kTypeKeywords[i]) == 0)
            return i;
    return -1;
}

int64_t ScheduleRecordCount(int64_t fileSize)
{
    // Size 0 passes as 0 records; 4278 gives 2, 4279 gives -1.
    if (fileSize < 0 || fileSize % kTaskRecordSize != 0)
        return -1;
    return fileSize / kTaskRecordSize;
}
