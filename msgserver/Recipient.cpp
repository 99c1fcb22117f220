#include "Recipient.h"

#include <cstring>

CFastSmtp::CRecipient::~CRecipient() = default;

// Keeps a copy of the text; an empty or absent text leaves the recipient
// without one.
void CFastSmtp::CRecipient::SetText(const char* text)
{
    m_text.reset();
    if (text == nullptr || *text == '\0')
        return;
    size_t length = strlen(text);
    m_text = std::make_unique<char[]>(length + 1);
    memcpy(m_text.get(), text, length + 1);
}

// The address between the last "<" and the closing ">" (the display name in
// front may hold anything); the whole text when it has no "<".
std::string CFastSmtp::CRecipient::Address() const
{
    if (!m_text)
        return std::string();
    std::string text(m_text.get());
    size_t open = text.rfind('<');
    if (open == std::string::npos)
        return text;
    std::string address = text.substr(open + 1);
    if (!address.empty() && address.back() == '>')
        address.pop_back();
    return address;
}
