// Small codecs shared by the programs: base64 for the mail login, the byte
// scrambler of stored account fields, and hexadecimal text for binary values.
#pragma once

#include <cstddef>

// Characters EncodeBase64 writes for inputLength bytes with a line feed after
// every lineGroups full groups (0: no line breaks).
size_t Base64EncodedLength(size_t inputLength, int lineGroups);

// Standard base64 (RFC 2045 alphabet, "=" padding). After every lineGroups
// full groups a single line feed is written, also after the last group when it
// is full. The output is not terminated. Returns the number of characters
// written, or -1 (nothing written) when outputSize is too small.
int EncodeBase64(const void* input, char* output, size_t outputSize,
                 size_t inputLength, int lineGroups);

// Swaps the two 4-bit halves of every byte up to the terminator and terminates
// the output. The transform is its own inverse and never makes a zero byte, so
// the scrambled text keeps its length. The output holds at most outputSize - 1
// bytes. Input and output may be the same buffer.
char* ScrambleString(const char* text, char* output, size_t outputSize);
char* UnscrambleString(const char* text, char* output, size_t outputSize);

// Writes count bytes as upper-case hexadecimal pairs ("0AFF") and terminates;
// output must hold 2 * count + 1 characters.
char* BytesToHex(const unsigned char* bytes, char* output, size_t count);

// Reads count bytes from pairs of hexadecimal characters. A character that is
// no hexadecimal digit ends its pair's number early; a text that ends early
// gives zeros for the missing bytes and is never read past its terminator.
unsigned char* HexToBytes(const char* text, unsigned char* output, size_t count);
