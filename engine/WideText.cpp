#include "WideText.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

// Converts into a scratch buffer large enough for the whole text, then copies
// what fits: MultiByteToWideChar refuses a short buffer outright, and a cut
// text is better than none for the callers (network messages, logon names).
wchar_t* AnsiToWide(const char* text, wchar_t* output, size_t outputCount)
{
    if (outputCount == 0)
        return output;
    output[0] = L'\0';
    int limit = outputCount > INT_MAX ? INT_MAX : static_cast<int>(outputCount);
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, output, limit);
    if (n > 0) {
        output[n - 1] = L'\0';
        return output;
    }
    int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (needed <= 0)
        return output;
    std::unique_ptr<wchar_t[]> whole(new (std::nothrow) wchar_t[needed]);
    if (!whole || MultiByteToWideChar(CP_ACP, 0, text, -1, whole.get(), needed) <= 0)
        return output;
    size_t keep = outputCount - 1;
    std::wmemcpy(output, whole.get(), keep);
    output[keep] = L'\0';
    return output;
}

// The same in the other direction; a cut never splits a double-byte character
// because the cut text is converted back character by character.
char* WideToAnsi(const wchar_t* text, char* output, size_t outputCount)
{
    if (outputCount == 0)
        return output;
    output[0] = '\0';
    int limit = outputCount > INT_MAX ? INT_MAX : static_cast<int>(outputCount);
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, output, limit, nullptr, nullptr);
    if (n > 0) {
        output[n - 1] = '\0';
        return output;
    }
    // Too long: convert ever shorter prefixes of the wide text until one fits.
    size_t length = std::wcslen(text);
    size_t take = length < outputCount ? length : outputCount - 1;
    while (take > 0) {
        n = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(take), output, limit - 1,
                                nullptr, nullptr);
        if (n > 0) {
            output[n] = '\0';
            return output;
        }
        --take;
    }
    output[0] = '\0';
    return output;
}
