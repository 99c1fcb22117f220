#include "ZubShExtRegistration.h"

#include "ComServerKeys.h"
#include "UniqueHandle.h"
#include "ZubShExtIds.h"

#include <oleauto.h>

#include <string>
#include <vector>

namespace {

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

}  // namespace

HRESULT RegisterContextMenuExtension(const char* modulePath)
{
    const std::string clsidKey = std::string("CLSID\\") + kZubShExtClassIdText;
    HRESULT hr = WriteClassesRootEntries({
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
    });
    return FAILED(hr) ? hr : RegisterModuleTypeLibrary(modulePath);
}

HRESULT UnregisterContextMenuExtension()
{
    std::vector<std::string> keys = {std::string("CLSID\\") + kZubShExtClassIdText,
                                     kZubShExtVersionedProgId, kZubShExtProgId};
    if (HandlerKeyIsOurs())
        keys.push_back(kZubShExtHandlerKey);
    HRESULT result = DeleteClassesRootKeys(keys);
    HRESULT hr = ::UnRegisterTypeLib(LIBID_ZUBSHELLEXTLib, 1, 0, LOCALE_NEUTRAL, SYS_WIN64);
    (void)hr;  // a library that was never registered is already gone
    return result;
}
