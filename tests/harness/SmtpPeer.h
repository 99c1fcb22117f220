// The tests' side of the harness's SMTP peer (smtp_peer.py): asks it for a
// fresh SMTP server with chosen refusals, and reads what the server saw.
//
// The harness exports ZUB_SMTP_CONTROL (the peer's control port) and
// ZUB_SMTP_DIR (the Unix folder of the transcripts, reached as Z:...).
#pragma once

#include <winsock2.h>

#include <string>

class CSmtpPeer {
public:
    CSmtpPeer();
    ~CSmtpPeer();

    CSmtpPeer(const CSmtpPeer&) = delete;
    CSmtpPeer& operator=(const CSmtpPeer&) = delete;

    // Opens a fresh server on 127.0.0.1 with the peer's options, blank
    // separated (for example "login=user:pass refuse-data"). False, with the
    // reason in Error(), when the peer cannot be reached.
    bool Open(const char* options = "");
    unsigned short Port() const { return m_port; }

    // Ends the server and its connections; afterwards its files are
    // complete. The server also ends with this object.
    bool Close();

    // What connection n (from 1) of the server received from the client and
    // what the server answered, byte for byte; empty when there was none.
    std::string ClientText(int connection = 1) const;
    std::string ServerText(int connection = 1) const;
    // Delivered message k (from 1): its data as received and its envelope
    // lines ("connection N", "login USER", "from ADDR", "to ADDR" ...).
    std::string Mail(int number = 1) const;
    std::string Envelope(int number = 1) const;
    // Delivered message k as Python's email parser decodes it (the texts in
    // UTF-8; "none" for a missing charset or transfer encoding; defects the
    // names of what the parser found wrong, empty when nothing).
    struct DecodedMail {
        std::string charset;
        std::string encoding;
        std::string subject;
        std::string defects;
        std::string body;  // CR LF line ends
    };
    DecodedMail Decoded(int number = 1) const;
    // How many connections the server accepted and messages it delivered.
    int CountConnections() const;
    int CountMails() const;

    const std::string& Error() const { return m_error; }

private:
    bool Request(const std::string& line, std::string& answer);
    bool Exists(const std::string& name) const;
    std::string ReadWholeFile(const std::string& name) const;

    bool m_started = false;
    SOCKET m_control = INVALID_SOCKET;
    unsigned short m_port = 0;
    std::string m_id;
    std::string m_folder;
    std::string m_error;
};
