#include "MailNotifySettings.h"

#include <cstring>
#include <string>

#include "MsgInfo.h"
#include "RegistryKey.h"
#include "RegistryReader.h"
#include "SchedulerValues.h"
#include "SmtpPassword.h"
#include "TextUtils.h"

namespace {

// The mail texts as the Terminal shows them: REG_SZ of up to 255 characters,
// as stored (no trimming: what the user typed is what the page shows).
constexpr TextRule MailText(const char* name)
{
    return TextRule{.name = name, .size = MailNotifySettings::kTextSize};
}

constexpr TextRule kLogEmailAddr = MailText("LogEmailAddr");
constexpr TextRule kSmtpSvr = MailText("SMTPSvr");
constexpr TextRule kSmtpUsr = MailText("SMTPusr");
constexpr TextRule kRetAddr = MailText("RetAddr");

}  // namespace

MailNotifySettings::~MailNotifySettings()
{
    SecureZeroMemory(SMTPpwd, sizeof(SMTPpwd));
}

// The password is read by the message server's own reader, so the Terminal and
// the executives agree on both stored forms (protected and the older
// scrambled block).
int MailNotifySettings::Read(const RegistryKey& key)
{
    const RegistryReader reader(key.Get());
    EvLog = reader.Dword(SchedulerValues::kEvLog);
    EmailLog = reader.Dword(SchedulerValues::kEmailLog);
    SMTPLogon = reader.Dword(SchedulerValues::kSmtpLogon);
    reader.Text(kSmtpSvr, SMTPSvr, sizeof(SMTPSvr));
    reader.Text(kLogEmailAddr, LogEmailAddr, sizeof(LogEmailAddr));
    reader.Text(kSmtpUsr, SMTPusr, sizeof(SMTPusr));
    std::string password;
    XSmtpPassword::Read(key.Get(), password);
    CopyText(SMTPpwd, sizeof(SMTPpwd), password.c_str());
    WipeSecretText(password);
    reader.Text(kRetAddr, RetAddr, sizeof(RetAddr));
    return 1;
}

// The switches are 4-byte binaries, as the executives have always found them;
// the password is stored protected (machine scope for the service's key).
int MailNotifySettings::Write(const RegistryKey& key, bool machineScope) const
{
    auto flag = [](int32_t value) -> DWORD { return value != 0 ? 1 : 0; };
    auto text = [](const char (&field)[kTextSize]) {
        return std::string(field, strnlen(field, kTextSize - 1));
    };
    const DWORD evLog = flag(EvLog);
    const DWORD emailLog = flag(EmailLog);
    const DWORD logon = flag(SMTPLogon);
    const LONG results[] = {
        key.SetBinary(SchedulerValues::kEvLog.name, &evLog, sizeof(evLog)),
        key.SetBinary(SchedulerValues::kEmailLog.name, &emailLog, sizeof(emailLog)),
        key.SetBinary(SchedulerValues::kSmtpLogon.name, &logon, sizeof(logon)),
        key.SetText(kSmtpSvr.name, text(SMTPSvr).c_str()),
        key.SetText(kLogEmailAddr.name, text(LogEmailAddr).c_str()),
        key.SetText(kSmtpUsr.name, text(SMTPusr).c_str()),
        static_cast<LONG>(XSmtpPassword::Store(key.Get(), machineScope, SMTPpwd)),
        key.SetText(kRetAddr.name, text(RetAddr).c_str()),
    };
    for (LONG code : results) {
        if (code != ERROR_SUCCESS)
            return 0;
    }
    return 1;
}
