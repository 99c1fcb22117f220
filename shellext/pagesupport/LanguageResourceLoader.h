// The per-user language of the utilities line's property page: the setting
// "deflang" names a suffix, and the page's dialog and strings then come from
// "<extension file name><suffix>.rll" beside the extension, loaded as a data
// file (its code never runs).
#pragma once

#include <windows.h>

constexpr size_t kLanguageSettingSize = 200;

// The key of the setting under HKEY_CURRENT_USER.
extern const char kLanguageSettingKey[];

// Mode 0 empties the buffer; mode 1 reads "deflang" into it (a failed read
// leaves it as it was); mode 2 writes it. Modes 1 and 2 create or open the
// key and return its error, or the error of closing it. -1 for other modes.
LONG AccessLanguageSetting(int mode, char (&buffer)[kLanguageSettingSize]);

class LanguageResourceLoader {
public:
    LanguageResourceLoader() noexcept = default;
    virtual ~LanguageResourceLoader();

    // Empties the suffix, then reads the setting.
    void ReadSetting();
    // The language module for the setting: the own module when the suffix
    // is empty, refused (it holds '\', '/', ':' or "..") or the own path has
    // no "."; none when the named module cannot be loaded.
    HMODULE LoadModule(HMODULE ownModule);

    const char* Suffix() const noexcept { return m_szLanguage; }

private:
    char m_szLanguage[kLanguageSettingSize] = "";
};

// Whether a suffix may name a module: no folder separators, drive colons or
// parent references.
bool IsAcceptableLanguageSuffix(const char* suffix);
