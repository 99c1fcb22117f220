/*
 * Writes and removes the registry entries that let COM create the page's class and let Explorer
 * find it as a property-sheet handler. Registration builds one list of entries, writes it, and
 * only then registers the type library. Removal deletes the keys first and then the type library,
 * so the key names in the two functions must stay in step.
 */
#include "PagextRegistration.h"

#include "ComServerKeys.h"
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

}  // namespace

HRESULT RegisterPageExtension(const char* modulePath)
{
    // COM finds the class by this braced id under CLSID, and the handler keys below carry the same
    // text, which is how Explorer gets from a handler to the class.
    const std::string clsidKey = std::string("CLSID\\") + kTarrowClassIdText;
    std::vector<ClassesRootEntry> entries =
        ProgIdEntries(kProgId, kVersionedProgId, kTarrowClassName, kTarrowClassIdText);
    // "Apartment" tells COM to keep each object on the single-threaded apartment that created it,
    // so the page object need not guard its members against concurrent calls.
    entries.insert(entries.end(), {
        {clsidKey, nullptr, kTarrowClassName},
        {clsidKey + "\\InprocServer32", nullptr, modulePath},
        {clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {kHandlerKeys[0], nullptr, kTarrowClassIdText},
        {kHandlerKeys[1], nullptr, kTarrowClassIdText},
        {kHandlerKeys[2], nullptr, kTarrowClassIdText},
        {kHandlerKeys[3], nullptr, kTarrowClassIdText},
    });
    HRESULT hr = WriteClassesRootEntries(entries);
    // A failure in this last step is returned with the keys already written; nothing here rolls
    // them back.
    return FAILED(hr) ? hr : RegisterModuleTypeLibrary(modulePath);
}

HRESULT UnregisterPageExtension()
{
    HRESULT result = DeleteClassesRootKeys({
        std::string("CLSID\\") + kTarrowClassIdText, kVersionedProgId, kProgId,
        kHandlerKeys[0], kHandlerKeys[1], kHandlerKeys[2], kHandlerKeys[3],
    });
    // Version 1.0, the neutral locale and the 64-bit system kind must match the registered library
    // for it to be found. The outcome does not affect the result, which reports the key deletion
    // alone.
    HRESULT hr = ::UnRegisterTypeLib(LIBID_PPSEXLib, 1, 0, LOCALE_NEUTRAL, SYS_WIN64);
    (void)hr;  // a library that was never registered is already gone
    return result;
}
