// The log and mail settings the server reads, and the protected SMTP password.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MsgSettings.h"
#include "SmtpPassword.h"
#include "TestSupport.h"
#include "TextCodecs.h"

using namespace testsupport;

namespace {

// A scratch Scheduler key of the test's own under HKEY_CURRENT_USER.
class MessageSettingsTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, but TearDown still runs, so it has to
    // cope with a key that was not created.
    void SetUp() override
    {
        m_path = TestScratchKeyPath();
        // Clears what an interrupted earlier run may have left. The result is not checked because
        // the key is normally absent at this point.
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr,
                                                 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr));
    }
    void TearDown() override
    {
        // Null when creation failed or when the test closed the handle itself.
        if (m_key != nullptr)
            RegCloseKey(m_key);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    }

    // Reads through the path, not m_key, into fresh settings. EXPECT is used because gtest's
    // ASSERT macros return without a value and so need a void function.
    XMsgSettings Read()
    {
        XMsgSettings settings;
        EXPECT_EQ(ERROR_SUCCESS, settings.Read(HKEY_CURRENT_USER, m_path.c_str()));
        return settings;
    }

    std::string m_path;
    // Open from SetUp to TearDown. A test that closes it early must set it back to null, or
    // TearDown closes the handle a second time.
    HKEY m_key = nullptr;
};

TEST_F(MessageSettingsTest, ValuesAsTheTerminalWritesThem)
{
    // The blanks differ on purpose: both ends, front only and back only, and the expected texts
    // below have none of them.
    SetTextOrFail(m_key, "LOG", "  C:\\Logs\\zub.log  ");
    SetTextOrFail(m_key, "LogEmailAddr", " ops@example.com");
    SetTextOrFail(m_key, "RetAddr", "zub@example.com ");
    SetTextOrFail(m_key, "SMTPSvr", "  mail.example.com ");
    SetTextOrFail(m_key, "SMTPusr", "mailer");
    ASSERT_EQ(ERROR_SUCCESS, XSmtpPassword::Store(m_key, false, "s3cret pass"));
    SetDwordOrFail(m_key, "LogF", 1);
    SetDwordOrFail(m_key, "AMPM", 1);
    SetBinaryFlag(m_key, "EvLog", 1);
    SetBinaryFlag(m_key, "EmailLog", 1);
    SetBinaryFlag(m_key, "SMTPLogon", 1);

    XMsgSettings s = Read();
    EXPECT_EQ("C:\\Logs\\zub.log", s.m_log);
    EXPECT_EQ("ops@example.com", s.m_logEmailAddr);
    EXPECT_EQ("zub@example.com", s.m_retAddr);
    EXPECT_EQ("mail.example.com", s.m_smtpSvr);
    EXPECT_EQ("mailer", s.m_smtpUsr);
    EXPECT_EQ("s3cret pass", s.m_smtpPwd);
    EXPECT_TRUE(s.m_logF);
    EXPECT_TRUE(s.m_ampm);
    EXPECT_TRUE(s.m_evLog);
    EXPECT_TRUE(s.m_emailLog);
    EXPECT_TRUE(s.m_smtpLogon);
    EXPECT_TRUE(s.m_smtpServerSet);
}

TEST_F(MessageSettingsTest, WithoutLogonNoAccountOrPasswordIsKept)
{
    SetTextOrFail(m_key, "SMTPSvr", "mail.example.com");
    SetTextOrFail(m_key, "SMTPusr", "mailer");
    ASSERT_EQ(ERROR_SUCCESS, XSmtpPassword::Store(m_key, false, "s3cret"));
    // Account and password are both present in the registry, so the empty texts below come from
    // this flag alone.
    SetBinaryFlag(m_key, "SMTPLogon", 0);
    XMsgSettings s = Read();
    EXPECT_FALSE(s.m_smtpLogon);
    EXPECT_EQ("", s.m_smtpUsr);
    EXPECT_EQ("", s.m_smtpPwd);
}

// Flags are any 4-byte value; AMPM only a REG_DWORD; texts only REG_SZ.
TEST_F(MessageSettingsTest, TypesAndSizesThatDoNotCount)
{
    SetDwordOrFail(m_key, "EmailLog", 7);                       // a DWORD counts for a flag
    // Two bytes instead of four: the first is nonzero, yet the flag must read as off because of
    // its size.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(m_key, "EvLog", 0, REG_BINARY,
                                            reinterpret_cast<const BYTE*>("\1\0"), 2));
    SetBinaryFlag(m_key, "AMPM", 1);                      // not a DWORD
    SetTextOrFail(m_key, "LOG", "%TEMP%\\zub.log", REG_EXPAND_SZ);
    // Three blanks trim down to nothing, which must count as no server set.
    SetTextOrFail(m_key, "SMTPSvr", "   ");
    SetDwordOrFail(m_key, "LogF", 0);
    XMsgSettings s = Read();
    EXPECT_TRUE(s.m_emailLog);
    EXPECT_FALSE(s.m_evLog);
    EXPECT_FALSE(s.m_ampm);
    EXPECT_EQ("", s.m_log);
    EXPECT_EQ("", s.m_smtpSvr);
    EXPECT_FALSE(s.m_smtpServerSet);
    EXPECT_FALSE(s.m_logF);
}

