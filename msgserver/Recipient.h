// One recipient of a mail: the text display name, "<", address, ">".
#pragma once

#include "FastSmtp.h"

#include <memory>
#include <string>

class CFastSmtp::CRecipient {
public:
    CRecipient() = default;
    virtual ~CRecipient();

    CRecipient(const CRecipient&) = delete;
    CRecipient& operator=(const CRecipient&) = delete;

    void SetText(const char* text);
    // The whole text, or nullptr when it is absent.
    const char* Text() const { return m_text.get(); }
    std::string Address() const;

private:
    std::unique_ptr<char[]> m_text;
};
