/*
 * Turns bytes into base64 or hexadecimal text, swaps the nibbles of stored texts, and reads
 * hexadecimal back. No state is kept between calls; results go into the caller's buffer. The
 * base64 encoder and the scrambler respect a given buffer size, while the hexadecimal functions
 * rely on the caller for enough room. EncodeBase64 asks Base64EncodedLength before it writes, so
 * the two must count padding and line feeds alike.
 */
#include "TextCodecs.h"

#include <cstring>

namespace {

const char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

unsigned char SwapNibbles(unsigned char b)
{
    return static_cast<unsigned char>((b << 4) | (b >> 4));
}

} // namespace

size_t Base64EncodedLength(size_t inputLength, int lineGroups)
{
    size_t fullGroups = inputLength / 3;
    // A partial group still takes four characters, so the count rounds up; line feeds follow full
    // groups only. 4 bytes with lineGroups 1 give 8 characters plus 1 line feed.
    size_t chars = (inputLength + 2) / 3 * 4;
    if (lineGroups > 0)
        chars += fullGroups / static_cast<size_t>(lineGroups);
    return chars;
}

int EncodeBase64(const void* input, char* output, size_t outputSize,
                 size_t inputLength, int lineGroups)
{
    if (Base64EncodedLength(inputLength, lineGroups) > outputSize)
        return -1;
    const unsigned char* in = static_cast<const unsigned char*>(input);
    size_t out = 0;
    size_t groups = 0;
    size_t i = 0;
    for (; i + 3 <= inputLength; i += 3) {
        unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        output[out++] = kBase64Alphabet[(v >> 18) & 63];
        output[out++] = kBase64Alphabet[(v >> 12) & 63];
        output[out++] = kBase64Alphabet[(v >> 6) & 63];
        output[out++] = kBase64Alphabet[v & 63];
        if (lineGroups > 0 && ++groups % static_cast<size_t>(lineGroups) == 0)
            output[out++] = '\n';
    }
    size_t rest = inputLength - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: the single byte 0x4D becomes "TQ==".
        unsigned v = in[i] << 16;
        if (rest == 2)
            v |= in[i + 1] << 8;
        output[out++] = kBase64Alphabet[(v >> 18) & 63];
        output[out++] = kBase64Alphabet[(v >> 12) & 63];
        output[out++] = rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        output[out++] = '=';
    }
    return static_cast<int>(out);
}

char* ScrambleString(const char* text, char* output, size_t outputSize)
{
    if (outputSize == 0)
        return output;
    size_t i = 0;
    // Each byte is read before its place is written, which lets both buffers be the same; 0x41
    // becomes 0x14. The bound keeps one byte for the terminator.
    for (; text[i] != '\0' && i + 1 < outputSize; ++i)
        output[i] = static_cast<char>(SwapNibbles(static_cast<unsigned char>(text[i])));
    output[i] = '\0';
    return output;
}

char* UnscrambleString(const char* text, char* output, size_t outputSize)
{
    return ScrambleString(text, output, outputSize);
}

char* BytesToHex(const unsigned char* bytes, char* output, size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < count; ++i) {
        output[2 * i] = digits[bytes[i] >> 4];
        output[2 * i + 1] = digits[bytes[i] & 15];
    }
    output[2 * count] = '\0';
    return output;
}

unsigned char* HexToBytes(const char* text, unsigned char* output, size_t count)
{
    size_t pos = 0;
    bool ended = false;
    for (size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        for (int k = 0; k < 2; ++k) {
            // Once set, ended holds for all later pairs, so pos stays on the terminator and they
            // become 0.
            if (ended || text[pos] == '\0') {
                ended = true;
                break;
            }
            int d = HexDigitValue(text[pos]);
            // A non-digit ends this pair's number; the pair is still consumed.
            if (d < 0) {
                ++pos;
                // A bad first character takes its partner with it, unless that is the terminator:
                // "G412" gives 00 12, "4G12" gives 04 12.
                if (k == 0 && text[pos] != '\0')
                    ++pos;
                break;
            }
            value = value * 16 + static_cast<unsigned>(d);
            ++pos;
        }
        output[i] = static_cast<unsigned char>(value);
    }
    return output;
}
