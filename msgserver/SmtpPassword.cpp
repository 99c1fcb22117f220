/*
 * Moves the password between plain text and its registry value. Store runs Protect and writes the
 * blob; Read fetches the value and passes it to Reveal, which tries the system's decryption first
 * and the older scrambled form second. Both directions cut the text at kMaxLength.
 */
#include "SmtpPassword.h"

#include <wincrypt.h>

#include <cstring>

#include "MsgInfo.h"
#include "TextCodecs.h"

DWORD XSmtpPassword::Protect(const char* plain, bool machineScope, std::vector<BYTE>& blob)
{
    blob.clear();
    size_t length = plain != nullptr ? std::strlen(plain) : 0;
    if (length > kMaxLength)
        length = kMaxLength;
    // Gives pbData a valid address when there is no text, so a null or empty password is still
    // turned into a blob.
    BYTE empty = 0;
    DATA_BLOB input{};
    input.cbData = static_cast<DWORD>(length);
    input.pbData = length > 0 ? reinterpret_cast<BYTE*>(const_cast<char*>(plain)) : &empty;
    DATA_BLOB output{};
    DWORD flags = CRYPTPROTECT_UI_FORBIDDEN;
    // A machine-scope blob can be decrypted under any account of this computer. Reveal needs no
    // such flag, since the blob itself records its scope.
    if (machineScope)
        flags |= CRYPTPROTECT_LOCAL_MACHINE;
    if (!CryptProtectData(&input, nullptr, nullptr, nullptr, nullptr, flags, &output)) {
        // An error code of 0 would look like ERROR_SUCCESS to Store, which would then write an
        // empty blob.
        DWORD error = GetLastError();
        return error != 0 ? error : ERROR_INVALID_DATA;
    }
    blob.assign(output.pbData, output.pbData + output.cbData);
    LocalFree(output.pbData);
    return ERROR_SUCCESS;
}

bool XSmtpPassword::Reveal(const BYTE* data, DWORD size, std::string& plain)
{
    WipeSecretText(plain);
    if (data == nullptr || size == 0)
        return false;

    DATA_BLOB input{};
    input.cbData = size;
    input.pbData = const_cast<BYTE*>(data);
    DATA_BLOB output{};
    if (CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr,
                           CRYPTPROTECT_UI_FORBIDDEN, &output)) {
        size_t length = output.cbData;
        // The text ends at its first zero byte, if it carries one.
        const void* zero = std::memchr(output.pbData, 0, length);
        if (zero != nullptr)
            length = static_cast<size_t>(static_cast<const BYTE*>(zero) - output.pbData);
        if (length > kMaxLength)
            length = kMaxLength;
        plain.assign(reinterpret_cast<const char*>(output.pbData), length);
        // Wiped before it is freed, because LocalFree does not clear the plain text.
        SecureZeroMemory(output.pbData, output.cbData);
        LocalFree(output.pbData);
        return true;
    }

    // The older form: the scrambled text in a zero-filled block.
    if (size > kScrambledSize)
        return false;
    // The extra byte keeps the block zero-terminated even when all 256 bytes are filled.
    char block[kScrambledSize + 1] = {};
    std::memcpy(block, data, size);
    char text[kScrambledSize + 1] = {};
    UnscrambleString(block, text, sizeof(text));
    size_t length = std::strlen(text);
    if (length > kMaxLength)
        length = kMaxLength;
    plain.assign(text, length);
    SecureZeroMemory(block, sizeof(block));
    SecureZeroMemory(text, sizeof(text));
    return true;
}

DWORD XSmtpPassword::Store(HKEY key, bool machineScope, const char* plain)
{
    std::vector<BYTE> blob;
    DWORD result = Protect(plain, machineScope, blob);
    if (result != ERROR_SUCCESS)
        return result;
    return static_cast<DWORD>(RegSetValueExA(key, "SMTPpwd", 0, REG_BINARY, blob.data(),
                                             static_cast<DWORD>(blob.size())));
}

void XSmtpPassword::Read(HKEY key, std::string& plain)
{
    WipeSecretText(plain);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, "SMTPpwd", nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size == 0 || size > kMaxStoredSize)
        return;
    std::vector<BYTE> data(size);
    DWORD got = size;
    // The value may change between the two queries, so type and size are checked again; one that
    // has outgrown the buffer makes the call fail and leaves the text empty.
    if (RegQueryValueExA(key, "SMTPpwd", nullptr, &type, data.data(), &got) != ERROR_SUCCESS ||
        type != REG_BINARY || got > size)
        return;
    if (!Reveal(data.data(), got, plain))
        WipeSecretText(plain);
    SecureZeroMemory(data.data(), data.size());
}
