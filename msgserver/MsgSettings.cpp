#include "MsgSettings.h"

#include <vector>

#include "MsgInfo.h"
#include "SmtpPassword.h"
#include "TextUtils.h"

namespace {

// A REG_SZ value of at most 4,095 bytes, trimmed of blanks at both ends; a
// value that is missing, too long or of another type gives an empty text.
std::string ReadText(HKEY key, const char* name)
{
    std::vector<char> buffer(XMsgSettings::kTextSize + 1, '\0');
    DWORD type = 0;
    DWORD size = XMsgSettings::kTextSize - 1;
    LONG result = RegQueryValueExA(key, name, nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return std::string();
    buffer[size < XMsgSettings::kTextSize ? size : XMsgSettings::kTextSize - 1] = '\0';
    TrimSpaces(buffer.data());
    return std::string(buffer.data());
}

// A 4-byte value of any type, on when not 0; missing or another size: off.
bool ReadFlag(HKEY key, const char* name)
{
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                   &size);
    return result == ERROR_SUCCESS && size == sizeof(value) && value != 0;
}

}  // namespace

XMsgSettings::~XMsgSettings()
{
    WipeSecretText(m_smtpPwd);
}

void XMsgSettings::ClearDelivery()
{
    m_log.clear();
    m_logEmailAddr.clear();
    m_retAddr.clear();
    WipeSecretText(m_smtpPwd);
    m_smtpUsr.clear();
    m_smtpSvr.clear();
    m_smtpLogon = false;
    m_logF = false;
    m_evLog = false;
    m_emailLog = false;
    m_smtpServerSet = false;
}

LONG XMsgSettings::Read(HKEY root, const char* keyPath)
{
    HKEY key = nullptr;
    LONG opened = RegOpenKeyExA(root, keyPath, 0, KEY_READ, &key);
    if (opened != ERROR_SUCCESS) {
        ClearDelivery();
        return opened;
    }

    DWORD ampm = 0;
    DWORD type = 0;
    DWORD size = sizeof(ampm);
    m_ampm = RegQueryValueExA(key, "AMPM", nullptr, &type, reinterpret_cast<BYTE*>(&ampm),
                              &size) == ERROR_SUCCESS &&
             type == REG_DWORD && size == sizeof(ampm) && ampm != 0;

    m_log = ReadText(key, "LOG");
    m_logEmailAddr = ReadText(key, "LogEmailAddr");
    m_retAddr = ReadText(key, "RetAddr");
    m_smtpSvr = ReadText(key, "SMTPSvr");
    m_smtpUsr = ReadText(key, "SMTPusr");
    XSmtpPassword::Read(key, m_smtpPwd);

    m_emailLog = ReadFlag(key, "EmailLog");
    m_evLog = ReadFlag(key, "EvLog");
    m_logF = ReadFlag(key, "LogF");
    m_smtpLogon = ReadFlag(key, "SMTPLogon");
    RegCloseKey(key);

    m_smtpServerSet = !m_smtpSvr.empty();
    // Without SMTPLogon no login is attempted, and the secret is not kept.
    if (!m_smtpLogon) {
        m_smtpUsr.clear();
        WipeSecretText(m_smtpPwd);
    }
    return ERROR_SUCCESS;
}
