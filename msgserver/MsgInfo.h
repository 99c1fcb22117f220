// The working copy of one queued entry for one output step, carrying the
// delivery settings as they stood when the step began.
#pragma once

#include "Msg.h"

#include <string>

class XMsgInfo : public XMsg {
public:
    XMsgInfo() = default;
    explicit XMsgInfo(const XMsg& entry);
    XMsgInfo(const XMsgInfo&) = default;
    XMsgInfo& operator=(const XMsgInfo&) = default;
    ~XMsgInfo() override;

    std::string m_logEmailAddr;  // "LogEmailAddr"
    std::string m_log;           // "LOG"
    std::string m_smtpSvr;       // "SMTPSvr"
    std::string m_smtpUsr;       // "SMTPusr", empty unless "SMTPLogon" is on
    std::string m_smtpPwd;       // "SMTPpwd" in plain text
    std::string m_retAddr;       // "RetAddr"
};

// Overwrites the characters of a secret before it is released.
void WipeSecretText(std::string& text);
