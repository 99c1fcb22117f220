#include "MsgSettings.h"

#include "MsgInfo.h"
#include "RegistryKey.h"
#include "RegistryReader.h"
#include "SchedulerValues.h"
#include "SmtpPassword.h"
#include "TextUtils.h"

namespace {

// Every mail and log text: a REG_SZ of at most 4,094 characters, trimmed of
// blanks at both ends; missing, too long or of another type: empty.
constexpr TextRule MailText(const char* name)
{
    return TextRule{.name = name, .size = XMsgSettings::kTextSize - 1, .trim = true};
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
    RegistryKey key;
    LONG opened = key.Open(root, keyPath);
    if (opened != ERROR_SUCCESS) {
        ClearDelivery();
        return opened;
    }
    const RegistryReader reader(key.Get());
    using namespace SchedulerValues;

    m_ampm = reader.Dword(kAmpm) != 0;

    reader.Text(MailText(kLog.name), m_log);
    reader.Text(MailText("LogEmailAddr"), m_logEmailAddr);
    reader.Text(MailText("RetAddr"), m_retAddr);
    reader.Text(MailText("SMTPSvr"), m_smtpSvr);
    reader.Text(MailText("SMTPusr"), m_smtpUsr);
    XSmtpPassword::Read(key.Get(), m_smtpPwd);

    m_emailLog = reader.Dword(kEmailLog) != 0;
    m_evLog = reader.Dword(kEvLog) != 0;
    // The message server takes "LogF" of any type, as its other switches.
    DwordRule logF = kLogF;
    logF.anyType = true;
    m_logF = reader.Dword(logF) != 0;
    m_smtpLogon = reader.Dword(kSmtpLogon) != 0;
    key.Close();

    m_smtpServerSet = !m_smtpSvr.empty();
    // Without SMTPLogon no login is attempted, and the secret is not kept.
    if (!m_smtpLogon) {
        m_smtpUsr.clear();
        WipeSecretText(m_smtpPwd);
    }
    return ERROR_SUCCESS;
}
