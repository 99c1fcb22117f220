// How the text of a mail is labelled and carried when it holds characters
// outside ASCII: the charset name of the ANSI code page it was written in, the
// subject as RFC 2047 encoded words, and the body as quoted-printable for a
// server that takes only 7-bit data.
#pragma once

#include <windows.h>

#include <string>

// Longest text line SMTP carries, in bytes without the CR LF.
constexpr size_t kMaxSmtpLine = 998;

// True when the text holds a byte above 0x7F.
[[nodiscard]] bool HasEightBitText(const char* text);

// The MIME charset name of an ANSI code page ("windows-1252" for 1252), or
// nullptr when the code page has none known here.
[[nodiscard]] const char* MimeCharsetName(UINT codePage);

// The text turned from the code page into UTF-8 (invalid bytes become
// U+FFFD); for a code page without a known charset name.
[[nodiscard]] std::string ToUtf8(const std::string& text, UINT codePage);

// A header value as RFC 2047 encoded words ("=?charset?Q?...?="), folded so
// that no line exceeds 76 characters; nameLength is how much of the first
// line the field name takes ("Subject: " is 9). A word never splits one
// character of the code page. Line breaks in the value become blanks.
[[nodiscard]] std::string EncodeHeaderWords(const std::string& value, UINT codePage,
                                            const char* charset, size_t nameLength);

// The text as quoted-printable with CR LF line ends: a bare CR or LF counts
// as a line end, as in the mail data; lines of at most 76 characters.
[[nodiscard]] std::string EncodeQuotedPrintable(const std::string& text);

// The longest line of the text as SMTP carries it: line ends as in the mail
// data, and the extra period of a line that begins with one counted.
[[nodiscard]] size_t LongestDataLine(const std::string& text);
