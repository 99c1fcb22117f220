#include "MsgLabels.h"

XMsgLabels::XMsgLabels() : m_text{}
{
}

XMsgLabels::~XMsgLabels() = default;

// Loads label i from string id baseId + i.
void XMsgLabels::Load(HINSTANCE module, UINT baseId)
{
    UINT ids[kLabelCount];
    for (int i = 0; i < kLabelCount; ++i)
        ids[i] = baseId + static_cast<UINT>(i);
    Load(module, ids);
}

// Each buffer is cleared first, so a string the table lacks gives an empty
// label rather than the previous text.
void XMsgLabels::Load(HINSTANCE module, const UINT (&ids)[kLabelCount])
{
    for (int i = 0; i < kLabelCount; ++i) {
        m_text[i][0] = '\0';
        if (LoadStringA(module, ids[i], m_text[i], static_cast<int>(kLabelSize)) <= 0)
            m_text[i][0] = '\0';
        m_text[i][kLabelSize - 1] = '\0';
    }
}

const char* XMsgLabels::Get(int index) const
{
    if (index < 0 || index >= kLabelCount)
        return "";
    return m_text[index];
}
