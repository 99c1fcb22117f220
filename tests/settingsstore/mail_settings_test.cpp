// The mail values of both Scheduler keys: what the Terminal writes the message
// server reads, and the other way round, in both scopes of the password.
#include <gtest/gtest.h>

#include <cstring>

#include "MsgSettings.h"
#include "RegistryKey.h"
#include "ScratchPlaces.h"
#include "SmtpPassword.h"
#include "TextCodecs.h"

namespace {

using MailSettingsTest = ScratchPlaces;

void FillMail(MailNotifySettings& mail, const char* password)
{
    mail.EvLog = 1;
    mail.EmailLog = 1;
    mail.SMTPLogon = 1;
    std::strcpy(mail.SMTPSvr, "mail.example.com");
    std::strcpy(mail.LogEmailAddr, "ops@example.com");
    std::strcpy(mail.SMTPusr, "mailer");
    std::strcpy(mail.SMTPpwd, password);
    std::strcpy(mail.RetAddr, "zub@example.com");
}

TEST_F(MailSettingsTest, TerminalWritesWhatTheMessageServerReads)
{
    struct Scope {
        const char* what;
        HKEY root;
    };
    for (const Scope& scope : {Scope{"user key", HKEY_CURRENT_USER},
                               Scope{"system key", HKEY_LOCAL_MACHINE}}) {
        SCOPED_TRACE(scope.what);
        TerminalSettings s;
        const bool user = scope.root == HKEY_CURRENT_USER;
        FillMail(user ? s.UserMail : s.SystemMail, " pass with blanks ");
        if (user)
            ASSERT_EQ(0, WriteUserSchedulerSettings(s, m_places));
        else
            ASSERT_EQ(0u, WriteSystemSchedulerSettings(s, m_places));

        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(Query(scope.root, m_places.schedulerKey, "SMTPpwd", type, data));
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
        // Stored protected, never as the plain text.
        const std::string stored(data.begin(), data.end());
        EXPECT_EQ(stored.find("pass with blanks"), std::string::npos);

        XMsgSettings server;
        ASSERT_EQ(ERROR_SUCCESS, server.Read(scope.root, m_places.schedulerKey.c_str()));
        EXPECT_EQ(server.m_smtpPwd, " pass with blanks ");
        EXPECT_EQ(server.m_smtpUsr, "mailer");
        EXPECT_EQ(server.m_smtpSvr, "mail.example.com");
        EXPECT_EQ(server.m_logEmailAddr, "ops@example.com");
        EXPECT_EQ(server.m_retAddr, "zub@example.com");
        EXPECT_TRUE(server.m_evLog);
        EXPECT_TRUE(server.m_emailLog);
        EXPECT_TRUE(server.m_smtpLogon);
    }
}

TEST_F(MailSettingsTest, TerminalReadsBothStoredForms)
{
    struct Stored {
        const char* what;
        HKEY root;
        bool scrambled;
    };
    const Stored cases[] = {{"protected, user scope", HKEY_CURRENT_USER, false},
                            {"protected, machine scope", HKEY_LOCAL_MACHINE, false},
                            {"older scrambled block", HKEY_CURRENT_USER, true}};
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        RegistryKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Create(c.root, m_places.schedulerKey.c_str(), KEY_ALL_ACCESS));
        if (c.scrambled) {
            BYTE block[256] = {};
            ScrambleString("0ld secret", reinterpret_cast<char*>(block), sizeof(block));
            ASSERT_EQ(ERROR_SUCCESS, key.SetBinary("SMTPpwd", block, sizeof(block)));
        } else {
            ASSERT_EQ(ERROR_SUCCESS,
                      XSmtpPassword::Store(key.Get(), c.root == HKEY_LOCAL_MACHINE, "0ld secret"));
        }
        const DWORD on = 1;
        ASSERT_EQ(ERROR_SUCCESS, key.SetDword("EvLog", on));  // any type of four bytes
        ASSERT_EQ(ERROR_SUCCESS, key.SetText("SMTPSvr", "smtp.example.org"));
        key.Close();

        MailNotifySettings mail;
        RegistryKey readKey;
        ASSERT_EQ(ERROR_SUCCESS, readKey.Open(c.root, m_places.schedulerKey.c_str()));
        EXPECT_EQ(1, mail.Read(readKey));
        EXPECT_STREQ(mail.SMTPpwd, "0ld secret");
        EXPECT_EQ(mail.EvLog, 1);
        EXPECT_EQ(mail.EmailLog, 0);
        EXPECT_STREQ(mail.SMTPSvr, "smtp.example.org");
        EXPECT_STREQ(mail.RetAddr, "");
    }
}

TEST_F(MailSettingsTest, MailTextsLongerThanTheFieldAreRefused)
{
    RegistryKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, m_places.schedulerKey.c_str(),
                                        KEY_ALL_ACCESS));
    ASSERT_EQ(ERROR_SUCCESS, key.SetText("SMTPSvr", std::string(256, 's').c_str()));
    ASSERT_EQ(ERROR_SUCCESS, key.SetText("SMTPusr", std::string(255, 'u').c_str()));
    const BYTE shortFlag[2] = {1, 0};
    ASSERT_EQ(ERROR_SUCCESS, key.SetBinary("EmailLog", shortFlag, sizeof(shortFlag)));
    MailNotifySettings mail;
    mail.Read(key);
    EXPECT_STREQ(mail.SMTPSvr, "");
    EXPECT_EQ(std::string(mail.SMTPusr), std::string(255, 'u'));
    EXPECT_EQ(mail.EmailLog, 0);
}

}  // namespace
