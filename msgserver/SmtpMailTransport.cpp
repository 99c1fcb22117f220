#include "FastSmtp.h"

#include "SmtpMailTransport.h"

CSmtpMailTransport::CSmtpMailTransport(int port)
    : m_client(std::make_unique<CFastSmtp>()),
      m_port(static_cast<unsigned short>(port > 0 && port < 65536 ? port : 0))
{
}

CSmtpMailTransport::~CSmtpMailTransport() = default;

namespace {
// An empty text is handed over as absent.
const char* TextOrNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}
}  // namespace

// Connect, the mail's texts, its one recipient, then Send and Disconnect.
// A mail without a sender address or recipient would be refused anyway: it
// is not even connected for.
bool CSmtpMailTransport::SendMail(const OutgoingMail& mail)
{
    if (!mail.IsSendable())
        return false;
    bool connected = m_client->Connect(mail.m_server.c_str(), m_port);
    m_client->SetMailer(TextOrNull(mail.m_mailer));
    m_client->SetFromDisplay(TextOrNull(mail.m_fromDisplay));
    m_client->SetSender(TextOrNull(mail.m_sender));
    m_client->SetReplyTo(TextOrNull(mail.m_replyTo));
    m_client->SetAccount(mail.m_account);
    m_client->SetPassword(mail.m_password);
    m_client->ClearRecipients();
    m_client->AddTo(mail.m_to.c_str(), "");
    m_client->SetSubject(mail.m_subject.c_str());
    m_client->SetBody(mail.m_body.c_str());
    if (!connected || !m_client->IsConnected()) {
        // Nothing of this mail may carry over to the next one.
        m_client->SetAccount(std::string());
        m_client->SetPassword(std::string());
        return false;
    }
    bool sent = m_client->Send();
    m_client->Disconnect();
    return sent;
}

std::unique_ptr<IMailTransport> CreateSmtpMailTransport(int port)
{
    return std::make_unique<CSmtpMailTransport>(port);
}
