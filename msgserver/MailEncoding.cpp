#include "MailEncoding.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Longest line of a header field that holds encoded words (RFC 2047).
constexpr size_t kMaxEncodedLine = 76;
// Longest line of quoted-printable text, the "=" of a soft break included.
constexpr size_t kMaxQuotedLine = 76;

void AppendHexByte(std::string& out, unsigned char byte)
{
    out += '=';
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

// Bytes of the character that starts at text[0] in the code page, at most
// left: a lead byte and its trail byte for the double-byte code pages, a
// whole sequence for UTF-8, else one.
size_t CharLength(UINT codePage, const unsigned char* text, size_t left)
{
    size_t length = 1;
    if (codePage == CP_UTF8) {
        if (text[0] >= 0xF0 && text[0] <= 0xF7)
            length = 4;
        else if (text[0] >= 0xE0)
            length = 3;
        else if (text[0] >= 0xC0)
            length = 2;
    } else if (text[0] >= 0x80 && IsDBCSLeadByteEx(codePage, text[0])) {
        length = 2;
    }
    return length < left ? length : left;
}

// A byte as the Q encoding of an encoded word in a Subject carries it:
// letters, digits and a few marks stay, a blank becomes "_", the rest "=XX".
void AppendQByte(std::string& out, unsigned char byte)
{
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || byte == '!' || byte == '*' || byte == '+' ||
        byte == '-' || byte == '/')
        out += static_cast<char>(byte);
    else if (byte == ' ')
        out += '_';
    else
        AppendHexByte(out, byte);
}

} // namespace

bool HasEightBitText(const char* text)
{
    if (text == nullptr)
        return false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p > 0x7F)
            return true;
    }
    return false;
}

// The names mail programs know for the ANSI code pages of Windows.
const char* MimeCharsetName(UINT codePage)
{
    struct Name {
        UINT codePage;
        const char* name;
    };
    static const Name kNames[] = {
        {874, "windows-874"},   {932, "Shift_JIS"},     {936, "GBK"},
        {949, "ks_c_5601-1987"}, {950, "Big5"},          {1250, "windows-1250"},
        {1251, "windows-1251"}, {1252, "windows-1252"}, {1253, "windows-1253"},
        {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"},
        {1257, "windows-1257"}, {1258, "windows-1258"}, {CP_UTF8, "UTF-8"},
    };
    for (const Name& entry : kNames) {
        if (entry.codePage == codePage)
            return entry.name;
    }
    return nullptr;
}

std::string ToUtf8(const std::string& text, UINT codePage)
{
    if (text.empty())
        return text;
    int wideLength = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
    if (wideLength <= 0)
        return std::string();
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        wideLength);
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr,
                                     nullptr);
    if (length <= 0)
        return std::string();
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, out.data(), length, nullptr,
                        nullptr);
    return out;
}

// Each word is "=?" charset "?Q?" text "?=" of at most 75 characters; words
// after the first go on lines of their own that start with a blank (the
// blanks between encoded words do not belong to the decoded text). The words
// are cut between characters, since each word is decoded on its own.
std::string EncodeHeaderWords(const std::string& value, UINT codePage, const char* charset,
                              size_t nameLength)
{
    const std::string prefix = std::string("=?") + charset + "?Q?";
    const size_t overhead = prefix.size() + 2;
    std::string result;
    std::string word;
    size_t lineStart = nameLength;  // the first line begins after the field name
    auto flush = [&]() {
        if (!result.empty())
            result += "\r\n ";
        result += prefix + word + "?=";
        word.clear();
        lineStart = 1;
    };
    const unsigned char* text = reinterpret_cast<const unsigned char*>(value.data());
    size_t size = value.size();
    for (size_t i = 0; i < size;) {
        size_t length = CharLength(codePage, text + i, size - i);
        std::string piece;
        for (size_t k = 0; k < length; ++k) {
            unsigned char c = text[i + k];
            AppendQByte(piece, c == '\r' || c == '\n' ? ' ' : c);
        }
        i += length;
        size_t used = lineStart + overhead;
        // A long field name still leaves room for one character.
        size_t room = kMaxEncodedLine > used + 12 ? kMaxEncodedLine - used : 12;
        if (!word.empty() && word.size() + piece.size() > room)
            flush();
        word += piece;
    }
    flush();
    return result;
}

std::string EncodeQuotedPrintable(const std::string& text)
{
    std::string out;
    size_t column = 0;
    auto emit = [&](const std::string& token) {
        if (column + token.size() > kMaxQuotedLine - 1) {
            out += "=\r\n";
            column = 0;
        }
        out += token;
        column += token.size();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\r\n";
            column = 0;
            continue;
        }
        bool lineEnds = i + 1 == text.size() || text[i + 1] == '\r' || text[i + 1] == '\n';
        std::string token;
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnds))
            token = static_cast<char>(c);
        else
            AppendHexByte(token, c);
        emit(token);
    }
    return out;
}

size_t LongestDataLine(const std::string& text)
{
    size_t longest = 0;
    size_t length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            length = 0;
            continue;
        }
        length += (length == 0 && c == '.') ? 2 : 1;
        if (length > longest)
            longest = length;
    }
    return longest;
}
