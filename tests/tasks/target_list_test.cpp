/*
 * Checks how CTargetList splits a comma-separated list into items, when it counts as empty, and
 * how much of an overlong or null list it reads.
 */
#include "TargetList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TargetListTest, SplitsTrimsAndSkipsEmptyItems)
{
    struct Case {
        const char* list;
        std::vector<std::string> items;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {" , ,, ", {}},
        {".", {"."}},
        {" . , a@b.c , SERVER1 , ", {".", "a@b.c", "SERVER1"}},
        {",PC1,,PC2,", {"PC1", "PC2"}},
        {"my pc , \tPC3", {"my pc", "\tPC3"}},  // only blanks are trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        CTargetList list(c.list);
        EXPECT_EQ(list.Items(), c.items);
        EXPECT_EQ(list.IsEmpty(), c.items.empty());
        // IsEmptyText goes by the raw text: three blanks give no items, yet the text is not empty.
        EXPECT_EQ(list.IsEmptyText(), c.list[0] == '\0');
    }
}

TEST(TargetListTest, ReadsNoFurtherThanTheFieldHolds)
{
    // The x's and the comma fill kMaxListLength - 1 characters, so A is the last one read and BC
    // is lost.
    std::string longList(CTargetList::kMaxListLength - 2, 'x');
    longList += ",ABC";  // the item that crosses the end is cut
    CTargetList list(longList.c_str());
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Items()[1], "A");
    EXPECT_TRUE(CTargetList(nullptr).IsEmpty());
    EXPECT_TRUE(CTargetList(nullptr).IsEmptyText());
}

}  // namespace
