#include "FastSmtp.h"

#include "MailEncoding.h"
#include "Recipient.h"
#include "TextCodecs.h"

#include <ws2tcpip.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Longest account or password the mail account dialog lets the user enter;
// their base64 forms are built in buffers of this size.
constexpr size_t kMaxLoginText = 255;
constexpr size_t kBase64Size = 1024;
// A reply line longer than this is no SMTP reply; the exchange is given up.
constexpr size_t kMaxPendingReply = 65536;

// Writes one diagnostic line to standard output as it is (the texts carry
// their own CR LF). Nothing is written when the program has no console.
void ConsoleLine(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (length < 0)
        return;
    if (static_cast<size_t>(length) >= sizeof(text))
        length = static_cast<int>(sizeof(text) - 1);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(out, text, static_cast<DWORD>(length), &written, nullptr);
}

// True when a multi-line EHLO reply names the extension keyword: each line
// after the first is a code, a separator and a keyword with its parameters.
bool OffersExtension(const std::string& reply, const char* keyword)
{
    size_t keywordLength = strlen(keyword);
    size_t start = reply.find('\n');
    while (start != std::string::npos && start + 1 < reply.size()) {
        size_t line = start + 1;
        size_t end = reply.find('\n', line);
        std::string text = reply.substr(line, end == std::string::npos ? std::string::npos
                                                                       : end - line);
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
            text.pop_back();
        if (text.size() >= 4 + keywordLength &&
            _strnicmp(text.c_str() + 4, keyword, keywordLength) == 0 &&
            (text.size() == 4 + keywordLength || text[4 + keywordLength] == ' '))
            return true;
        start = end;
    }
    return false;
}

// The first line of a reply without its line end, for a diagnostic.
std::string FirstLine(const std::string& reply)
{
    size_t end = reply.find_first_of("\r\n");
    return reply.substr(0, end == std::string::npos ? reply.size() : end);
}

// An address goes into a command line and into header lines between angle
// brackets: a line break, another control character or an angle bracket
// inside would end the command or the header early and let the rest of the
// text act as protocol. Such an address is refused.
bool IsSafeAddress(const char* address)
{
    if (address == nullptr || *address == '\0')
        return false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(address); *p; ++p) {
        if (*p < 0x20 || *p == 0x7F || *p == '<' || *p == '>')
            return false;
    }
    return true;
}

// A display name goes into a header line: no control characters.
bool IsSafeDisplayName(const char* name)
{
    if (name == nullptr)
        return true;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        if (*p < 0x20 || *p == 0x7F)
            return false;
    }
    return true;
}

// Appends a header value with every line break turned into a blank, so a
// value can never start a header line (or a data line) of its own.
void AppendHeaderValue(std::string& header, const char* value)
{
    for (const char* p = value; *p; ++p)
        header += (*p == '\r' || *p == '\n') ? ' ' : *p;
}

// Appends text to the mail data as SMTP carries it: every line ends with CR LF
// (a bare LF or a bare CR counts as a line end) and a line that begins with a
// period gets one more in front, so no line of the text can end the data.
void AppendDataText(std::string& data, const char* text, bool& atLineStart)
{
    for (const char* p = text; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            if (*p == '\r' && p[1] == '\n')
                ++p;
            data += "\r\n";
            atLineStart = true;
            continue;
        }
        if (atLineStart && *p == '.')
            data += '.';
        data += *p;
        atLineStart = false;
    }
}

// The current time as an RFC 5322 date: English day and month names and a
// numeric zone, whatever the locale. The time is UTC, so the zone is +0000.
std::string FormatMailDate()
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    SYSTEMTIME now;
    GetSystemTime(&now);
    char text[64];
    snprintf(text, sizeof(text), "%s, %02u %s %04u %02u:%02u:%02u +0000",
             kDays[now.wDayOfWeek % 7], now.wDay, kMonths[(now.wMonth + 11) % 12],
             now.wYear, now.wHour, now.wMinute, now.wSecond);
    return text;
}

// Replaces an owned text with a copy of the new one (absent stays absent).
void ReplaceText(std::unique_ptr<char[]>& slot, const char* text)
{
    slot.reset();
    if (text == nullptr)
        return;
    size_t length = strlen(text);
    slot = std::make_unique<char[]>(length + 1);
    memcpy(slot.get(), text, length + 1);
}

