// The e-mail notification values of one schedule's Scheduler key, as the
// Terminal shows and edits them. The password is held in plain text in memory
// only; in the registry it is stored protected.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

class RegistryKey;

struct MailNotifySettings {
    // Room of each text, terminator included.
    static constexpr size_t kTextSize = 256;

    int32_t EvLog = 0;       // errors go to the event log ("EvLog")
    int32_t EmailLog = 0;    // error reports by e-mail ("EmailLog")
    char LogEmailAddr[kTextSize] = {};  // address of the error reports
    char SMTPSvr[kTextSize] = {};       // SMTP server
    char SMTPusr[kTextSize] = {};       // SMTP account
    char SMTPpwd[kTextSize] = {};       // SMTP password, plain text
    char RetAddr[kTextSize] = {};       // reply address
    int32_t SMTPLogon = 0;   // log on to the server ("SMTPLogon")

    MailNotifySettings() = default;
    MailNotifySettings(const MailNotifySettings&) = default;
    MailNotifySettings& operator=(const MailNotifySettings&) = default;
    // Wipes the password.
    ~MailNotifySettings();

    // Reads the eight mail values of an open Scheduler key. Always 1.
    int Read(const RegistryKey& key);
    // Writes them into an open key; machineScope protects the password for
    // the System Schedule's key (the service reads it). 1, or 0 when a value
    // could not be written.
    [[nodiscard]] int Write(const RegistryKey& key, bool machineScope) const;
};
