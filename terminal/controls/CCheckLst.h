// CCheckLst: a list of check boxes whose item texts are consecutive strings
// of the program's string table and whose state is read and written as a bit
// mask, bit i for item i (weekdays, months, confirmation switches). Attached
// to a list view of a dialog; LoadItems turns it into a one-column list with
// check boxes.
#pragma once

#include "CListCtrl.h"

class CCheckLst : public CListCtrl {
public:
    // The most items a list holds: one text buffer each.
    static constexpr int kMaxItems = 12;
    static constexpr int kTextSize = 32;

    CCheckLst() noexcept;
    ~CCheckLst() override;

    // Makes the control a one-column report list without header and with
    // check boxes, and fills it with nCount items from string nFirstStringID
    // on (a count above kMaxItems is cut to kMaxItems). Returns the number of
    // items loaded.
    int LoadItems(int nCount, UINT nFirstStringID);
    // Item i checked when bit i is set, unchecked otherwise.
    void SetCheckMask(DWORD mask) const;
    // Bit i set for every checked item i.
    [[nodiscard]] DWORD GetCheckMask() const;

    // The check box of one item; FALSE for an item that does not exist.
    [[nodiscard]] BOOL GetCheck(int item) const;
    BOOL SetCheck(int item, BOOL checked) const;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, POINT pt) override;

    UINT m_nFirstStringID = 0;
    HINSTANCE m_hInstance;  // the module whose string table holds the texts
    int m_nCount = 0;
    char m_szText[kMaxItems][kTextSize] = {};

private:
    // The item and its check state when Space went down, so that the
    // character that follows toggles the box once in all.
    int m_nSpaceItem = -1;
    BOOL m_bSpaceCheck = FALSE;
};