// Reads twice into the same object, first with the key and then without it, to show which earlier
// values a failed read resets and which it leaves.
TEST_F(MessageSettingsTest, MissingKeyTurnsDeliveryOffAndKeepsAmpm)
{
    SetTextOrFail(m_key, "SMTPSvr", "mail.example.com");
    SetDwordOrFail(m_key, "LogF", 1);
    SetDwordOrFail(m_key, "AMPM", 1);
    XMsgSettings s = Read();
    ASSERT_TRUE(s.m_smtpServerSet);
    RegCloseKey(m_key);
    // Keeps TearDown from closing the handle again.
    m_key = nullptr;
    RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    // Calls the settings directly, since the fixture's Read expects success and would start from a
    // new object with nothing to reset.
    EXPECT_NE(ERROR_SUCCESS, s.Read(HKEY_CURRENT_USER, m_path.c_str()));
    EXPECT_FALSE(s.m_smtpServerSet);
    EXPECT_FALSE(s.m_logF);
    EXPECT_EQ("", s.m_smtpSvr);
    EXPECT_TRUE(s.m_ampm);
}

TEST_F(MessageSettingsTest, TextLongerThanTheBufferCountsAsMissing)
{
    // With its terminating null this text takes 5001 bytes and is refused; the 4094 characters
    // below take 4095 and still come back whole.
    std::string longText(5000, 'a');
    SetTextOrFail(m_key, "LogEmailAddr", longText.c_str());
    std::string fits(4094, 'b');
    SetTextOrFail(m_key, "RetAddr", fits.c_str());
    XMsgSettings s = Read();
    EXPECT_EQ("", s.m_logEmailAddr);
    EXPECT_EQ(fits, s.m_retAddr);
}

// The stored password is protected in both scopes; a value that does not
// decrypt is read as the older scrambled block; anything else gives nothing.
TEST_F(MessageSettingsTest, PasswordForms)
{
    // With logon off the password would read as empty, and the cases below would say nothing about
    // its stored form.
    SetBinaryFlag(m_key, "SMTPLogon", 1);
    SetTextOrFail(m_key, "SMTPusr", "mailer");

    std::vector<BYTE> machine;
    ASSERT_EQ(ERROR_SUCCESS, XSmtpPassword::Protect("machine secret", true, machine));

    char scrambled[257] = {};
    ScrambleString("old secret", scrambled, sizeof(scrambled));
    // The older form is a fixed block of 256 bytes: the scrambled text at the front, zeros behind
    // it.
    std::vector<BYTE> oldBlock(256, 0);
    std::copy(scrambled, scrambled + std::strlen(scrambled), oldBlock.begin());

    std::vector<BYTE> damaged(machine);
    // Exactly 300 bytes whatever the protected size was, so longer than the 256-byte block; the
    // flipped byte at index 150 also damages the content. Both are needed, as otherwise one of the
    // two readings might still apply.
    damaged.resize(300, 0x5a);
    damaged[damaged.size() / 2] ^= 0xff;

    struct Case {
        const char* name;
        std::vector<BYTE> stored;
        const char* expected;
    };
    const Case cases[] = {
        {"machine scope", machine, "machine secret"},
        {"older scrambled block", oldBlock, "old secret"},
        {"damaged and too long for a block", damaged, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBinary(m_key, "SMTPpwd", c.stored);
        EXPECT_EQ(c.expected, Read().m_smtpPwd);
    }

    // Logon and account are still set from above, so only the value's text type can make the
    // password empty.
    SetTextOrFail(m_key, "SMTPpwd", "plain text");
    EXPECT_EQ("", Read().m_smtpPwd);
}

TEST_F(MessageSettingsTest, StoredPasswordHoldsNoPlainText)
{
    const char* secret = "VerySecretPassword";
    ASSERT_EQ(ERROR_SUCCESS, XSmtpPassword::Store(m_key, false, secret));
    BYTE data[8192];
    DWORD size = sizeof(data);
    DWORD type = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(m_key, "SMTPpwd", nullptr, &type, data, &size));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    // Built with an explicit size because protected data may contain zero bytes, which would cut
    // the search short.
    std::string stored(reinterpret_cast<char*>(data), size);
    EXPECT_EQ(std::string::npos, stored.find(secret));
    // The scrambled form must be absent too, since it can be turned back into the password.
    char scrambled[64];
    ScrambleString(secret, scrambled, sizeof(scrambled));
    EXPECT_EQ(std::string::npos, stored.find(scrambled));

    // Reveals the same bytes that were searched, so the two missing matches cannot come from a
    // password that was not stored.
    std::string plain;
    EXPECT_TRUE(XSmtpPassword::Reveal(data, size, plain));
    EXPECT_EQ(secret, plain);
}

}  // namespace
