// COps2d: the System Scheduler page shown in place of COps2 when the system
// settings cannot be reached: a notice and a picture, nothing to store.
#pragma once

#include "OptionsPage.h"
#include "MappedPicture.h"

class XOps;

class COps2d : public XOptionsPage {
public:
    COps2d() noexcept;
    void Link(XOps* host) noexcept { m_pHost = host; }

    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;

private:
    MappedPicture m_picture;
};
