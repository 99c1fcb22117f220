// A comma-separated list of recipients or computers as a task's StartUp field
// holds it.
#pragma once

#include <string>
#include <vector>

class CTargetList {
public:
    // Longest list the StartUp field can hold; longer input is cut there.
    static constexpr size_t kMaxListLength = 511;

    explicit CTargetList(const char* list);

    // The items in list order, each trimmed of blanks, empty ones left out.
    [[nodiscard]] const std::vector<std::string>& Items() const { return m_items; }

    // True when the list names nobody at all (empty, blanks or commas only).
    [[nodiscard]] bool IsEmpty() const { return m_items.empty(); }

    // True when the list's text is empty: the tasks read that as this
    // computer. A text of blanks and commas only is not empty; it names nobody.
    [[nodiscard]] bool IsEmptyText() const { return m_emptyText; }

private:
    std::vector<std::string> m_items;
    bool m_emptyText = true;
};
