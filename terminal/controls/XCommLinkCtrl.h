// XCommLinkCtrl: a command link. It looks like CHLinkCtrl but holds no URL
// and has no menu: a click reaches the owning dialog as the static's click
// notification (STN_CLICKED), and the dialog decides what happens.
#pragma once

#include "CLinkStatic.h"

class XCommLinkCtrl : public CLinkStatic {
protected:
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseLeave() override;

private:
    BOOL m_bTrackingLeave = FALSE;  // a TME_LEAVE request is pending
};
