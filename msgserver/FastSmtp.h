// A small blocking SMTP client: one plain-text mail per connection, with
// optional AUTH LOGIN. A mail whose subject or body holds bytes above 0x7F
// declares the charset of the code page it was written in and goes as 8-bit
// data where the server offers 8BITMIME, else quoted-printable. Not
// thread-safe; one thread uses it at a time.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CFastSmtp {
public:
    class CRecipient;

    // Size of the local host name buffer and of the composed header.
    static constexpr size_t kHostNameSize = 260;
    static constexpr size_t kHeaderSize = 16385;
    // Replies are kept up to this many characters.
    static constexpr size_t kReplySize = 4096;
    // Time limit of connecting and of each send and receive, in milliseconds.
    static constexpr DWORD kDefaultTimeout = 30000;

    // Starts WinSock 2.2; throws std::runtime_error when that fails.
    CFastSmtp();
    virtual ~CFastSmtp();

    CFastSmtp(const CFastSmtp&) = delete;
    CFastSmtp& operator=(const CFastSmtp&) = delete;

    bool AddTo(const char* address, const char* displayName);
    bool AddCc(const char* address, const char* displayName);
    bool AddBcc(const char* address, const char* displayName);
    void ClearRecipients();

    void SetSender(const char* text);
    void SetFromDisplay(const char* text);
    void SetSubject(const char* text);
    void SetBody(const char* text);
    void SetMailer(const char* text);
    void SetReplyTo(const char* text);
    void SetAccount(const std::string& account);
    void SetPassword(const std::string& password);

    // The port Connect uses when it is given 0; 0 (the default) means the
    // services database's "mail" port, else 25.
    void SetDefaultPort(unsigned short port) { m_defaultPort = port; }
    // The time limit of connecting and of each send and receive.
    void SetTimeout(DWORD milliseconds) { m_timeout = milliseconds; }
    // The ANSI code page the subject and body are written in; 0 (the
    // default) is the process's own.
    void SetCodePage(UINT codePage) { m_codePage = codePage; }

    [[nodiscard]] bool Connect(const char* server, unsigned short port);
    [[nodiscard]] bool IsConnected() const { return m_connected != 0; }
    [[nodiscard]] bool Send();
    bool Disconnect();
    const char* LocalHostName();

    // The server's last reply, whole (every line of a multi-line reply, each
    // ending CR LF); after a refusal, the refusing reply. Empty when the
    // failure was not the server's answer (no connection, time limit).
    const std::string& LastReply() const { return m_lastReply; }
    // True when the connected server offered 8BITMIME in its EHLO reply.
    [[nodiscard]] bool Offers8BitMime() const { return m_offers8BitMime; }

private:
    // The subject and body of one mail as they go out, with their labels.
    struct MailText {
        std::string subject;
        std::string body;
        std::string charset;                // empty: plain US-ASCII
        UINT codePage = 0;                  // the code page of subject and body
        const char* transferEncoding = nullptr;  // nullptr: 7-bit text as it is
        bool eightBit = false;              // the body goes as BODY=8BITMIME
    };

    using RecipientList = std::vector<std::unique_ptr<CRecipient>>;

    bool AddRecipient(RecipientList& list, const char* address, const char* displayName);
    MailText PrepareText() const;
    bool FormatHeader(const MailText& text, std::string& header);
    bool Greet();
    bool Authenticate();
    bool SendTransaction(const std::string& header, const MailText& text);
    bool SendLine(const char* text, size_t length);
    bool SendText(const std::string& text) { return SendLine(text.data(), text.size()); }
    bool SendBase64Line(const std::string& text);
    bool SendData(const std::string& header, const std::string& body);
    int ReadReply();
    bool Command(const std::string& line, int expected, int alsoAccepted = 0);
    void Abandon(bool sayQuit);
    void CloseSocket();
    void ForgetMailTexts();

    BYTE m_connected = 0;
    char m_localHostName[kHostNameSize] = {};
    std::unique_ptr<char[]> m_sender;
    std::unique_ptr<char[]> m_fromDisplay;
    std::unique_ptr<char[]> m_subject;
    std::unique_ptr<char[]> m_body;
    std::unique_ptr<char[]> m_mailer;
    std::unique_ptr<char[]> m_replyTo;
    std::string m_account;
    std::string m_password;
    WSADATA m_wsaData = {};
    SOCKET m_socket = INVALID_SOCKET;
    RecipientList m_to;
    RecipientList m_cc;
    RecipientList m_bcc;

    unsigned short m_defaultPort = 0;
    DWORD m_timeout = kDefaultTimeout;
    UINT m_codePage = 0;
    bool m_offers8BitMime = false;
    // Bytes received and not yet taken into a reply.
    std::string m_inbox;
    std::string m_lastReply;
};
