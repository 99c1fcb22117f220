// The log and mail values that the message server reads from a schedule's
// Scheduler key at the start of every sender cycle.
#pragma once

#include <windows.h>

#include <string>

#include "ZubMessages.h"

class XMsgSettings {
public:
    // Room of each text value read (4,095 bytes and the terminator).
    static constexpr DWORD kTextSize = 4096;

    XMsgSettings() = default;
    XMsgSettings(const XMsgSettings&) = default;
    XMsgSettings& operator=(const XMsgSettings&) = default;
    virtual ~XMsgSettings();

    // Reads the values of the key keyPath under root. When the key cannot be
    // opened every log and mail value is off or empty and AMPM keeps its
    // value; the open error is returned. ERROR_SUCCESS otherwise.
    LONG Read(HKEY root, const char* keyPath);

    // Turns every log and mail value off or empty (AMPM stays).
    void ClearDelivery();

    bool m_smtpServerSet = false;  // "SMTPSvr" is not empty
    bool m_evLog = false;          // "EvLog"
    bool m_logF = false;           // "LogF"
    bool m_emailLog = false;       // "EmailLog"
    bool m_ampm = false;           // "AMPM"
    bool m_smtpLogon = false;      // "SMTPLogon"
    std::string m_logEmailAddr;    // "LogEmailAddr"
    std::string m_log;             // "LOG", as stored (expanded when the log is opened)
    std::string m_smtpSvr;         // "SMTPSvr"
    std::string m_smtpUsr;         // "SMTPusr", empty unless SMTPLogon is on
    std::string m_smtpPwd;         // "SMTPpwd" in plain text, empty unless SMTPLogon is on
    std::string m_retAddr;         // "RetAddr"
};
