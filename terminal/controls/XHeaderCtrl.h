// XHeaderCtrl: a list view's header repainted flat, with etched dividers
// (shadow then highlight) at the column edges in display order. Its creator
// attaches it only when the header is not drawn by a visual style.
#pragma once

#include "CHeaderCtrl.h"

class XHeaderCtrl : public CHeaderCtrl {
public:
    // The most columns, in display order, whose dividers are repainted;
    // further columns keep the header's own dividers.
    static constexpr int kMaxColumns = 10;

protected:
    void OnPaint() override;
};