bool HasText(const std::unique_ptr<char[]>& slot)
{
    return slot && slot[0] != '\0';
}

// Overwrites a secret before its memory is released or reused.
void WipeString(std::string& text)
{
    if (!text.empty())
        SecureZeroMemory(text.data(), text.size());
    text.clear();
}

// Milliseconds left until deadline (0 when it has passed).
DWORD Remaining(ULONGLONG deadline)
{
    ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

// Waits until the socket can be read (forWrite false) or written, within
// milliseconds. Returns 1 when it can, 0 at the time limit, SOCKET_ERROR on
// failure.
int WaitForSocket(SOCKET socket, bool forWrite, DWORD milliseconds)
{
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(socket, &ready);
    FD_SET(socket, &failed);
    timeval limit;
    limit.tv_sec = static_cast<long>(milliseconds / 1000);
    limit.tv_usec = static_cast<long>((milliseconds % 1000) * 1000);
    int result = select(0, forWrite ? nullptr : &ready, forWrite ? &ready : nullptr,
                        &failed, &limit);
    if (result > 0 && FD_ISSET(socket, &failed) && !FD_ISSET(socket, &ready))
        return SOCKET_ERROR;
    return result;
}

} // namespace

// Starts WinSock 2.2 for the object's whole life. Without it there is no
// client: construction fails with an exception the owner catches.
CFastSmtp::CFastSmtp()
{
    int result = WSAStartup(MAKEWORD(2, 2), &m_wsaData);
    if (result != 0) {
        ConsoleLine("WSAStartup %d\r\n", result);
        throw std::runtime_error("WSAStartup");
    }
    if (LOBYTE(m_wsaData.wVersion) != 2 || HIBYTE(m_wsaData.wVersion) != 2) {
        ConsoleLine("Can't find a useable WinSock DLL\r\n");
        WSACleanup();
        throw std::runtime_error("WinSock version");
    }
}

// Deletes the recipients, leaves the server politely when still connected,
// wipes the login and releases WinSock.
CFastSmtp::~CFastSmtp()
{
    ClearRecipients();
    if (m_connected)
        Disconnect();
    CloseSocket();
    ForgetMailTexts();
    WSACleanup();
}

bool CFastSmtp::AddTo(const char* address, const char* displayName)
{
    return AddRecipient(m_to, address, displayName);
}

bool CFastSmtp::AddCc(const char* address, const char* displayName)
{
    return AddRecipient(m_cc, address, displayName);
}

bool CFastSmtp::AddBcc(const char* address, const char* displayName)
{
    return AddRecipient(m_bcc, address, displayName);
}

// Appends display name "<" address ">" to a list. An empty address, an
// address with a control character or an angle bracket, and a display name
// with a control character are refused (false), so nothing of them can reach
// the server.
bool CFastSmtp::AddRecipient(RecipientList& list, const char* address, const char* displayName)
{
    if (address == nullptr || *address == '\0')
        return false;
    if (!IsSafeAddress(address)) {
        ConsoleLine("Invalid recipient address\r\n");
        return false;
    }
    if (!IsSafeDisplayName(displayName)) {
        ConsoleLine("Invalid recipient name\r\n");
        return false;
    }
    std::string text = displayName ? displayName : "";
    text += '<';
    text += address;
    text += '>';
    auto recipient = std::make_unique<CRecipient>();
    recipient->SetText(text.c_str());
    list.push_back(std::move(recipient));
    return true;
}

void CFastSmtp::ClearRecipients()
{
    m_to.clear();
    m_cc.clear();
    m_bcc.clear();
}

void CFastSmtp::SetSender(const char* text) { ReplaceText(m_sender, text); }
void CFastSmtp::SetFromDisplay(const char* text) { ReplaceText(m_fromDisplay, text); }
void CFastSmtp::SetSubject(const char* text) { ReplaceText(m_subject, text); }
void CFastSmtp::SetBody(const char* text) { ReplaceText(m_body, text); }
void CFastSmtp::SetMailer(const char* text) { ReplaceText(m_mailer, text); }
void CFastSmtp::SetReplyTo(const char* text) { ReplaceText(m_replyTo, text); }

void CFastSmtp::SetAccount(const std::string& account)
{
    WipeString(m_account);
    m_account = account;
}

