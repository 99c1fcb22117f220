// COps2d: the System Scheduler page shown in place of COps2 when the system
// settings cannot be reached: a notice and a picture, nothing to store.
#pragma once

#include "CPropertyPage.h"
#include "MappedPicture.h"

class XOps;

class COps2d : public CPropertyPage {
public:
    COps2d() noexcept;
    void Link(XOps* host) noexcept { m_pHost = host; }

    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnHelpInfo(HELPINFO* info) override;

private:
    XOps* m_pHost = nullptr;
    MappedPicture m_picture;
};
