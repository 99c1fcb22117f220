#include "ZubShExtRegistration.h"

#include "UniqueHandle.h"
#include "ZubShExtIds.h"

#include <oleauto.h>

#include <string>
#include <vector>

namespace {

// Creates the key and, when text is given, sets its value name (null: the
// default value).
LONG SetKeyText(const std::string& path, const char* name, const char* text)
{
    UniqueRegKey key;
    LONG rc = ::RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                nullptr, key.Put(), nullptr);
    if (rc != ERROR_SUCCESS || !text)
        return rc;
    return ::RegSetValueExA(key.Get(), name, 0, REG_SZ, (const BYTE*)text,
                            (DWORD)std::char_traits<char>::length(text) + 1);
}

LONG DeleteTree(const std::string& path)
{
    LONG rc = ::RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str());
    if (rc == ERROR_SUCCESS)
        rc = ::RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
    return rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : rc;
}

// Whether the handler key's default value is this extension's class id.
bool HandlerKeyIsOurs()
{
    UniqueRegKey key;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, kZubShExtHandlerKey, 0, KEY_QUERY_VALUE, key.Put()) !=
        ERROR_SUCCESS)
        return false;
    char text[64] = "";
    DWORD type = 0;
    DWORD size = sizeof(text) - 1;
    if (::RegQueryValueExA(key.Get(), nullptr, nullptr, &type, (BYTE*)text, &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    text[size < sizeof(text) ? size : sizeof(text) - 1] = '\0';
    return ::lstrcmpiA(text, kZubShExtClassIdText) == 0;
}

std::wstring WidePath(const char* path)
{
    int count = ::MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (count <= 0)
        return std::wstring();
    std::wstring wide((size_t)count, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), count);
    wide.resize((size_t)count - 1);
    return wide;
}

}  // namespace

HRESULT RegisterContextMenuExtension(const char* modulePath)
{
    const std::string clsidKey = std::string("CLSID\\") + kZubShExtClassIdText;
    struct Entry {
        std::string key;
        const char* name;
        const char* text;
    };
    const std::vector<Entry> entries = {
        {kZubShExtVersionedProgId, nullptr, kZubShExtClassName},
        {std::string(kZubShExtVersionedProgId) + "\\CLSID", nullptr, kZubShExtClassIdText},
        {kZubShExtProgId, nullptr, kZubShExtClassName},
        {std::string(kZubShExtProgId) + "\\CLSID", nullptr, kZubShExtClassIdText},
        {std::string(kZubShExtProgId) + "\\CurVer", nullptr, kZubShExtVersionedProgId},
        {clsidKey, nullptr, kZubShExtClassName},
        {clsidKey + "\\ProgID", nullptr, kZubShExtVersionedProgId},
        {clsidKey + "\\VersionIndependentProgID", nullptr, kZubShExtProgId},
        {clsidKey + "\\Programmable", nullptr, nullptr},
        {clsidKey + "\\InprocServer32", nullptr, modulePath},
        {clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {clsidKey + "\\TypeLib", nullptr, kZubShExtLibraryIdText},
        {kZubShExtHandlerKey, nullptr, kZubShExtClassIdText},
    };
    for (const Entry& e : entries) {
        LONG rc = SetKeyText(e.key, e.name, e.text);
        if (rc != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(rc);
    }
    ITypeLib* library = nullptr;
    HRESULT hr = ::LoadTypeLibEx(WidePath(modulePath).c_str(), REGKIND_REGISTER, &library);
    if (library)
        library->Release();
    return hr;
}

HRESULT UnregisterContextMenuExtension()
{
    LONG failure = ERROR_SUCCESS;
    std::vector<std::string> keys = {std::string("CLSID\\") + kZubShExtClassIdText,
                                     kZubShExtVersionedProgId, kZubShExtProgId};
    if (HandlerKeyIsOurs())
        keys.push_back(kZubShExtHandlerKey);
    for (const std::string& key : keys) {
        LONG rc = DeleteTree(key);
        if (rc != ERROR_SUCCESS && failure == ERROR_SUCCESS)
            failure = rc;
    }
    HRESULT hr = ::UnRegisterTypeLib(LIBID_ZUBSHELLEXTLib, 1, 0, LOCALE_NEUTRAL, SYS_WIN64);
    (void)hr;  // a library that was never registered is already gone
    return HRESULT_FROM_WIN32(failure);
}
