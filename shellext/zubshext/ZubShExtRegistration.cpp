/*
 * Registers and removes the shell extension as a COM class. Registration gathers every key and
 * value into one list, writes it, and only then registers the type library. Removal names just the
 * top keys, adding the handler key after an ownership check, and then drops the type library.
 */
#include "ZubShExtRegistration.h"

#include "ComServerKeys.h"
#include "RegistryKey.h"
#include "RegistryReader.h"
#include "ZubShExtIds.h"

#include <oleauto.h>

#include <string>
#include <vector>

namespace {

// Whether the handler key's default value is this extension's class id.
bool HandlerKeyIsOurs()
{
    RegistryKey key;
    if (key.Open(HKEY_CLASSES_ROOT, kZubShExtHandlerKey, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    std::string text;
    // A failed read counts as not ours, so the handler key is kept. Case is ignored because the
    // hex digits of a class id may be stored in either.
    return RegistryReader(key.Get()).Text({.name = nullptr, .size = 64}, text) &&
           ::lstrcmpiA(text.c_str(), kZubShExtClassIdText) == 0;
}

}  // namespace

HRESULT RegisterContextMenuExtension(const char* modulePath)
{
    const std::string clsidKey = std::string("CLSID\\") + kZubShExtClassIdText;
    std::vector<ClassesRootEntry> entries = ProgIdEntries(
        kZubShExtProgId, kZubShExtVersionedProgId, kZubShExtClassName, kZubShExtClassIdText);
    // A null name means the key's default value, so InprocServer32 appears twice: once for the
    // path, once for ThreadingModel.
    entries.insert(entries.end(), {
        {clsidKey, nullptr, kZubShExtClassName},
        {clsidKey + "\\ProgID", nullptr, kZubShExtVersionedProgId},
        {clsidKey + "\\VersionIndependentProgID", nullptr, kZubShExtProgId},
        {clsidKey + "\\Programmable", nullptr, nullptr},
        {clsidKey + "\\InprocServer32", nullptr, modulePath},
        {clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {clsidKey + "\\TypeLib", nullptr, kZubShExtLibraryIdText},
        {kZubShExtHandlerKey, nullptr, kZubShExtClassIdText},
    });
    HRESULT hr = WriteClassesRootEntries(entries);
    return FAILED(hr) ? hr : RegisterModuleTypeLibrary(modulePath);
}

HRESULT UnregisterContextMenuExtension()
{
    std::vector<std::string> keys = {std::string("CLSID\\") + kZubShExtClassIdText,
                                     kZubShExtVersionedProgId, kZubShExtProgId};
    if (HandlerKeyIsOurs())
        keys.push_back(kZubShExtHandlerKey);
    HRESULT result = DeleteClassesRootKeys(keys);
    // Runs even after a failed key deletion; the caller sees only the deletion's result.
    HRESULT hr = ::UnRegisterTypeLib(LIBID_ZUBSHELLEXTLib, 1, 0, LOCALE_NEUTRAL, SYS_WIN64);
    (void)hr;  // a library that was never registered is already gone
    return result;
}