void CFastSmtp::SetPassword(const std::string& password)
{
    WipeString(m_password);
    m_password = password;
}

// The sender, the FROM display, Reply-To and the login belong to one mail:
// the next mail starts without them and sets its own. The password is wiped.
void CFastSmtp::ForgetMailTexts()
{
    m_sender.reset();
    m_fromDisplay.reset();
    m_replyTo.reset();
    WipeString(m_account);
    WipeString(m_password);
}

// The local host name from the sockets layer (at most 255 characters).
const char* CFastSmtp::LocalHostName()
{
    if (gethostname(m_localHostName, 255) == SOCKET_ERROR) {
        ConsoleLine("Failed to get the local hostname\r\n");
        m_localHostName[0] = '\0';
    }
    m_localHostName[kHostNameSize - 1] = '\0';
    return m_localHostName;
}

// Opens the connection within the time limit and greets the server. Port 0
// takes the default port: the one set by the client's owner, else the
// services database's "mail" port, else 25.
bool CFastSmtp::Connect(const char* server, unsigned short port)
{
    if (m_connected)
        Disconnect();
    m_connected = 0;
    CloseSocket();
    m_lastReply.clear();
    m_offers8BitMime = false;

    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (server == nullptr || *server == '\0' || getaddrinfo(server, nullptr, &hints, &found) != 0 ||
        found == nullptr) {
        ConsoleLine("Invalid socket\r\n");
        return false;
    }
    sockaddr_in address;
    memcpy(&address, found->ai_addr, sizeof(address));
    freeaddrinfo(found);

    m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_socket == INVALID_SOCKET) {
        ConsoleLine("Invalid socket\r\n");
        return false;
    }

    if (port == 0)
        port = m_defaultPort;
    if (port != 0) {
        address.sin_port = htons(port);
    } else {
        const servent* service = getservbyname("mail", nullptr);
        address.sin_port = service ? static_cast<u_short>(service->s_port) : htons(25);
    }

    // Non-blocking from here on: every wait below has the time limit.
    u_long nonBlocking = 1;
    ioctlsocket(m_socket, FIONBIO, &nonBlocking);
    bool reached = false;
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        reached = true;
    } else if (WSAGetLastError() == WSAEWOULDBLOCK &&
               WaitForSocket(m_socket, true, m_timeout) == 1) {
        int error = 0;
        int size = sizeof(error);
        reached = getsockopt(m_socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                             &size) == 0 &&
                  error == 0;
    }
    if (!reached) {
        CloseSocket();
        ConsoleLine("Invalid socket\r\n");
        return false;
    }

    if (!Greet())
        return false;
    m_connected = 1;
    return true;
}

// Waits for the 220 greeting, then EHLO; a server that refuses EHLO gets
// HELO. The name given is the local host name, or the connection's address
// literal when the name cannot be had or is unfit for the line.
bool CFastSmtp::Greet()
{
    int code = ReadReply();
    if (code != 220) {
        if (code > 0)
            ConsoleLine("SMTP server refused: %.200s\r\n", FirstLine(m_lastReply).c_str());
        Abandon(code > 0);
        return false;
    }

    std::string name = LocalHostName();
    for (unsigned char c : name) {
        if (c <= 0x20 || c >= 0x7F) {
            name.clear();
            break;
        }
    }
    if (name.empty()) {
        sockaddr_in local = {};
        int size = sizeof(local);
        char literal[32] = "[127.0.0.1]";
        if (getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &size) == 0) {
            const unsigned char* b = reinterpret_cast<const unsigned char*>(&local.sin_addr);
            snprintf(literal, sizeof(literal), "[%u.%u.%u.%u]", b[0], b[1], b[2], b[3]);
        }
        name = literal;
    }

    if (!SendText("EHLO " + name + "\r\n")) {
        Abandon(false);
        return false;
    }
    code = ReadReply();
    if (code >= 500 && code <= 599)
        return Command("HELO " + name + "\r\n", 250);
    if (code != 250) {
        if (code > 0)
            ConsoleLine("SMTP server refused: %.200s\r\n", FirstLine(m_lastReply).c_str());
        Abandon(code > 0);
        return false;
    }
    m_offers8BitMime = OffersExtension(m_lastReply, "8BITMIME");
    return true;
}

