// The one set of typed registry readers. Each value is read by a rule held as
// data: its name, its default and what a stored value must be to be taken.
// A value that is missing, of another type or size, or outside its range
// counts as missing and gives the default; nothing read is left undefined.
#pragma once

#include <windows.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

// A 4-byte number.
struct DwordRule {
    const char* name;
    int32_t defaultValue;
    // A stored number outside low..high (signed) gives the default.
    int32_t low = INT32_MIN;
    int32_t high = INT32_MAX;
    // The result is made 0 or 1 (any non-zero number is 1).
    bool flag = false;
    // Any registry type of exactly 4 bytes is taken, not only REG_DWORD.
    bool anyType = false;
};

// A REG_SZ text.
struct TextRule {
    const char* name;
    // Room in bytes, terminator included: a longer text counts as missing.
    DWORD size;
    // Blanks at both ends are removed.
    bool trim = false;
};

class RegistryReader {
public:
    // Reads values of an open key, which the reader does not own. A null key
    // reads as a key without values.
    explicit RegistryReader(HKEY key) noexcept : m_key(key) {}

    // The stored number when it passes the rule, else the default.
    [[nodiscard]] int32_t Dword(const DwordRule& rule) const;
    // As Dword; true when the stored number passed the rule.
    bool TryDword(const DwordRule& rule, int32_t& value) const;

    // The stored text when it passes the rule (it may be empty); false and an
    // empty text otherwise.
    bool Text(const TextRule& rule, std::string& text) const;
    // As above into a fixed buffer of textSize bytes (at least 1). A text that
    // passes the rule but does not fit the buffer counts as missing.
    bool Text(const TextRule& rule, char* text, size_t textSize) const;

    // A REG_BINARY of exactly size bytes is copied into data; anything else
    // leaves data as it was and gives false.
    bool Binary(const char* name, void* data, DWORD size) const;

private:
    HKEY m_key;
};
