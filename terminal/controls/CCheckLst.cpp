#include "CCheckLst.h"

#include "ModuleInstance.h"

CCheckLst::CCheckLst() noexcept : m_hInstance(GetModuleInstance()) {}

CCheckLst::~CCheckLst() = default;

// Called once per control, from its dialog's initialisation. Texts are cut to
// 30 characters.
int CCheckLst::LoadItems(int nCount, UINT nFirstStringID)
{
    if (nCount < 0)
        nCount = 0;
    if (nCount > kMaxItems)
        nCount = kMaxItems;
    m_nFirstStringID = nFirstStringID;
    ModifyStyle(LVS_TYPEMASK | LVS_SORTASCENDING | LVS_SORTDESCENDING,
                LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL);
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    if (!SendMessage(LVM_GETCOLUMNWIDTH, 0))
        InsertColumn(0, ".", LVCFMT_LEFT, 100);
    DeleteAllItems();
    m_nCount = 0;
    for (int i = 0; i < nCount; ++i) {
        char* text = m_szText[i];
        text[0] = 0;
        ::LoadStringA(m_hInstance, nFirstStringID + (UINT)i, text, kTextSize - 1);
        text[kTextSize - 2] = 0;
        if (InsertItem(i, text) != i)
            break;
        ++m_nCount;
    }
    return m_nCount;
}

BOOL CCheckLst::GetCheck(int item) const
{
    UINT state = GetItemState(item, LVIS_STATEIMAGEMASK);
    return (state >> 12) == 2 ? TRUE : FALSE;
}

BOOL CCheckLst::SetCheck(int item, BOOL checked) const
{
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// Bits beyond the items the list holds are ignored.
void CCheckLst::SetCheckMask(DWORD mask) const
{
    int count = GetItemCount();
    if (count > 32)
        count = 32;
    for (int i = 0; i < count; ++i)
        SetCheck(i, (mask >> i) & 1);
}

DWORD CCheckLst::GetCheckMask() const
{
    int count = GetItemCount();
    if (count > 32)
        count = 32;
    DWORD mask = 0;
    for (int i = 0; i < count; ++i)
        if (GetCheck(i))
            mask |= 1u << i;
    return mask;
}

// The list view may toggle the focused box itself when Space goes down;
// remember how the box was, so the character can tell whether it still has
// to be toggled.
void CCheckLst::OnKeyDown(UINT key, UINT, UINT)
{
    if (key != VK_SPACE) {
        Default();
        return;
    }
    m_nSpaceItem = GetNextItem(-1, LVNI_FOCUSED);
    m_bSpaceCheck = m_nSpaceItem >= 0 ? GetCheck(m_nSpaceItem) : FALSE;
    Default();
}

// Space toggles the focused item's check box once: the character goes to the
// list view, and the box is inverted here only when neither the key nor the
// character changed it. Every other character is dropped, so typing does not
// move the selection.
void CCheckLst::OnChar(UINT ch, UINT, UINT)
{
    if (ch != ' ')
        return;
    int item = GetNextItem(-1, LVNI_FOCUSED);
    BOOL before = (item >= 0 && item == m_nSpaceItem) ? m_bSpaceCheck
                  : item >= 0                          ? GetCheck(item)
                                                       : FALSE;
    m_nSpaceItem = -1;
    Default();
    if (item >= 0 && GetCheck(item) == before)
        SetCheck(item, !before);
}

// A click on an item's box is the list view's own.
void CCheckLst::OnLButtonDown(UINT, POINT)
{
    Default();
}
