#include "TargetList.h"

#include "TextUtils.h"

#include <cstring>

// Splits the list at its commas. Each item is trimmed of blanks at both ends
// (the space character only, as everywhere in the schedule's texts) and an
// item that is empty after trimming is skipped, so " . , a@b.c , " holds two
// items. The list is read up to the length of the field it comes from.
CTargetList::CTargetList(const char* list)
{
    if (list == nullptr || list[0] == '\0')
        return;
    m_emptyText = false;
    char copy[kMaxListLength + 1];
    CopyText(copy, sizeof copy, list);

    char* item = copy;
    for (;;) {
        char* comma = std::strchr(item, ',');
        if (comma != nullptr)
            *comma = '\0';
        TrimSpaces(item);
        if (*item != '\0')
            m_items.emplace_back(item);
        if (comma == nullptr)
            break;
        item = comma + 1;
    }
}
