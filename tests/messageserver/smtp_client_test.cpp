// The SMTP client against a real SMTP server (aiosmtpd, run by the harness on
// 127.0.0.1): what arrives, what the server sees on the wire, and how
// refusals, silent servers and unsafe addresses end a mail.
#include "FastSmtp.h"
#include "SmtpPeer.h"
#include "TestFiles.h"
#include "TextCodecs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr const char* kLocalHost = "127.0.0.1";

// Redirects standard output (where the client writes its diagnostics) into
// a temporary file for as long as it lives.
class CConsoleCapture {
public:
    CConsoleCapture()
    {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        GetTempFileNameA(folder, "smt", 0, m_path);
        m_file = CreateFileA(m_path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        m_saved = GetStdHandle(STD_OUTPUT_HANDLE);
        SetStdHandle(STD_OUTPUT_HANDLE, m_file);
    }
    ~CConsoleCapture()
    {
        SetStdHandle(STD_OUTPUT_HANDLE, m_saved);
        CloseHandle(m_file);
        DeleteFileA(m_path);
    }
    std::string Text() const
    {
        std::string text;
        DWORD size = GetFileSize(m_file, nullptr);
        text.resize(size);
        DWORD got = 0;
        SetFilePointer(m_file, 0, nullptr, FILE_BEGIN);
        if (size > 0)
            ReadFile(m_file, text.data(), size, &got, nullptr);
        SetFilePointer(m_file, 0, nullptr, FILE_END);
        text.resize(got);
        return text;
    }

private:
    char m_path[MAX_PATH] = {};
    HANDLE m_file = INVALID_HANDLE_VALUE;
    HANDLE m_saved = nullptr;
};

std::string Base64(const std::string& text)
{
    char out[1024];
    int length = EncodeBase64(text.data(), out, sizeof(out), text.size(), 0);
    return length < 0 ? std::string() : std::string(out, static_cast<size_t>(length));
}

// The commands of a transcript: its lines outside the mail data (the data
// runs from the line after "DATA" while the server accepted it, up to ".").
std::vector<std::string> Commands(const std::string& transcript, bool dataAccepted)
{
    std::vector<std::string> commands;
    bool inData = false;
    for (const std::string& line : SplitCrLf(transcript)) {
        if (inData) {
            if (line == ".")
                inData = false;
            continue;
        }
        commands.push_back(line);
        if (line == "DATA" && dataAccepted)
            inData = true;
    }
    return commands;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// Every LF of the text is part of a CR LF.
bool HasOnlyCrLf(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
    }
    return true;
}

// Seconds between a DATE header value and the current UTC time; a large
// value when the value does not follow the expected form.
double SecondsFromNow(const std::string& value)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char month[4] = {};
    SYSTEMTIME when = {};
    unsigned day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (sscanf(value.c_str() + 5, "%u %3s %u %u:%u:%u", &day, month, &year, &hour, &minute,
               &second) != 6)
        return 1e9;
    for (int i = 0; i < 12; ++i) {
        if (strcmp(month, kMonths[i]) == 0)
            when.wMonth = static_cast<WORD>(i + 1);
    }
    when.wYear = static_cast<WORD>(year);
    when.wDay = static_cast<WORD>(day);
    when.wHour = static_cast<WORD>(hour);
    when.wMinute = static_cast<WORD>(minute);
    when.wSecond = static_cast<WORD>(second);
    FILETIME stamp, now;
    if (!SystemTimeToFileTime(&when, &stamp))
        return 1e9;
    GetSystemTimeAsFileTime(&now);
    auto value64 = [](const FILETIME& t) {
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    double difference = static_cast<double>(value64(now)) - static_cast<double>(value64(stamp));
    return (difference < 0 ? -difference : difference) / 1e7;
}

class SmtpClientTest : public ::testing::Test {
protected:
    // A fresh server of the peer with the given options.
    void OpenServer(CSmtpPeer& peer, const char* options)
    {
        ASSERT_TRUE(peer.Open(options)) << peer.Error();
    }

