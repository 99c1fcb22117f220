#include "MsgInfo.h"

XMsgInfo::XMsgInfo(const XMsg& entry) : XMsg(entry)
{
}

// The password copy is wiped so that no plain secret lingers on the heap.
XMsgInfo::~XMsgInfo()
{
    WipeSecretText(m_smtpPwd);
}

void WipeSecretText(std::string& text)
{
    if (!text.empty())
        SecureZeroMemory(text.data(), text.size());
    text.clear();
}
