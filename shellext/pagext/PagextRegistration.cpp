#include "PagextRegistration.h"

#include "PagextIds.h"

#include <oleauto.h>

#include <string>
#include <vector>

namespace {

const char kProgId[] = "Ppsex.TarrowPPShellEx";
const char kVersionedProgId[] = "Ppsex.TarrowPPShellEx.1";

// The property-sheet handler keys: all files (named after the class), and
// directories, folders and drives.
const char* const kHandlerKeys[] = {
    "*\\shellex\\PropertySheetHandlers\\TarrowPPShellEx Class",
    "Directory\\shellex\\PropertySheetHandlers\\TarrowPPShellEx",
    "Folder\\shellex\\PropertySheetHandlers\\TarrowPPShellEx",
    "Drive\\shellex\\PropertySheetHandlers\\TarrowPPShellEx",
};

LONG SetKeyText(const std::string& path, const char* name, const char* text)
{
    HKEY key = nullptr;
    LONG rc = ::RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = ::RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)text,
                          (DWORD)std::char_traits<char>::length(text) + 1);
    ::RegCloseKey(key);
    return rc;
}

LONG DeleteTree(const std::string& path)
{
    LONG rc = ::RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str());
    if (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND)
        rc = ::RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
    return rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : rc;
}

}  // namespace

HRESULT RegisterPageExtension(const char* modulePath)
{
    const std::string clsidKey = std::string("CLSID\\") + kTarrowClassIdText;
    struct Entry {
        std::string key;
        const char* name;
        const char* text;
    };
    const std::vector<Entry> entries = {
        {kVersionedProgId, nullptr, kTarrowClassName},
        {std::string(kVersionedProgId) + "\\CLSID", nullptr, kTarrowClassIdText},
        {kProgId, nullptr, kTarrowClassName},
        {std::string(kProgId) + "\\CLSID", nullptr, kTarrowClassIdText},
        {std::string(kProgId) + "\\CurVer", nullptr, kVersionedProgId},
        {clsidKey, nullptr, kTarrowClassName},
        {clsidKey + "\\InprocServer32", nullptr, modulePath},
        {clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {kHandlerKeys[0], nullptr, kTarrowClassIdText},
        {kHandlerKeys[1], nullptr, kTarrowClassIdText},
        {kHandlerKeys[2], nullptr, kTarrowClassIdText},
        {kHandlerKeys[3], nullptr, kTarrowClassIdText},
    };
    for (const Entry& e : entries) {
        LONG rc = SetKeyText(e.key, e.name, e.text);
        if (rc != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(rc);
    }
    std::wstring widePath(modulePath, modulePath + std::char_traits<char>::length(modulePath));
    int count = ::MultiByteToWideChar(CP_ACP, 0, modulePath, -1, nullptr, 0);
    if (count > 0) {
        widePath.assign((size_t)count, L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, modulePath, -1, widePath.data(), count);
    }
    ITypeLib* library = nullptr;
    HRESULT hr = ::LoadTypeLibEx(widePath.c_str(), REGKIND_REGISTER, &library);
    if (library)
        library->Release();
    return hr;
}

HRESULT UnregisterPageExtension()
{
    LONG failure = ERROR_SUCCESS;
    const std::string keys[] = {
        std::string("CLSID\\") + kTarrowClassIdText, kVersionedProgId, kProgId,
        kHandlerKeys[0], kHandlerKeys[1], kHandlerKeys[2], kHandlerKeys[3],
    };
    for (const std::string& key : keys) {
        LONG rc = DeleteTree(key);
        if (rc != ERROR_SUCCESS && failure == ERROR_SUCCESS)
            failure = rc;
    }
    HRESULT hr = ::UnRegisterTypeLib(LIBID_PPSEXLib, 1, 0, LOCALE_NEUTRAL, SYS_WIN64);
    (void)hr;  // a library that was never registered is already gone
    return HRESULT_FROM_WIN32(failure);
}