// Sends one command and reads its reply whole. A reply with another code
// than the expected ones is a refusal: QUIT, close, false (the reply stays in
// LastReply). The command line itself is never written to the console, since
// it may carry the login.
bool CFastSmtp::Command(const std::string& line, int expected, int alsoAccepted)
{
    if (!SendText(line)) {
        Abandon(false);
        return false;
    }
    int code = ReadReply();
    if (code == expected || (alsoAccepted != 0 && code == alsoAccepted))
        return true;
    if (code > 0)
        ConsoleLine("SMTP server refused: %.200s\r\n", FirstLine(m_lastReply).c_str());
    Abandon(code > 0);
    return false;
}

// Sends every byte of the text, each wait within the time limit. A failure
// prints the socket error and returns false.
bool CFastSmtp::SendLine(const char* text, size_t length)
{
    if (m_socket == INVALID_SOCKET) {
        ConsoleLine("Socket send error: %d\r\n", WSAENOTCONN);
        return false;
    }
    ULONGLONG deadline = GetTickCount64() + m_timeout;
    while (length > 0) {
        int chunk = length > 65536 ? 65536 : static_cast<int>(length);
        int sent = send(m_socket, text, chunk, 0);
        if (sent == SOCKET_ERROR) {
            int error = WSAGetLastError();
            if (error != WSAEWOULDBLOCK) {
                ConsoleLine("Socket send error: %d\r\n", error);
                return false;
            }
            int ready = WaitForSocket(m_socket, true, Remaining(deadline));
            if (ready != 1) {
                ConsoleLine("Socket send error: %d\r\n",
                            ready == 0 ? WSAETIMEDOUT : WSAGetLastError());
                return false;
            }
            continue;
        }
        text += sent;
        length -= static_cast<size_t>(sent);
        deadline = GetTickCount64() + m_timeout;
    }
    return true;
}

// Reads one reply whole: every line of a multi-line reply ("250-" lines up to
// the "250 " line), each received within the time limit. Bytes after the
// reply stay for the next one, so replies never drift out of step with the
// commands. Returns the reply code, or -1 when no reply could be read (time
// limit, closed connection, socket error, or text that is no reply).
int CFastSmtp::ReadReply()
{
    m_lastReply.clear();
    ULONGLONG deadline = GetTickCount64() + m_timeout;
    for (;;) {
        size_t end;
        while ((end = m_inbox.find('\n')) != std::string::npos) {
            std::string line = m_inbox.substr(0, end + 1);
            m_inbox.erase(0, end + 1);
            if (m_lastReply.size() < kReplySize - 1)
                m_lastReply += line.substr(0, kReplySize - 1 - m_lastReply.size());
            if (line.size() < 4 || line[0] < '2' || line[0] > '5' || line[1] < '0' ||
                line[1] > '9' || line[2] < '0' || line[2] > '9' ||
                (line[3] != ' ' && line[3] != '-' && line[3] != '\r' && line[3] != '\n')) {
                ConsoleLine("Bad server reply\r\n");
                return -1;
            }
            if (line[3] == '-')
                continue;
            return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
        }
        if (m_inbox.size() > kMaxPendingReply) {
            ConsoleLine("Bad server reply\r\n");
            return -1;
        }
        int ready = WaitForSocket(m_socket, false, Remaining(deadline));
        if (ready == 0) {
            ConsoleLine("Server reply timed out\r\n");
            return -1;
        }
        if (ready != 1) {
            ConsoleLine("Socket receive error: %d\r\n", WSAGetLastError());
            return -1;
        }
        char buffer[kReplySize];
        int received = recv(m_socket, buffer, sizeof(buffer), 0);
        if (received == 0) {
            ConsoleLine("Connection closed by server\r\n");
            return -1;
        }
        if (received == SOCKET_ERROR) {
            int error = WSAGetLastError();
            if (error == WSAEWOULDBLOCK)
                continue;
            ConsoleLine("Socket receive error: %d\r\n", error);
            return -1;
        }
        m_inbox.append(buffer, static_cast<size_t>(received));
    }
}

