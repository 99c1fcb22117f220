/*
 * Creates real combo box, list view and tree view controls under one visible parent window and
 * checks what their wrappers give back. Texts are read into buffers that are deliberately too
 * small: the combo box refuses a text that does not fit, while the list and the tree cut it. The
 * list test also follows the delete notification from the control to its parent and back to the
 * list object, where row data would be freed.
 */
#include "CComboBox.h"
#include "CListCtrl.h"
#include "CTreeCtrl.h"
#include "CWnd.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test body be skipped, so the controls are not created
        // under a missing parent.
        ASSERT_TRUE(m_parent.CreateEx(0, CWnd::RegisterWndClass(0), "controls",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300},
                                      nullptr, 0));
    }
    CWnd m_parent;
};

TEST_F(ControlsTest, ComboTextsAreBoundedByTheBuffer)
{
    CComboBox combo;
    ASSERT_TRUE(combo.CreateEx(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                               RECT{10, 10, 200, 200}, m_parent, 1));
    combo.AddString("Normal");
    combo.AddString("Minimized");
    EXPECT_EQ(combo.GetCount(), 2);
    char text[16];
    memset(text, '#', sizeof(text));
    EXPECT_EQ(combo.GetLBText(1, text, sizeof(text)), 9);
    EXPECT_STREQ(text, "Minimized");
    // "Minimized" needs ten bytes with its terminator. With room for five the call returns -1 and
    // empties the buffer, not leaving "Mini" there.
    char small[5];
    EXPECT_EQ(combo.GetLBText(1, small, sizeof(small)), -1) << "does not fit";
    EXPECT_STREQ(small, "");
    EXPECT_EQ(combo.GetLBText(7, text, sizeof(text)), -1) << "no such item";
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
}

// A list whose rows own data freed in LVN_DELETEITEM, which reaches the
// list's own object by reflection.
class OwningList : public CListCtrl {
public:
    // Data of the deleted rows in the order the notifications came, duplicates included.
    std::vector<LPARAM> freed;

protected:
    // Returning TRUE ends the handling with *result as the answer. All other messages go on to the
    // base class.
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override
    {
        if (msg == WM_NOTIFY) {
            auto* nm = reinterpret_cast<NMLISTVIEW*>(lp);
            if (nm->hdr.code == LVN_DELETEITEM) {
                // In LVN_DELETEITEM the lParam field carries the row's item data, here the number
                // set by SetItemData.
                freed.push_back(nm->lParam);
                *result = 0;
                return TRUE;
            }
        }
        return CListCtrl::OnChildNotify(msg, wp, lp, result);
    }
};

TEST_F(ControlsTest, ListRowsTextsDataAndReflectedDeletion)
{
    OwningList list;
    ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                              RECT{10, 10, 380, 200}, m_parent, 2));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, "Command", LVCFMT_LEFT, 200), 1);
    for (int i = 0; i < 3; ++i) {
        std::string name = "Task " + std::to_string(i + 1);
        int row = list.InsertItem(i, name.c_str());
        ASSERT_EQ(row, i);
        list.SetItemText(row, 1, "notepad.exe");
        // Row 0 gets 100, row 1 gets 101 and row 2 gets 102, so freed tells which rows went.
        list.SetItemData(row, 100 + i);
    }
    EXPECT_EQ(list.GetItemCount(), 3);
    char text[6];
    list.GetItemText(1, 1, text, sizeof(text));
    EXPECT_STREQ(text, "notep") << "cut to the buffer and terminated";
    EXPECT_EQ(list.GetItemData(2), 102);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_TRUE(list.GetHeaderCtrl());

    list.DeleteItem(0);
    EXPECT_EQ(list.freed, (std::vector<LPARAM>{100}));
    list.DeleteAllItems();
    // Sorting makes the check independent of the order in which DeleteAllItems reports the rows. A
    // row reported twice would still show as an extra entry.
    std::sort(list.freed.begin(), list.freed.end());
    EXPECT_EQ(list.freed, (std::vector<LPARAM>{100, 101, 102})) << "every row's data freed once";
}

TEST_F(ControlsTest, TreeItemsAndBoundedTexts)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.CreateEx(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES,
                              RECT{10, 10, 200, 200}, m_parent, 3));
    HTREEITEM network = tree.InsertItem("Entire network");
    HTREEITEM domain = tree.InsertItem("WORKGROUP", network);
    ASSERT_TRUE(network && domain);
    EXPECT_EQ(tree.GetChildItem(network), domain);
    char text[6];
    // The call succeeds although the text was cut: six bytes hold five characters and the
    // terminator.
    EXPECT_TRUE(tree.GetItemText(domain, text, sizeof(text)));
    EXPECT_STREQ(text, "WORKG");
    EXPECT_TRUE(tree.SelectItem(domain));
    EXPECT_EQ(tree.GetSelectedItem(), domain);
}

}  // namespace
