// The SMTP password "SMTPpwd" as it is kept in the registry: protected with
// the system's data protection (user scope in a user's key, machine scope in
// the system's key). Older settings hold the scrambled 256-byte block; they
// are still read.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class XSmtpPassword {
public:
    // Longest password the mail account accepts (the login is sent base64
    // encoded from a 1,024-byte buffer).
    static constexpr size_t kMaxLength = 255;
    // Size of the older scrambled block.
    static constexpr DWORD kScrambledSize = 256;
    // Largest stored value this reader accepts.
    static constexpr DWORD kMaxStoredSize = 8192;

    // Protects the plain text; machineScope for the System Schedule's key.
    // ERROR_SUCCESS or the system error code.
    [[nodiscard]] static DWORD Protect(const char* plain, bool machineScope,
                                       std::vector<BYTE>& blob);

    // The plain text of a stored value: a protected blob is decrypted; data
    // that does not decrypt is read as the scrambled block (text up to the
    // first zero byte, at most 256 bytes). False, and an empty text, when the
    // data is neither.
    [[nodiscard]] static bool Reveal(const BYTE* data, DWORD size, std::string& plain);

    // Writes the protected password as the REG_BINARY value "SMTPpwd" of an
    // open key. ERROR_SUCCESS or the system error code.
    [[nodiscard]] static DWORD Store(HKEY key, bool machineScope, const char* plain);

    // Reads "SMTPpwd" from an open key; an empty text when the value is
    // missing, not REG_BINARY or unreadable.
    static void Read(HKEY key, std::string& plain);
};
