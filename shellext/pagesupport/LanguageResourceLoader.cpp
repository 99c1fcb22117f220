/*
 * Picks the module that supplies the page's resources from a per-user registry setting. LoadModule
 * reads the setting afresh on each call, checks the suffix and builds the file name from the
 * extension's own path. Where no language applies it returns the module it was given, so a caller
 * must compare the two before freeing the result.
 */
#include "LanguageResourceLoader.h"

#include <cstring>
#include <string>

const char kLanguageSettingKey[] = "Software\\NorvaneSoft\\Tarrow@Utilities\\Shared_Modules";

LONG AccessLanguageSetting(int mode, char (&buffer)[kLanguageSettingSize])
{
    if (mode == 0) {
        buffer[0] = '\0';
        return 0;
    }
    if (mode != 1 && mode != 2)
        return -1;
    HKEY key = nullptr;
    DWORD disposition = 0;
    LONG rc = ::RegCreateKeyExA(HKEY_CURRENT_USER, kLanguageSettingKey, 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &key, &disposition);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (mode == 1) {
        char value[kLanguageSettingSize] = "";
        // One byte is held back, so at most 199 are read and the terminator set below fits even
        // when the stored value has none.
        DWORD type = 0, size = sizeof(value) - 1;
        // A missing value or one of another type is not an error: rc stays ERROR_SUCCESS and the
        // buffer is left alone.
        if (::RegQueryValueExA(key, "deflang", nullptr, &type, (BYTE*)value, &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ) {
            value[size < sizeof(value) ? size : sizeof(value) - 1] = '\0';
            std::memcpy(buffer, value, sizeof(value));
        }
    } else {
        buffer[kLanguageSettingSize - 1] = '\0';
        // The whole 200-byte buffer is stored, not just the text up to its terminator.
        rc = ::RegSetValueExA(key, "deflang", 0, REG_SZ, (const BYTE*)buffer, kLanguageSettingSize);
    }
    LONG closed = ::RegCloseKey(key);
    return rc != ERROR_SUCCESS ? rc : closed;
}

LanguageResourceLoader::~LanguageResourceLoader() = default;

void LanguageResourceLoader::ReadSetting()
{
    // Emptied first because a failed read would otherwise leave the previous suffix in place.
    AccessLanguageSetting(0, m_szLanguage);
    AccessLanguageSetting(1, m_szLanguage);
}

bool IsAcceptableLanguageSuffix(const char* suffix)
{
    // Any of these could lead the built path out of the extension's folder.
    return !std::strpbrk(suffix, "\\/:") && !std::strstr(suffix, "..");
}

HMODULE LanguageResourceLoader::LoadModule(HMODULE ownModule)
{
    ReadSetting();
    if (!m_szLanguage[0] || !IsAcceptableLanguageSuffix(m_szLanguage))
        return ownModule;
    char path[MAX_PATH] = "";
    DWORD length = ::GetModuleFileNameA(ownModule, path, sizeof(path));
    if (length == 0 || length >= sizeof(path))
        return ownModule;
    char* dot = std::strrchr(path, '.');
    if (!dot)
        return ownModule;
    // The suffix takes the place of the extension: "C:\x\ext.dll" with "_de" becomes
    // "C:\x\ext_de.rll".
    std::string name(path, (size_t)(dot - path));
    name += m_szLanguage;
    name += ".rll";
    return ::LoadLibraryExA(name.c_str(), nullptr,
                            LOAD_LIBRARY_AS_DATAFILE);
}