    // Sets up one plain mail to one recipient.
    static void PrepareMail(CFastSmtp& client)
    {
        client.SetSender("sender@example.com");
        client.SetSubject("Plain mail");
        client.SetBody("Just text.\r\n");
        client.ClearRecipients();
        ASSERT_TRUE(client.AddTo("first@example.com", ""));
    }

    // Connects a client (of codePage, unless 0) to the open peer, sends the
    // plain mail with this subject and body (nullptr keeps the plain one's)
    // and disconnects; then closes the peer, which must hold that one mail.
    // *offers8Bit, when given, tells whether the server offered 8BITMIME.
    static void SendOneMail(CSmtpPeer& peer, UINT codePage, const char* subject,
                            const char* body, bool* offers8Bit = nullptr)
    {
        {
            CFastSmtp client;
            if (codePage != 0)
                client.SetCodePage(codePage);
            ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
            if (offers8Bit != nullptr)
                *offers8Bit = client.Offers8BitMime();
            PrepareMail(client);
            if (subject != nullptr)
                client.SetSubject(subject);
            if (body != nullptr)
                client.SetBody(body);
            EXPECT_TRUE(client.Send()) << client.LastReply();
            EXPECT_TRUE(client.Disconnect());
        }
        ASSERT_TRUE(peer.Close());
        ASSERT_EQ(1, peer.CountMails());
    }
};

TEST_F(SmtpClientTest, DeliversToEveryRecipientWithTheHeaderInOrder)
{
    CSmtpPeer peer;
    OpenServer(peer, "");
    {
        CFastSmtp client;
        ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
        client.SetMailer("Zub.Scheduler");
        client.SetFromDisplay("\"Zub Scheduler\" <sender@example.com>");
        client.SetSender("sender@example.com");
        client.SetReplyTo("reply@example.com");
        client.SetSubject("Zub Scheduler Error report");
        client.SetBody("Hello\r\nWorld\r\n");
        client.ClearRecipients();
        ASSERT_TRUE(client.AddTo("first@example.com", ""));
        ASSERT_TRUE(client.AddTo("second@example.com", "Second"));
        ASSERT_TRUE(client.AddCc("copy@example.com", ""));
        ASSERT_TRUE(client.AddBcc("hidden@example.com", ""));
        ASSERT_TRUE(client.IsConnected());
        EXPECT_TRUE(client.Send());
        EXPECT_TRUE(client.Disconnect());
        EXPECT_FALSE(client.IsConnected());
    }
    ASSERT_TRUE(peer.Close());

    ASSERT_EQ(1, peer.CountMails());
    EXPECT_EQ("connection 1\nfrom sender@example.com\nto first@example.com\n"
              "to second@example.com\nto copy@example.com\nto hidden@example.com\n",
              peer.Envelope());

    std::string mail = peer.Mail();
    std::vector<std::string> lines = SplitCrLf(mail);
    ASSERT_GE(lines.size(), 12u) << mail;
    EXPECT_TRUE(std::regex_match(lines[0],
                                 std::regex("DATE: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-9]{2} "
                                            "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                            "[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} \\+0000")))
        << lines[0];
    EXPECT_LT(SecondsFromNow(lines[0].substr(5)), 300.0) << lines[0] << " is not UTC now";
    std::vector<std::string> rest(lines.begin() + 1, lines.end());
    std::vector<std::string> expected = {
        "FROM: \"Zub Scheduler\" <sender@example.com>",
        "To: <first@example.com>,Second<second@example.com>",
        "Cc: <copy@example.com>",
        "Bcc: ",
        "Subject: Zub Scheduler Error report",
        "X-Mailer: Zub.Scheduler",
        "Reply-To: reply@example.com",
        "MIME-Version: 1.0",
        "Content-type: text/plain; charset=US-ASCII",
        "",
        "Hello",
        "World",
    };
    EXPECT_EQ(expected, rest);

    std::string transcript = peer.ClientText();
    std::vector<std::string> commands = Commands(transcript, true);
    ASSERT_EQ(8u, commands.size()) << transcript;
    EXPECT_TRUE(StartsWith(commands[0], "EHLO ")) << commands[0];
    EXPECT_GT(commands[0].size(), 5u);
    std::vector<std::string> afterGreeting(commands.begin() + 1, commands.end());
    EXPECT_EQ((std::vector<std::string>{"MAIL FROM:<sender@example.com>",
                                        "RCPT TO:<first@example.com>",
                                        "RCPT TO:<second@example.com>",
                                        "RCPT TO:<copy@example.com>",
                                        "RCPT TO:<hidden@example.com>", "DATA", "QUIT"}),
              afterGreeting)
        << transcript;
    EXPECT_TRUE(HasOnlyCrLf(transcript));
}

TEST_F(SmtpClientTest, LogsInWithAuthLoginAndKeepsThePasswordOffTheConsole)
{
    const std::string account = "scheduler.account.20";  // 20 characters
    const std::string password = "p4ss-w0rd!";
    ASSERT_EQ(20u, account.size());
    CSmtpPeer peer;
    OpenServer(peer, ("require-auth login=" + account + ":" + password).c_str());
    std::string console;
    {
        CConsoleCapture capture;
        CFastSmtp client;
        ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
        PrepareMail(client);
        client.SetAccount(account);
        client.SetPassword(password);
        EXPECT_TRUE(client.Send()) << client.LastReply();
        EXPECT_TRUE(client.Disconnect());

        // A refused login prints its diagnostics too: none of them may carry
        // the password.
        CSmtpPeer refusing;
        OpenServer(refusing, "refuse-auth");
        ASSERT_TRUE(client.Connect(kLocalHost, refusing.Port()));
        PrepareMail(client);
        client.SetAccount(account);
        client.SetPassword(password);
        EXPECT_FALSE(client.Send());
        console = capture.Text();
    }
    ASSERT_TRUE(peer.Close());

    ASSERT_EQ(1, peer.CountMails());
    EXPECT_EQ("connection 1\nlogin " + account +
                  "\nfrom sender@example.com\nto first@example.com\n",
              peer.Envelope());
    std::vector<std::string> commands = Commands(peer.ClientText(), true);
    ASSERT_GE(commands.size(), 5u);
    EXPECT_TRUE(StartsWith(commands[0], "EHLO "));
    EXPECT_EQ("AUTH LOGIN", commands[1]);
    EXPECT_EQ(Base64(account), commands[2]);  // one line, no break inside
    EXPECT_EQ(Base64(password), commands[3]);
    EXPECT_EQ("MAIL FROM:<sender@example.com>", commands[4]);

    EXPECT_EQ(std::string::npos, console.find(password)) << console;
    EXPECT_EQ(std::string::npos, console.find(Base64(password))) << console;
}

TEST_F(SmtpClientTest, WithoutAnAccountNoLoginIsSent)
{
    CSmtpPeer peer;
    OpenServer(peer, "");
    {
        CFastSmtp client;
        ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
        PrepareMail(client);
        client.SetAccount("");
        EXPECT_TRUE(client.Send());
        EXPECT_TRUE(client.Disconnect());
    }
    ASSERT_TRUE(peer.Close());
    std::vector<std::string> commands = Commands(peer.ClientText(), true);
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ("MAIL FROM:<sender@example.com>", commands[1]);
    EXPECT_EQ(1, peer.CountMails());
}

// Every refusal of the server ends the mail: Send fails with the server's
// reply, the client leaves with QUIT, and nothing of the header or the body
// (which here even holds command lines) reaches the server as a command.
TEST_F(SmtpClientTest, EveryRefusalFailsTheSendAndEndsTheConnection)
{
    struct Case {
        const char* options;
        bool login;
        const char* code;
        const char* lastCommand;  // the refused command
    };
    const Case cases[] = {
        {"refuse-rcpt=second@example.com", false, "550", "RCPT TO:<second@example.com>"},
        {"refuse-data", false, "554", "DATA"},
        {"refuse-auth", true, "535", ""},  // the password line
        {"refuse-mail", false, "550", "MAIL FROM:<sender@example.com>"},
        {"login=other:secret", true, "535", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        CSmtpPeer peer;
        OpenServer(peer, c.options);
        {
            CFastSmtp client;
            ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
            PrepareMail(client);
            ASSERT_TRUE(client.AddTo("second@example.com", ""));
            client.SetBody("Body line\r\nRSET\r\nMAIL FROM:<intruder@example.com>\r\n");
            if (c.login) {
                client.SetAccount("user");
                client.SetPassword("wrong");
            }
            EXPECT_FALSE(client.Send());
            EXPECT_TRUE(StartsWith(client.LastReply(), std::string(c.code) + " "))
                << client.LastReply();
            EXPECT_FALSE(client.IsConnected());
        }
        ASSERT_TRUE(peer.Close());
        EXPECT_EQ(0, peer.CountMails());
        std::string transcript = peer.ClientText();
        EXPECT_EQ(std::string::npos, transcript.find("Subject:")) << transcript;
        EXPECT_EQ(std::string::npos, transcript.find("intruder")) << transcript;
        EXPECT_EQ(std::string::npos, transcript.find("Body line")) << transcript;
        std::vector<std::string> commands = Commands(transcript, false);
        ASSERT_GE(commands.size(), 3u) << transcript;
        EXPECT_EQ("QUIT", commands.back());
        if (*c.lastCommand)
            EXPECT_EQ(c.lastCommand, commands[commands.size() - 2]);
        else
            EXPECT_EQ(Base64("wrong"), commands[commands.size() - 2]);
    }
}

// A server that refuses the message after its end mark has not taken it:
// the send fails, and the client leaves with QUIT.
TEST_F(SmtpClientTest, RefusedMessageFailsTheSend)
{
    CSmtpPeer peer;
    OpenServer(peer, "refuse-message");
    {
        CFastSmtp client;
        ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
        PrepareMail(client);
        EXPECT_FALSE(client.Send());
        EXPECT_TRUE(StartsWith(client.LastReply(), "554 ")) << client.LastReply();
        EXPECT_FALSE(client.IsConnected());
    }
    ASSERT_TRUE(peer.Close());
    EXPECT_EQ(0, peer.CountMails());
    std::vector<std::string> commands = Commands(peer.ClientText(), true);
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ("DATA", commands[commands.size() - 2]);
    EXPECT_EQ("QUIT", commands.back());
}

TEST_F(SmtpClientTest, FallsBackToHeloWhenEhloIsRefused)
{
    CSmtpPeer peer;
    OpenServer(peer, "refuse-ehlo");
    {
        CFastSmtp client;
        ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
        PrepareMail(client);
        EXPECT_TRUE(client.Send()) << client.LastReply();
        EXPECT_TRUE(client.Disconnect());
    }
    ASSERT_TRUE(peer.Close());
    std::vector<std::string> commands = Commands(peer.ClientText(), true);
    ASSERT_GE(commands.size(), 3u);
    EXPECT_TRUE(StartsWith(commands[0], "EHLO "));
    EXPECT_EQ("HELO " + commands[0].substr(5), commands[1]);
    EXPECT_EQ("MAIL FROM:<sender@example.com>", commands[2]);
    EXPECT_EQ(1, peer.CountMails());
}

// A server that never speaks, or stops answering in the middle, cannot hold
// the caller beyond the time limit (here 1 second; the bound below only
// catches a client that waits without one).
TEST_F(SmtpClientTest, SilentServerFailsWithinTheTimeLimit)
{
    {
        CSmtpPeer peer;
        OpenServer(peer, "silent");
        CFastSmtp client;
        client.SetTimeout(1000);
        ULONGLONG start = GetTickCount64();
        EXPECT_FALSE(client.Connect(kLocalHost, peer.Port()));
        EXPECT_LT(GetTickCount64() - start, 20000u);
        EXPECT_FALSE(client.IsConnected());
        ASSERT_TRUE(peer.Close());
        EXPECT_EQ(1, peer.CountConnections());
        EXPECT_EQ("", peer.ClientText());  // nothing before the greeting
    }
    for (const char* verb : {"MAIL", "DATA"}) {
        SCOPED_TRACE(verb);
        CSmtpPeer peer;
        OpenServer(peer, (std::string("stall=") + verb).c_str());
        CFastSmtp client;
        client.SetTimeout(1000);
        ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
        PrepareMail(client);
        ULONGLONG start = GetTickCount64();
        EXPECT_FALSE(client.Send());
        EXPECT_LT(GetTickCount64() - start, 20000u);
        EXPECT_FALSE(client.IsConnected());
        ASSERT_TRUE(peer.Close());
        EXPECT_EQ(std::string::npos, peer.ClientText().find("Subject:"));
        EXPECT_EQ(0, peer.CountMails());
    }
}

// Lines of a single period and lines that start with one arrive as written;
// bare LF and bare CR line ends go out as CR LF; a line break inside a header
// value cannot start a header line of its own.
TEST_F(SmtpClientTest, BodyAndHeaderArriveIntact)
{
    CSmtpPeer peer;
    OpenServer(peer, "");
    ASSERT_NO_FATAL_FAILURE(SendOneMail(peer, 0, "two\r\nX-Injected: yes",
                                        ".first\n.\nsecond\r\n..two\rlast line"));
    std::string mail = peer.Mail();
    size_t bodyStart = mail.find("\r\n\r\n");
    ASSERT_NE(std::string::npos, bodyStart);
    EXPECT_EQ(".first\r\n.\r\nsecond\r\n..two\r\nlast line\r\n", mail.substr(bodyStart + 4));
    std::string header = mail.substr(0, bodyStart + 2);
    EXPECT_NE(std::string::npos, header.find("\r\nSubject: two  X-Injected: yes\r\n")) << header;
    EXPECT_EQ(std::string::npos, header.find("\r\nX-Injected")) << header;

    std::string transcript = peer.ClientText();
    EXPECT_TRUE(HasOnlyCrLf(transcript));
    EXPECT_NE(std::string::npos, transcript.find("\r\n..first\r\n..\r\nsecond\r\n...two\r\n"))
        << transcript;
}

// The sender, the display names, Reply-To and the login belong to one mail:
// a second mail through the same client carries none of the first's.
TEST_F(SmtpClientTest, SenderAndLoginAreSetAfreshForEveryMail)
{
    CSmtpPeer peer;
    OpenServer(peer, "");
    std::string console;
    {
        CConsoleCapture capture;
        CFastSmtp client;
        ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
        PrepareMail(client);
        client.SetFromDisplay("\"Zub Scheduler\" <sender@example.com>");
        client.SetReplyTo("reply@example.com");
        client.SetAccount("user");
        client.SetPassword("secret");
        EXPECT_TRUE(client.Send()) << client.LastReply();
        EXPECT_TRUE(client.Disconnect());

        ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
        client.SetSender("other@example.com");
        client.ClearRecipients();
        ASSERT_TRUE(client.AddTo("first@example.com", ""));
        EXPECT_TRUE(client.Send()) << client.LastReply();
        EXPECT_TRUE(client.Disconnect());

        // No sender this time: nothing is sent but EHLO and QUIT.
        ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
        client.ClearRecipients();
        ASSERT_TRUE(client.AddTo("first@example.com", ""));
        EXPECT_FALSE(client.Send());
        EXPECT_TRUE(client.Disconnect());
        console = capture.Text();
    }
    ASSERT_TRUE(peer.Close());

    ASSERT_EQ(2, peer.CountMails());
    EXPECT_NE(std::string::npos, peer.Envelope(1).find("login user\n"));
    EXPECT_EQ("connection 2\nfrom other@example.com\nto first@example.com\n", peer.Envelope(2));
    std::string second = peer.Mail(2);
    EXPECT_EQ(std::string::npos, second.find("FROM: ")) << second;
    EXPECT_EQ(std::string::npos, second.find("Reply-To: ")) << second;
    EXPECT_EQ(std::string::npos, peer.ClientText(2).find("AUTH")) << peer.ClientText(2);

    std::vector<std::string> third = Commands(peer.ClientText(3), false);
    ASSERT_EQ(2u, third.size());
    EXPECT_TRUE(StartsWith(third[0], "EHLO "));
    EXPECT_EQ("QUIT", third[1]);
    EXPECT_NE(std::string::npos, console.find("Please specifiy a sender email address\r\n"))
        << console;
}

// An address with a line break, another control character or an angle
// bracket is refused before anything of the mail is sent.
TEST_F(SmtpClientTest, RefusesUnsafeAddressesBeforeSending)
{
    const char* const bad[] = {
        "a@example.com\r\nRCPT TO:<intruder@example.com>",
        "a@example.com\nDATA",
        "a@example.com\r",
        "a\t@example.com",
        "a\x01@example.com",
        "<a@example.com>",
        "a@example.com>",
    };
    for (const char* address : bad) {
        SCOPED_TRACE(testing::PrintToString(std::string(address)));
        CSmtpPeer peer;
        OpenServer(peer, "");
        {
            CFastSmtp client;
            ASSERT_TRUE(client.Connect(kLocalHost, peer.Port()));
            PrepareMail(client);
            EXPECT_FALSE(client.AddTo(address, ""));
            EXPECT_FALSE(client.AddCc(address, ""));
            EXPECT_FALSE(client.AddBcc(address, ""));
            client.SetSender(address);
            EXPECT_FALSE(client.Send()) << "sender " << address;
            // The same address as Reply-To of an otherwise sound mail.
            PrepareMail(client);
            client.SetReplyTo(address);
            EXPECT_FALSE(client.Send()) << "Reply-To " << address;
            EXPECT_TRUE(client.Disconnect());
        }
        ASSERT_TRUE(peer.Close());
        std::vector<std::string> commands = Commands(peer.ClientText(), false);
        ASSERT_EQ(2u, commands.size()) << peer.ClientText();
        EXPECT_EQ("QUIT", commands[1]);
        EXPECT_EQ(0, peer.CountMails());
    }

    CFastSmtp client;
    EXPECT_FALSE(client.AddTo("", "Name"));
    EXPECT_FALSE(client.AddTo("a@example.com", "Name\r\nBcc: intruder@example.com"));
    EXPECT_TRUE(client.AddTo("a@example.com", "Name"));
}

// The text in a code page (characters it lacks become its default character).
std::string InCodePage(const std::wstring& text, UINT codePage)
{
    int length = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                     nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            length, nullptr, nullptr);
    return out;
}

std::string Utf8(const std::wstring& text)
{
    return InCodePage(text, CP_UTF8);
}

// The header of a delivered mail (up to the empty line) and its body.
std::string HeaderPart(const std::string& mail)
{
    size_t end = mail.find("\r\n\r\n");
    return end == std::string::npos ? mail : mail.substr(0, end + 2);
}

std::string BodyPart(const std::string& mail)
{
    size_t end = mail.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : mail.substr(end + 4);
}

size_t LongestLine(const std::string& text)
{
    size_t longest = 0;
    for (const std::string& line : SplitCrLf(text))
        longest = line.size() > longest ? line.size() : longest;
    return longest;
}

bool IsAscii(const std::string& text)
{
    for (unsigned char c : text) {
        if (c > 0x7F)
            return false;
    }
    return true;
}

// A mail whose subject or body holds characters outside ASCII, written in an
// ANSI code page, arrives labelled with that code page's charset: as 8-bit
// data where the server offers 8BITMIME, as quoted-printable where it does
// not (a 7-bit server that refuses 8-bit data, and one that knows only
// HELO), with the subject as encoded words. Python's email parser decodes
// subject and body back to the very characters that were written, without
// finding a defect. A long subject needs several encoded words, and the
// double-byte code page shows that no word splits a character.
TEST_F(SmtpClientTest, EightBitTextArrivesInItsCharsetAndDecodes)
{
    const std::wstring german = L"Sicherung f\u00FCr B\u00FCro";
    const std::wstring russian = L"\u0420\u0435\u0437\u0435\u0440\u0432\u043D\u0430\u044F "
                                 L"\u043A\u043E\u043F\u0438\u044F";
    const std::wstring japanese = L"\u30D0\u30C3\u30AF\u30A2\u30C3\u30D7\u306E\u30BF\u30B9"
                                  L"\u30AF\u304C\u5931\u6557\u3057\u307E\u3057\u305F";
    std::wstring longLine;
    for (int i = 0; i < 30; ++i)
        longLine += L"f\u00FCr=\u00E9t\u00E9 ";
    struct Case {
        const char* name;
        UINT codePage;
        std::wstring subject;
        std::wstring body;
        const char* charset;
    };
    const Case cases[] = {
        {"1252", 1252, L"Zub: " + german,
         german + L"\r\n.dot line\r\ntrailing blank \r\nequals = sign\r\n" + longLine + L"\r\nend",
         "windows-1252"},
        {"1252, subject only", 1252, german + L" " + german + L" " + german, L"Plain body\r\n",
         "windows-1252"},
        {"1252, body only", 1252, L"Plain subject", L"f\u00FCr\r\n", "windows-1252"},
        {"1251", 1251, russian + L" " + russian + L" " + russian, russian + L"\r\n",
         "windows-1251"},
        {"932", 932, japanese + japanese + japanese, japanese + L"\r\n" + japanese + japanese,
         "Shift_JIS"},
        // A code page without a known charset name goes as UTF-8.
        {"437", 437, L"Zub: " + german, german + L"\r\n", "UTF-8"},
    };
    struct Server {
        const char* options;
        bool offers8Bit;
    };
    const Server servers[] = {{"", true}, {"seven-bit", false}, {"refuse-ehlo", false}};
    for (const Case& c : cases) {
        for (const Server& server : servers) {
            SCOPED_TRACE(std::string(c.name) + " / server options \"" + server.options + "\"");
            std::string subject = InCodePage(c.subject, c.codePage);
            std::string body = InCodePage(c.body, c.codePage);
            CSmtpPeer peer;
            OpenServer(peer, server.options);
            bool offers8Bit = false;
            ASSERT_NO_FATAL_FAILURE(
                SendOneMail(peer, c.codePage, subject.c_str(), body.c_str(), &offers8Bit));
            EXPECT_EQ(server.offers8Bit, offers8Bit);

            bool eightBitBody = !IsAscii(body);
            bool goes8Bit = eightBitBody && server.offers8Bit;
            CSmtpPeer::DecodedMail decoded = peer.Decoded();
            EXPECT_EQ(c.charset, decoded.charset);
            EXPECT_EQ(!eightBitBody ? "none" : goes8Bit ? "8bit" : "quoted-printable",
                      decoded.encoding);
            EXPECT_EQ(Utf8(c.subject), decoded.subject);
            EXPECT_EQ(Utf8(c.body) + (c.body.back() == L'\n' ? "" : "\r\n"), decoded.body);
            EXPECT_EQ("", decoded.defects);

            EXPECT_EQ(goes8Bit ? "connection 1\nfrom sender@example.com\noption BODY=8BITMIME\n"
                                 "to first@example.com\n"
                               : "connection 1\nfrom sender@example.com\nto first@example.com\n",
                      peer.Envelope());
            std::string mail = peer.Mail();
            std::string header = HeaderPart(mail);
            EXPECT_TRUE(IsAscii(header)) << header;
            EXPECT_LE(LongestLine(header), 76u) << header;
            if (!goes8Bit) {
                EXPECT_TRUE(IsAscii(BodyPart(mail))) << mail;
                EXPECT_LE(LongestLine(BodyPart(mail)), 76u) << mail;
            }
            EXPECT_TRUE(HasOnlyCrLf(peer.ClientText()));
        }
    }
}

// Mails of pure ASCII go byte for byte as before, whether or not the server
// offers 8BITMIME: labelled US-ASCII, no transfer encoding, no BODY
// parameter, whatever code page the client was given.
TEST_F(SmtpClientTest, AsciiMailIsUnchangedOnEveryServer)
{
    std::vector<std::string> bodies;
    for (const char* options : {"", "seven-bit"}) {
        SCOPED_TRACE(options);
        CSmtpPeer peer;
        OpenServer(peer, options);
        ASSERT_NO_FATAL_FAILURE(SendOneMail(peer, 932, "Plain = subject",
                                            "Line one = 1\r\ntrailing blank \r\n.dot\r\n"));
        std::string mail = peer.Mail();
        std::vector<std::string> header = SplitCrLf(HeaderPart(mail));
        ASSERT_GE(header.size(), 3u) << mail;
        EXPECT_EQ((std::vector<std::string>{"Subject: Plain = subject", "MIME-Version: 1.0",
                                            "Content-type: text/plain; charset=US-ASCII"}),
                  std::vector<std::string>(header.end() - 3, header.end()))
            << mail;
        EXPECT_EQ("Line one = 1\r\ntrailing blank \r\n.dot\r\n", BodyPart(mail));
        EXPECT_EQ("connection 1\nfrom sender@example.com\nto first@example.com\n",
                  peer.Envelope());
        std::vector<std::string> commands = Commands(peer.ClientText(), true);
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ("MAIL FROM:<sender@example.com>", commands[1]);
    }
}

// SMTP carries lines of at most 998 bytes, 8BITMIME or not: a body with a
// longer line goes quoted-printable even where the server offers 8BITMIME
// (the server here refuses longer data lines), and arrives whole.
TEST_F(SmtpClientTest, OverlongEightBitLineGoesQuotedPrintable)
{
    std::string line;
    while (line.size() < 1500)
        line += "f\xFCr ";
    const std::string body = "." + line + "\r\nshort\r\n";
    CSmtpPeer peer;
    OpenServer(peer, "");
    bool offers8Bit = false;
    ASSERT_NO_FATAL_FAILURE(SendOneMail(peer, 1252, nullptr, body.c_str(), &offers8Bit));
    ASSERT_TRUE(offers8Bit);
    CSmtpPeer::DecodedMail decoded = peer.Decoded();
    EXPECT_EQ("quoted-printable", decoded.encoding);
    EXPECT_EQ("windows-1252", decoded.charset);
    std::string expected;
    for (char c : body)
        expected += c == '\xFC' ? std::string("\xC3\xBC") : std::string(1, c);
    EXPECT_EQ(expected, decoded.body);
    EXPECT_EQ("", decoded.defects);
    EXPECT_EQ(std::string::npos, peer.Envelope().find("BODY=")) << peer.Envelope();
    EXPECT_LE(LongestLine(BodyPart(peer.Mail())), 76u);
}

TEST_F(SmtpClientTest, ConnectFailsWhenNothingListens)
{
    CSmtpPeer peer;
    OpenServer(peer, "");
    ASSERT_TRUE(peer.Close());  // the port is free again
    std::string console;
    {
        CConsoleCapture capture;
        CFastSmtp client;
        EXPECT_FALSE(client.Connect(kLocalHost, peer.Port()));
        EXPECT_FALSE(client.IsConnected());
        EXPECT_FALSE(client.Disconnect());
        console = capture.Text();
    }
    EXPECT_NE(std::string::npos, console.find("Invalid socket\r\n")) << console;
}

} // namespace
