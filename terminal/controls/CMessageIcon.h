// CMessageIcon: the message dialog's icon area, a static control that paints
// one icon at its top-left corner.
#pragma once

#include "CStatic.h"

class CMessageIcon : public CStatic {
public:
    explicit CMessageIcon(HICON icon) noexcept : m_hIcon(icon) {}

protected:
    void OnPaint() override;

private:
    HICON m_hIcon;
};
