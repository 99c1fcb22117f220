// CListCtrlEx: a list view that paints a notice while it has no items, can
// flatten the top and left edges of its sunken border, and sets its extended
// styles in one call. The task list and the colour sample of the Options
// dialog are made of it.
#pragma once

#include "CListCtrl.h"

class CListCtrlEx : public CListCtrl {
public:
    CListCtrlEx();
    ~CListCtrlEx() override;

    // Replaces every extended list style: header drag and drop, full-row
    // selection and hot underlining, grid lines with grid, one-click
    // activation and hot tracking with oneTouch. With themed, the window gets
    // the client edge and a border instead of the static edge.
    void SetListStyles(int oneTouch, int grid, int themed);

    // The text painted in the middle while the list is empty (127 characters).
    void SetNoticeText(const char* text);
    const char* GetNoticeText() const { return m_notice; }
    void SetFlatBorder(int flat) { m_flatBorder = flat; }

    int GetOneTouch() const { return m_oneTouch; }
    int GetGrid() const { return m_grid; }
    int GetThemed() const { return m_themed; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void DrawFlatBorder();

private:
    char m_notice[128];
    int m_oneTouch;
    int m_grid;
    int m_themed;
    int m_flatBorder;
};