// Ends a connection after a failure. After a refusal (the server still
// answers) it sends QUIT and reads the reply within the time limit; the
// refusing reply stays in LastReply. After a broken exchange it only closes.
void CFastSmtp::Abandon(bool sayQuit)
{
    if (sayQuit && m_socket != INVALID_SOCKET) {
        std::string refusal = m_lastReply;
        static const char kQuit[] = "QUIT\r\n";
        if (SendLine(kQuit, sizeof(kQuit) - 1))
            ReadReply();
        m_lastReply = refusal;
    }
    CloseSocket();
    m_connected = 0;
}

void CFastSmtp::CloseSocket()
{
    if (m_socket != INVALID_SOCKET) {
        closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }
    m_inbox.clear();
}

// The mail transaction. Whatever happens, the mail's sender, display names,
// Reply-To and login are forgotten afterwards (the next mail sets its own).
bool CFastSmtp::Send()
{
    m_lastReply.clear();
    std::string header;
    MailText text = PrepareText();
    bool sent = false;
    if (!HasText(m_sender)) {
        ConsoleLine("Please specifiy a sender email address\r\n");
    } else if (!IsSafeAddress(m_sender.get())) {
        ConsoleLine("Invalid sender address\r\n");
    } else if (HasText(m_replyTo) && !IsSafeAddress(m_replyTo.get())) {
        ConsoleLine("Invalid Reply-To address\r\n");
    } else if (!FormatHeader(text, header)) {
        ConsoleLine("Failed to format message header\r\n");
    } else if (m_account.size() > kMaxLoginText || m_password.size() > kMaxLoginText) {
        ConsoleLine("Account or password too long\r\n");
    } else if (!m_connected) {
        ConsoleLine("Not connected to server!\r\n");
    } else {
        sent = SendTransaction(header, text);
    }
    ForgetMailTexts();
    return sent;
}

// AUTH LOGIN (when the account is set), MAIL, one RCPT per recipient of To,
// Cc and Bcc in that order, DATA, the data and its end mark; every reply is
// checked, and the first refusal ends the connection.
bool CFastSmtp::SendTransaction(const std::string& header, const MailText& text)
{
    if (!m_account.empty() && !Authenticate())
        return false;
    if (!Command(std::string("MAIL FROM:<") + m_sender.get() + ">" +
                     (text.eightBit ? " BODY=8BITMIME" : "") + "\r\n",
                 250))
        return false;
    for (const RecipientList* list : {&m_to, &m_cc, &m_bcc}) {
        for (const auto& recipient : *list) {
            if (!Command("RCPT TO:<" + recipient->Address() + ">\r\n", 250, 251))
                return false;
        }
    }
    if (!Command("DATA\r\n", 354))
        return false;
    return SendData(header, text.body);
}

// AUTH LOGIN with the account and the password each as one base64 line. The
// encoded forms are wiped once sent; none of them reaches the console.
bool CFastSmtp::Authenticate()
{
    if (!Command("AUTH LOGIN\r\n", 334))
        return false;
    if (!SendBase64Line(m_account))
        return false;
    int code = ReadReply();
    if (code == 334) {
        if (!SendBase64Line(m_password))
            return false;
        code = ReadReply();
        if (code == 235)
            return true;
    }
    if (code > 0)
        ConsoleLine("SMTP server refused: %.200s\r\n", FirstLine(m_lastReply).c_str());
    Abandon(code > 0);
    return false;
}

// Sends the text Base64-encoded as one line; the encoded copy is wiped
// whatever happens. A failed send abandons the connection.
bool CFastSmtp::SendBase64Line(const std::string& text)
{
    char line[kBase64Size];
    bool ok = false;
    int length = EncodeBase64(text.data(), line, sizeof(line) - 2, text.size(), 0);
    if (length >= 0) {
        memcpy(line + length, "\r\n", 2);
        ok = SendLine(line, static_cast<size_t>(length) + 2);
    }
    SecureZeroMemory(line, sizeof(line));
    if (!ok)
        Abandon(false);
    return ok;
}

// The header and the body as mail data, then the end mark; the server's
// acceptance (250) is the mail's delivery.
bool CFastSmtp::SendData(const std::string& header, const std::string& body)
{
    std::string data;
    bool atLineStart = true;
    AppendDataText(data, header.c_str(), atLineStart);
    AppendDataText(data, body.c_str(), atLineStart);
    if (!atLineStart)
        data += "\r\n";
    if (!SendText(data)) {
        Abandon(false);
        return false;
    }
    return Command(".\r\n", 250);
}

