#include "XHeaderCtrl.h"

#include "CWindowDC.h"
#include "PenDC.h"

#include <vector>

// The header paints itself first; then its dividers are erased with the face
// colour and drawn again as etched lines, and the raised frame of the whole
// header is flattened to a highlight line on top and a shadow line below.
void XHeaderCtrl::OnPaint()
{
    Default();
    CWindowDC dc(m_hWnd);
    if (!dc.GetSafeHdc())
        return;
    RECT rc;
    GetClientRect(&rc);
    const int right = rc.right, bottom = rc.bottom;

    // The column order as the parent list view shows it (read whole, so a
    // list of more columns never writes past a fixed array); a header
    // without a list view, or whose order cannot be read, in item order.
    int count = GetItemCount();
    if (count < 0)
        count = 0;
    std::vector<int> order((size_t)count);
    for (int i = 0; i < count; ++i)
        order[(size_t)i] = i;
    if (count > 0 && !::SendMessageA(GetParent(), LVM_GETCOLUMNORDERARRAY, (WPARAM)count,
                                     (LPARAM)order.data())) {
        for (int i = 0; i < count; ++i)
            order[(size_t)i] = i;
    }
    if (count > kMaxColumns)
        count = kMaxColumns;
    int dividers[kMaxColumns];
    int dividerCount = 0;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        HDITEMA item = {};
        item.mask = HDI_WIDTH;
        if (!GetItem(order[(size_t)i], &item))
            continue;
        x += item.cxy;
        if (x > 0)
            dividers[dividerCount++] = x;
    }

    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (int i = 0; i < dividerCount; ++i)
        dc.FillSolidRect(RECT{dividers[i] - 3, 2, dividers[i] + 2, bottom - 2}, face);

    PenDC pen(dc, light);
    dc.MoveTo(0, 0);
    dc.LineTo(right, 0);
    for (int i = 0; i < dividerCount; ++i) {
        dc.MoveTo(dividers[i], 2);
        dc.LineTo(dividers[i], bottom - 2);
    }
    pen.SetColor(shadow);
    dc.MoveTo(0, bottom - 1);
    dc.LineTo(right, bottom - 1);
    for (int i = 0; i < dividerCount; ++i) {
        dc.MoveTo(dividers[i] - 1, 2);
        dc.LineTo(dividers[i] - 1, bottom - 2);
    }
    pen.SetColor(face);
    dc.MoveTo(1, 1);
    dc.LineTo(right - 1, 1);
    dc.MoveTo(1, bottom - 2);
    dc.LineTo(right - 1, bottom - 2);
}
