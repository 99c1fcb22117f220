/*
 * Queries registry values into local storage and hands them over only after their type, size and
 * range pass. Dword and the fixed-buffer Text build on TryDword and the string Text, so a rule is
 * checked in one place. Failures all look alike to the caller, as no error code is kept.
 */
#include "RegistryReader.h"

#include <cstring>
#include <vector>

namespace {

void TrimBlanks(std::string& text)
{
    size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    size_t begin = 0;
    while (begin < end && text[begin] == ' ')
        ++begin;
    text = text.substr(begin, end - begin);
}

}  // namespace

bool RegistryReader::TryDword(const DwordRule& rule, int32_t& value) const
{
    // Set before the checks, so that each early return leaves the default in value.
    value = rule.flag ? (rule.defaultValue != 0 ? 1 : 0) : rule.defaultValue;
    if (m_key == nullptr)
        return false;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    if (::RegQueryValueExA(m_key, rule.name, nullptr, &type, reinterpret_cast<BYTE*>(&data),
                           &size) != ERROR_SUCCESS ||
        size != sizeof(data) || (!rule.anyType && type != REG_DWORD))
        return false;
    const int32_t stored = static_cast<int32_t>(data);
    // The range applies to the raw number, before a flag is reduced: with range 0..1, a stored 5
    // gives the default, not 1.
    if (stored < rule.low || stored > rule.high)
        return false;
    value = rule.flag ? (stored != 0 ? 1 : 0) : stored;
    return true;
}

int32_t RegistryReader::Dword(const DwordRule& rule) const
{
    int32_t value = 0;
    TryDword(rule, value);
    return value;
}

// The data is read into room for the whole rule plus a terminator, so that a
// value stored without its terminator is still terminated here; a value that
// fills the room without one is too long.
bool RegistryReader::Text(const TextRule& rule, std::string& text) const
{
    text.clear();
    if (m_key == nullptr || rule.size == 0)
        return false;
    std::vector<char> buffer(static_cast<size_t>(rule.size) + 1, '\0');
    DWORD type = 0;
    DWORD size = rule.size;
    if (::RegQueryValueExA(m_key, rule.name, nullptr, &type,
                           reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // With size 4, "abc" and its zero pass, but an unterminated "abcd" fails; an unterminated
    // "abc" is ended by the spare zero.
    if (size == rule.size && buffer[size - 1] != '\0')
        return false;
    text.assign(buffer.data());
    if (rule.trim)
        TrimBlanks(text);
    return true;
}

bool RegistryReader::Text(const TextRule& rule, char* text, size_t textSize) const
{
    std::string value;
    bool read = Text(rule, value);
    if (read && value.size() >= textSize)
        read = false;
    // A text that passed the rule but did not fit is still in value here; clearing it makes the
    // copy below write just the terminator.
    if (!read)
        value.clear();
    std::memcpy(text, value.c_str(), value.size() + 1);
    return read;
}

bool RegistryReader::Binary(const char* name, void* data, DWORD size) const
{
    if (m_key == nullptr)
        return false;
    std::vector<BYTE> buffer(size > 0 ? size : 1);
    DWORD type = 0;
    DWORD got = size;
    if (::RegQueryValueExA(m_key, name, nullptr, &type, buffer.data(), &got) != ERROR_SUCCESS ||
        type != REG_BINARY || got != size)
        return false;
    std::memcpy(data, buffer.data(), size);
    return true;
}