// Decides how the subject and body go out. Pure ASCII goes as it is, labelled
// US-ASCII. Otherwise the mail declares the charset of the code page the
// texts were written in (a code page without a known name is turned into
// UTF-8); a body with bytes above 0x7F goes as 8-bit data when the server
// offers 8BITMIME and every line fits SMTP's line limit, else as
// quoted-printable, which only needs 7 bits and short lines.
CFastSmtp::MailText CFastSmtp::PrepareText() const
{
    MailText text;
    text.subject = HasText(m_subject) ? m_subject.get() : "";
    text.body = m_body ? m_body.get() : "";
    bool eightBitSubject = HasEightBitText(text.subject.c_str());
    bool eightBitBody = HasEightBitText(text.body.c_str());
    if (!eightBitSubject && !eightBitBody)
        return text;
    text.codePage = m_codePage != 0 ? m_codePage : GetACP();
    const char* charset = MimeCharsetName(text.codePage);
    if (charset == nullptr) {
        text.subject = ToUtf8(text.subject, text.codePage);
        text.body = ToUtf8(text.body, text.codePage);
        text.codePage = CP_UTF8;
        charset = MimeCharsetName(CP_UTF8);
    }
    text.charset = charset;
    if (!eightBitBody)
        return text;
    if (m_offers8BitMime && LongestDataLine(text.body) <= kMaxSmtpLine) {
        text.transferEncoding = "8bit";
        text.eightBit = true;
    } else {
        text.transferEncoding = "quoted-printable";
        text.body = EncodeQuotedPrintable(text.body);
    }
    return text;
}

// Composes the header lines in their fixed order. False (nothing composed)
// when there is no To recipient or the header would not fit its limit.
bool CFastSmtp::FormatHeader(const MailText& text, std::string& header)
{
    if (m_to.empty()) {
        ConsoleLine("Please add a message recipient!\r\n");
        return false;
    }
    header = "DATE: " + FormatMailDate() + "\r\n";
    if (HasText(m_fromDisplay)) {
        header += "FROM: ";
        AppendHeaderValue(header, m_fromDisplay.get());
        header += "\r\n";
    }
    const char* separator = "To: ";
    for (const auto& recipient : m_to) {
        header += separator;
        header += recipient->Text();
        separator = ",";
    }
    header += "\r\nCc: ";
    separator = "";
    for (const auto& recipient : m_cc) {
        header += separator;
        header += recipient->Text();
        separator = ",";
    }
    header += "\r\nBcc: \r\n";
    if (!text.subject.empty()) {
        static const char kSubject[] = "Subject: ";
        header += kSubject;
        if (HasEightBitText(text.subject.c_str()))
            header += EncodeHeaderWords(text.subject, text.codePage, text.charset.c_str(),
                                        sizeof(kSubject) - 1);
        else
            AppendHeaderValue(header, text.subject.c_str());
        header += "\r\n";
    }
    if (HasText(m_mailer)) {
        header += "X-Mailer: ";
        AppendHeaderValue(header, m_mailer.get());
        header += "\r\n";
    }
    if (HasText(m_replyTo)) {
        header += "Reply-To: ";
        AppendHeaderValue(header, m_replyTo.get());
        header += "\r\n";
    }
    header += "MIME-Version: 1.0\r\nContent-type: text/plain; charset=";
    header += text.charset.empty() ? "US-ASCII" : text.charset;
    header += "\r\n";
    if (text.transferEncoding != nullptr) {
        header += "Content-Transfer-Encoding: ";
        header += text.transferEncoding;
        header += "\r\n";
    }
    header += "\r\n";
    if (header.size() >= kHeaderSize) {
        header.clear();
        return false;
    }
    return true;
}

// QUIT and close. The reply to QUIT is read (within the time limit) so the
// server sees the whole exchange before the connection ends.
bool CFastSmtp::Disconnect()
{
    if (!m_connected) {
        ConsoleLine("Not connected to server!\r\n");
        return false;
    }
    static const char kQuit[] = "QUIT\r\n";
    bool sent = SendLine(kQuit, sizeof(kQuit) - 1);
    if (sent)
        ReadReply();
    CloseSocket();
    m_connected = 0;
    return sent;
}
