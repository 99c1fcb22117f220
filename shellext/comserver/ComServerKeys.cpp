/*
 * Writes and deletes an extension's keys under HKEY_CLASSES_ROOT and registers its type library.
 * ProgIdEntries builds a list of entries, which WriteClassesRootEntries puts into the registry one
 * by one through SetKeyText. Writing stops at the first failure and leaves the earlier entries in
 * place, while deleting goes on through the whole list.
 */
#include "ComServerKeys.h"

#include "RegistryKey.h"

#include <oleauto.h>

namespace {

LONG SetKeyText(const ClassesRootEntry& entry)
{
    RegistryKey key;
    LONG rc = key.Create(HKEY_CLASSES_ROOT, entry.key.c_str(), KEY_SET_VALUE);
    // An entry without text ends here: its key now exists and no value is written.
    if (rc != ERROR_SUCCESS || !entry.text)
        return rc;
    return key.SetText(entry.name, entry.text);
}

LONG DeleteTree(const std::string& path)
{
    LONG rc = ::RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str());
    // If the tree call has already removed the key itself, this delete finds nothing, and the
    // return below counts that as success.
    if (rc == ERROR_SUCCESS)
        rc = ::RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
    return rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : rc;
}

}  // namespace

std::vector<ClassesRootEntry> ProgIdEntries(const char* progId, const char* versionedProgId,
                                            const char* className, const char* classIdText)
{
    // The texts are kept as bare pointers, so className, classIdText and versionedProgId must
    // outlive the returned entries. For "A.B" and "A.B.1" the last entry is the key "A.B\CurVer"
    // with the text "A.B.1".
    return {
        {versionedProgId, nullptr, className},
        {std::string(versionedProgId) + "\\CLSID", nullptr, classIdText},
        {progId, nullptr, className},
        {std::string(progId) + "\\CLSID", nullptr, classIdText},
        {std::string(progId) + "\\CurVer", nullptr, versionedProgId},
    };
}

HRESULT WriteClassesRootEntries(const std::vector<ClassesRootEntry>& entries)
{
    for (const ClassesRootEntry& entry : entries) {
        LONG rc = SetKeyText(entry);
        if (rc != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(rc);
    }
    return S_OK;
}

HRESULT DeleteClassesRootKeys(const std::vector<std::string>& keys)
{
    LONG failure = ERROR_SUCCESS;
    for (const std::string& key : keys) {
        LONG rc = DeleteTree(key);
        if (rc != ERROR_SUCCESS && failure == ERROR_SUCCESS)
            failure = rc;
    }
    // ERROR_SUCCESS maps to S_OK here, so an empty list also succeeds.
    return HRESULT_FROM_WIN32(failure);
}

// The path in the ANSI code page, widened as the system does.
HRESULT RegisterModuleTypeLibrary(const char* modulePath)
{
    // Length -1 makes the count include the terminating null: "C:\a.dll" gives 9.
    int count = ::MultiByteToWideChar(CP_ACP, 0, modulePath, -1, nullptr, 0);
    if (count <= 0)
        return HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
    std::wstring widePath((size_t)count, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, modulePath, -1, widePath.data(), count);
    ITypeLib* library = nullptr;
    HRESULT hr = ::LoadTypeLibEx(widePath.c_str(), REGKIND_REGISTER, &library);
    if (library)
        library->Release();
    return hr;
}
