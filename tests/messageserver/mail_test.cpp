// The message server end to end: settings from the product's Scheduler key,
// the log file, and mails delivered to the harness's real SMTP server.
#include "SmtpPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MsgSvr.h"
#include "SmtpPassword.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// The header lines of a delivered mail, up to the empty line.
std::vector<std::string> HeaderLines(const std::string& mail)
{
    size_t end = mail.find("\r\n\r\n");
    return SplitCrLf(mail.substr(0, end == std::string::npos ? mail.size() : end + 2));
}

std::string BodyOf(const std::string& mail)
{
    size_t end = mail.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : mail.substr(end + 4);
}

// Text between the ANSI code page, UTF-16 and UTF-8.
std::string Convert(const std::string& text, UINT from, UINT to)
{
    int wideLength = MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength > 0 ? wideLength : 0), L'\0');
    if (wideLength > 0)
        MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            wideLength);
    int length = WideCharToMultiByte(to, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                     0, nullptr, nullptr);
    std::string out(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(to, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                            length, nullptr, nullptr);
    return out;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines) {
        if (l == line)
            return true;
    }
    return false;
}

class MessageMailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = ScratchFolder();
        m_logPath = m_folder + "\\zub.log";
        DeleteFileA(m_logPath.c_str());
        RegDeleteTreeA(HKEY_CURRENT_USER, kSchedulerKeyPath);
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kSchedulerKeyPath, 0,
                                                 nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                                                 nullptr));
        ASSERT_TRUE(m_peer.Open(PeerOptions())) << m_peer.Error();
        m_server.LoadLabels(kUserExecutiveLabelBase);
        m_server.SetSystemMode(0);
        m_server.SetMailPort(m_peer.Port());

        SetTextOrFail(m_key, "SMTPSvr", "127.0.0.1");
        SetTextOrFail(m_key, "RetAddr", "zub@example.com");
        SetTextOrFail(m_key, "LogEmailAddr", "ops@example.com");
        SetTextOrFail(m_key, "LOG", m_logPath.c_str());
        SetDwordOrFail(m_key, "LogF", 1);
        SetBinaryFlag(m_key, "EvLog", 1);
        SetBinaryFlag(m_key, "EmailLog", 1);
        SetTextOrFail(m_key, "SMTPusr", "mailer");
        ASSERT_EQ(ERROR_SUCCESS, XSmtpPassword::Store(m_key, false, "s3cret"));
        SetBinaryFlag(m_key, "SMTPLogon", 1);
    }

    void TearDown() override
    {
        m_server.StopSenderThread();
        if (m_key != nullptr)
            RegCloseKey(m_key);
        RegDeleteTreeA(HKEY_CURRENT_USER, kSchedulerKeyPath);
        DeleteFileA(m_logPath.c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    virtual const char* PeerOptions() { return "login=mailer:s3cret"; }

    // One cycle as the sender thread runs it.
    int RunCycle()
    {
        m_server.Lock();
        m_server.ReadSettings();
        m_server.Unlock();
        return m_server.ProcessQueue();
    }

    std::string m_folder;
    std::string m_logPath;
    HKEY m_key = nullptr;
    CSmtpPeer m_peer;
    XMsgSvr m_server;
    TimeSnapshot m_when = Snapshot(2005, 3, 7, 14, 5, 0, 1);
};

// A failed task, handled by the running sender thread: the log line in the
// file and the error report mailed with the login the key stores.
TEST_F(MessageMailTest, ErrorEntryBecomesLogLineAndReportMail)
{
    char report[8192];
    char line[4096];
    m_server.FormatErrorReport({"Nightly copy", 2, m_when}, 0, report, sizeof(report));
    m_server.FormatLogLine({"Nightly copy", 2, m_when}, line, sizeof(line));
    ASSERT_EQ(1, m_server.QueueErrorEntry(report, line, &m_when));

    ASSERT_EQ(0, m_server.StartSenderThread());
    for (int i = 0; i < 200 && m_server.QueuedCount() != 0; ++i)
        Sleep(100);
    EXPECT_EQ(0u, m_server.QueuedCount());
    m_server.StopSenderThread();
    ASSERT_TRUE(m_peer.Close());

    std::string expectedLine = line;
    for (char& c : expectedLine) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    std::string log = ReadWholeFile(m_logPath);
    EXPECT_EQ(expectedLine + "\r\n", log);

    ASSERT_EQ(1, m_peer.CountMails());
    EXPECT_EQ("connection 1\nlogin mailer\nfrom zub@example.com\nto ops@example.com\n",
              m_peer.Envelope(1));
    std::string mail = m_peer.Mail(1);
    std::vector<std::string> header = HeaderLines(mail);
    EXPECT_TRUE(HasLine(header, "FROM: \"Zub Scheduler\" <zub@example.com>")) << mail;
    EXPECT_TRUE(HasLine(header, "To: <ops@example.com>")) << mail;
    EXPECT_TRUE(HasLine(header, "Subject: Zub Scheduler Error report")) << mail;
    EXPECT_TRUE(HasLine(header, "X-Mailer: Zub.Scheduler")) << mail;
    EXPECT_TRUE(HasLine(header, "Reply-To: zub@example.com")) << mail;
    EXPECT_EQ(0, BodyOf(mail).find(WithCrLf(report))) << mail;

    // The secret never reaches the log or the mail.
    EXPECT_EQ(std::string::npos, log.find("s3cret"));
    EXPECT_EQ(std::string::npos, mail.find("s3cret"));
}

TEST_F(MessageMailTest, MessageMailCarriesItsOwnSender)
{
    m_server.QueueMessageMail("friend@example.com", "boss@example.com",
                              m_server.GetLabel(kLabelMessageSubject), "Hello\nthere");
    EXPECT_EQ(1, RunCycle());
    ASSERT_TRUE(m_peer.Close());
    ASSERT_EQ(1, m_peer.CountMails());
    EXPECT_EQ("connection 1\nlogin mailer\nfrom boss@example.com\nto friend@example.com\n",
              m_peer.Envelope(1));
    std::string mail = m_peer.Mail(1);
    std::vector<std::string> header = HeaderLines(mail);
    EXPECT_TRUE(HasLine(header, "FROM: \"Zub Scheduler\" <zub@example.com>")) << mail;
    EXPECT_TRUE(HasLine(header, "Reply-To: boss@example.com")) << mail;
    EXPECT_TRUE(HasLine(header, "Subject: Zub Scheduler message")) << mail;
    EXPECT_EQ(0, BodyOf(mail).find("Hello\r\nthere")) << mail;
    // A message mail is no log line.
    EXPECT_EQ("", ReadWholeFile(m_logPath));
}

// Two mails through the one client: the second, queued without a sender of
// its own, goes out from RetAddr, not from the first mail's sender.
TEST_F(MessageMailTest, SenderDoesNotCarryOverToTheNextMail)
{
    m_server.QueueMessageMail("a@example.com", "boss@example.com", "One", "1");
    m_server.QueueMessageMail("b@example.com", nullptr, "Two", "2");
    EXPECT_EQ(2, RunCycle());
    ASSERT_TRUE(m_peer.Close());
    ASSERT_EQ(2, m_peer.CountMails());
    EXPECT_NE(std::string::npos, m_peer.Envelope(2).find("from zub@example.com\n"));
    EXPECT_TRUE(HasLine(HeaderLines(m_peer.Mail(2)), "Reply-To: zub@example.com"));
}

TEST_F(MessageMailTest, NoLoginIsSentWithLogonOff)
{
    SetBinaryFlag(m_key, "SMTPLogon", 0);
    m_server.QueueErrorEntry("report", "line", &m_when);
    EXPECT_EQ(1, RunCycle());
    ASSERT_TRUE(m_peer.Close());
    ASSERT_EQ(1, m_peer.CountMails());
    EXPECT_EQ(std::string::npos, m_peer.ClientText(1).find("AUTH"));
    EXPECT_EQ("connection 1\nfrom zub@example.com\nto ops@example.com\n", m_peer.Envelope(1));
}

// Whatever is missing, nothing is sent and the server is not even reached;
// the entry still leaves the queue.
TEST_F(MessageMailTest, NothingIsSentWithoutWhatAMailNeeds)
{
    struct Case {
        const char* name;
        const char* value;
        const char* text;  // nullptr: the value is deleted
        bool messageMail;
    };
    const Case cases[] = {
        {"empty return address, error report", "RetAddr", "", false},
        {"empty return address, message mail", "RetAddr", nullptr, true},
        {"empty report address", "LogEmailAddr", "", false},
        {"message mail without any recipient", "LogEmailAddr", nullptr, true},
        {"reports not mailed", "EmailLog", nullptr, false},
        {"no SMTP server", "SMTPSvr", "  ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTextOrFail(m_key, "RetAddr", "zub@example.com");
        SetTextOrFail(m_key, "LogEmailAddr", "ops@example.com");
        SetTextOrFail(m_key, "SMTPSvr", "127.0.0.1");
        SetBinaryFlag(m_key, "EmailLog", 1);
        if (c.text != nullptr)
            SetTextOrFail(m_key, c.value, c.text);
        else
            RegDeleteValueA(m_key, c.value);
        if (c.messageMail)
            m_server.QueueMessageMail(nullptr, nullptr, "s", "b");
        else
            m_server.QueueErrorEntry("report", "line", &m_when);
        EXPECT_EQ(1, RunCycle());
        EXPECT_EQ(0u, m_server.QueuedCount());
    }
    ASSERT_TRUE(m_peer.Close());
    EXPECT_EQ(0, m_peer.CountConnections());
    EXPECT_EQ(0, m_peer.CountMails());
}

// A task name and message texts with letters outside ASCII, written in the
// process's ANSI code page as the engine writes them: the error report and
// the message mail arrive labelled with that code page's charset and decode
// to the same text, as 8-bit data or, from a 7-bit server's point of view,
// quoted-printable.
class NonAsciiMailTest : public MessageMailTest, public ::testing::WithParamInterface<bool> {
protected:
    const char* PeerOptions() override
    {
        return GetParam() ? "login=mailer:s3cret" : "login=mailer:s3cret seven-bit";
    }
};

TEST_P(NonAsciiMailTest, ArrivesInTheCodePagesCharset)
{
    const bool eightBit = GetParam();
    const std::string taskName =
        Convert("Sicherung f\xC3\xBCr B\xC3\xBCro", CP_UTF8, CP_ACP);
    const std::string subject = Convert("Bericht f\xC3\xBCr B\xC3\xBCro", CP_UTF8, CP_ACP);
    const std::string text =
        Convert("Gr\xC3\xBC\xC3\x9F" "e\naus dem B\xC3\xBCro", CP_UTF8, CP_ACP);
    if (Convert(taskName, CP_ACP, CP_UTF8) != "Sicherung f\xC3\xBCr B\xC3\xBCro")
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " has no u umlaut";

    char report[8192];
    char line[4096];
    m_server.FormatErrorReport({taskName.c_str(), 2, m_when}, 0, report, sizeof(report));
    m_server.FormatLogLine({taskName.c_str(), 2, m_when}, line, sizeof(line));
    ASSERT_EQ(1, m_server.QueueErrorEntry(report, line, &m_when));
    m_server.QueueMessageMail("friend@example.com", nullptr, subject.c_str(), text.c_str());
    EXPECT_EQ(2, RunCycle());
    ASSERT_TRUE(m_peer.Close());
    ASSERT_EQ(2, m_peer.CountMails());

    // The pass sends the two in an order of its own: the report is the one
    // to ops@example.com.
    const int reportNumber =
        m_peer.Envelope(1).find("to ops@example.com\n") != std::string::npos ? 1 : 2;
    const std::string charset = GetACP() == 1252 ? "windows-1252" : "";
    CSmtpPeer::DecodedMail reportMail = m_peer.Decoded(reportNumber);
    CSmtpPeer::DecodedMail messageMail = m_peer.Decoded(3 - reportNumber);
    for (const CSmtpPeer::DecodedMail* mail : {&reportMail, &messageMail}) {
        if (!charset.empty()) {
            EXPECT_EQ(charset, mail->charset);
        }
        EXPECT_NE("US-ASCII", mail->charset);
        EXPECT_EQ(eightBit ? "8bit" : "quoted-printable", mail->encoding);
        EXPECT_EQ("", mail->defects);
    }
    EXPECT_EQ("Zub Scheduler Error report", reportMail.subject);
    EXPECT_EQ(0, reportMail.body.find(Convert(WithCrLf(report), CP_ACP, CP_UTF8)))
        << reportMail.body;
    EXPECT_NE(std::string::npos, reportMail.body.find("Sicherung f\xC3\xBCr B\xC3\xBCro"));
    EXPECT_EQ("Bericht f\xC3\xBCr B\xC3\xBCro", messageMail.subject);
    EXPECT_EQ("Gr\xC3\xBC\xC3\x9F" "e\r\naus dem B\xC3\xBCro\r\n", messageMail.body);

    // The login and the envelope are those of any other mail.
    EXPECT_EQ("connection " + std::to_string(reportNumber) +
                  "\nlogin mailer\nfrom zub@example.com\n" +
                  (eightBit ? "option BODY=8BITMIME\n" : "") + "to ops@example.com\n",
              m_peer.Envelope(reportNumber));
}

INSTANTIATE_TEST_SUITE_P(Servers, NonAsciiMailTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& look) {
                             return look.param ? "EightBitMime" : "SevenBit";
                         });

// The Terminal's run-now path: a mail at once, without the queue.
TEST_F(MessageMailTest, SendMailNowDeliversAtOnce)
{
    m_server.Lock();
    m_server.ReadSettings();
    m_server.Unlock();
    EXPECT_TRUE(m_server.SendMailNow("now@example.com", "", "Right now", "Body"));
    EXPECT_EQ(0u, m_server.QueuedCount());
    ASSERT_TRUE(m_peer.Close());
    ASSERT_EQ(1, m_peer.CountMails());
    EXPECT_EQ("connection 1\nlogin mailer\nfrom zub@example.com\nto now@example.com\n",
              m_peer.Envelope(1));
    EXPECT_TRUE(HasLine(HeaderLines(m_peer.Mail(1)), "Subject: Right now"));
}

}  // namespace
