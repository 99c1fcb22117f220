/*
 * Talks to the peer over one loopback TCP connection, one request line out and one answer line
 * back, and reads the server's transcripts from disk. Open has to succeed first: it stores the id
 * that Close sends back and the folder in which the reading methods look. Those methods use only
 * the files, not the socket, and Close leaves the folder set, so they still work after it. Before
 * a successful Open they give empty texts and counts of 0.
 */
#include "SmtpPeer.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

CSmtpPeer::CSmtpPeer()
{
    WSADATA data;
    // Remembers whether a WSACleanup is owed, since WinSock counts successful startups.
    m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CSmtpPeer::~CSmtpPeer()
{
    // The socket goes first, because closesocket fails once the last WSACleanup has run.
    if (m_control != INVALID_SOCKET)
        closesocket(m_control);
    if (m_started)
        WSACleanup();
}

// Connects to the control port once and asks for a server.
bool CSmtpPeer::Open(const char* options)
{
    const char* control = getenv("ZUB_SMTP_CONTROL");
    const char* root = getenv("ZUB_SMTP_DIR");
    if (control == nullptr || root == nullptr || *control == '\0' || *root == '\0') {
        m_error = "ZUB_SMTP_CONTROL and ZUB_SMTP_DIR are not set: run the tests with scripts/test";
        return false;
    }
    // A later Open reuses the connection and replaces port, id and folder, so Close and the
    // readers then refer to the newest server.
    if (m_control == INVALID_SOCKET) {
        m_control = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<u_short>(atoi(control)));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Milliseconds for each recv, so a silent peer makes Request fail instead of hanging the
        // test.
        DWORD limit = 20000;
        setsockopt(m_control, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit),
                   sizeof(limit));
        if (m_control == INVALID_SOCKET ||
            connect(m_control, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            m_error = "cannot reach the SMTP peer's control port " + std::string(control);
            if (m_control != INVALID_SOCKET)
                closesocket(m_control);
            // Lets the next Open connect afresh and keeps the destructor from closing the handle
            // twice.
            m_control = INVALID_SOCKET;
            return false;
        }
    }
    std::string answer;
    if (!Request(std::string("OPEN ") + (options ? options : ""), answer))
        return false;
    unsigned port = 0;
    char id[32] = {};
    // "OK 2525 a7" gives port 2525 and id "a7"; both must be present. The width 31 leaves room for
    // the terminating zero.
    if (sscanf(answer.c_str(), "OK %u %31s", &port, id) != 2) {
        m_error = "SMTP peer: " + answer;
        return false;
    }
    m_port = static_cast<unsigned short>(port);
    m_id = id;
    m_folder = std::string("Z:") + root + "/" + m_id + "/";
    return true;
}

bool CSmtpPeer::Close()
{
    if (m_id.empty())
        return false;
    std::string answer;
    // Only a bare "OK" counts as closed.
    return Request("CLOSE " + m_id, answer) && answer == "OK";
}

// Sends one request line and reads the one-line answer (without its end).
bool CSmtpPeer::Request(const std::string& line, std::string& answer)
{
    std::string text = line + "\r\n";
    if (send(m_control, text.data(), static_cast<int>(text.size()), 0) !=
        static_cast<int>(text.size())) {
        m_error = "SMTP peer: request not sent";
        return false;
    }
    answer.clear();
    for (;;) {
        // Reading single bytes takes nothing beyond the line end, so no leftover has to be kept
        // for the next request.
        char c;
        int received = recv(m_control, &c, 1, 0);
        // 0 means the peer closed the connection, a negative value an error or the timeout.
        if (received != 1) {
            m_error = "SMTP peer: no answer";
            return false;
        }
        if (c == '\n')
            break;
        if (c != '\r')
            answer += c;
    }
    return true;
}

bool CSmtpPeer::Exists(const std::string& name) const
{
    return !m_folder.empty() &&
           GetFileAttributesA((m_folder + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string CSmtpPeer::ReadWholeFile(const std::string& name) const
{
    std::string text;
    if (m_folder.empty())
        return text;
    // Binary mode keeps each CR LF as written, which Decoded needs to find its line ends.
    FILE* file = fopen((m_folder + name).c_str(), "rb");
    if (file == nullptr)
        return text;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, got);
    fclose(file);
    return text;
}

std::string CSmtpPeer::ClientText(int connection) const
{
    return ReadWholeFile("client-" + std::to_string(connection) + ".txt");
}

std::string CSmtpPeer::ServerText(int connection) const
{
    return ReadWholeFile("server-" + std::to_string(connection) + ".txt");
}

std::string CSmtpPeer::Mail(int number) const
{
    return ReadWholeFile("mail-" + std::to_string(number) + ".txt");
}

std::string CSmtpPeer::Envelope(int number) const
{
    return ReadWholeFile("mail-" + std::to_string(number) + ".envelope");
}

// The file holds four "name value" lines, an empty line and the body.
CSmtpPeer::DecodedMail CSmtpPeer::Decoded(int number) const
{
    std::string text = ReadWholeFile("mail-" + std::to_string(number) + ".decoded");
    DecodedMail mail;
    std::string* const fields[] = {&mail.charset, &mail.encoding, &mail.subject,
                                   &mail.defects};
    const char* const names[] = {"charset ", "encoding ", "subject ", "defects "};
    size_t at = 0;
    // The names are expected in this order; a line with another name leaves its field empty but is
    // still stepped over. "charset utf-8" ends at 13, its value starts at 8, and the next line at
    // 15.
    for (int i = 0; i < 4; ++i) {
        size_t end = text.find("\r\n", at);
        // A file cut off here yields the fields read so far and no body.
        if (end == std::string::npos)
            return mail;
        std::string line = text.substr(at, end - at);
        size_t nameLength = strlen(names[i]);
        if (line.compare(0, nameLength, names[i]) == 0)
            *fields[i] = line.substr(nameLength);
        at = end + 2;
    }
    if (text.compare(at, 2, "\r\n") == 0)
        mail.body = text.substr(at + 2);
    return mail;
}

int CSmtpPeer::CountConnections() const
{
    int count = 0;
    // Counts up from 1 and stops at the first number without a file.
    while (Exists("client-" + std::to_string(count + 1) + ".txt"))
        ++count;
    return count;
}

int CSmtpPeer::CountMails() const
{
    int count = 0;
    while (Exists("mail-" + std::to_string(count + 1) + ".envelope"))
        ++count;
    return count;
}
