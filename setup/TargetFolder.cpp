/*
 * Decides whether a typed folder can take the installation. CheckTargetFolder first tests the text
 * as given, then resolves it and applies the root, source-folder and length tests to the full
 * form. The order decides which reason is reported when several apply. Nothing is created or
 * looked for on disk by the tests in this code.
 */
#include "TargetFolder.h"

#include "SetupPaths.h"

#include <windows.h>

#include <cctype>
#include <cstring>

namespace {

// The longest name the installation writes into the folder: the context-menu
// extension moved aside while its replacement is copied.
constexpr int kLongestInstalledName = sizeof("zubshext.dll.bak") - 1;

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool HoldsForbiddenCharacter(const std::string& path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = (unsigned char)path[i];
        // The control-character test also keeps a zero away from strchr, which would find it as
        // the end of its list.
        if (c < 32 || std::strchr("<>\"|?*", c) != nullptr)
            return true;
        // A colon is accepted only at index 1, after the drive letter.
        if (c == ':' && i != 1)
            return true;
    }
    return false;
}

bool IsDriveForm(const std::string& path)
{
    return path.size() >= 3 && std::isalpha((unsigned char)path[0]) && path[1] == ':' &&
           IsSeparator(path[2]);
}

bool IsShareForm(const std::string& path)
{
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// The number of names after "\\" in a full share path (server, share, ...).
int ShareDepth(const std::string& full)
{
    int depth = 0;
    bool inName = false;
    for (size_t i = 2; i < full.size(); ++i) {
        if (full[i] == '\\') {
            inName = false;
        } else if (!inName) {
            inName = true;
            ++depth;
        }
    }
    return depth;
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH * 4] = "";
    DWORD length = ::GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    if (length == 0 || length >= sizeof(full))
        return std::string();
    std::string text(full, length);
    // Keeps the leading "\\" of a share, or "C:\" of a drive, whole.
    size_t keep = IsShareForm(text) ? 2 : 3;
    while (text.size() > keep && text.back() == '\\')
        text.pop_back();
    return text;
}

}  // namespace

// With a MAX_PATH of 260 and the 16-character name this gives 242.
int LongestTargetFolder()
{
    // The folder, its '\', the name and the terminating zero within MAX_PATH.
    return MAX_PATH - 1 - 1 - kLongestInstalledName;
}

TargetFolderCheck CheckTargetFolder(const std::string& folder, const std::string& sourceFolder,
                                    std::string* normalized)
{
    if (HoldsForbiddenCharacter(folder) || !(IsDriveForm(folder) || IsShareForm(folder)))
        return TargetFolderCheck::NotFullPath;
    // Later tests need the resolved form: "C:\App\.." passes the first test but becomes "C:\", a
    // root.
    std::string full = FullPath(folder);
    if (full.empty())
        return (int)folder.size() > LongestTargetFolder() ? TargetFolderCheck::TooLong
                                                          : TargetFolderCheck::NotFullPath;
    if (IsShareForm(full)) {
        // A server alone (1) is incomplete, server and share (2) are a root, and a folder below
        // them (3 or more) goes on to the next tests.
        int depth = ShareDepth(full);
        if (depth < 2)
            return TargetFolderCheck::NotFullPath;
        if (depth == 2)
            return TargetFolderCheck::Root;
    } else if (full.size() <= 3) {
        return TargetFolderCheck::Root;
    }
    if (IsSameFolder(full, sourceFolder))
        return TargetFolderCheck::SourceFolder;
    if ((int)full.size() > LongestTargetFolder())
        return TargetFolderCheck::TooLong;
    // Written on acceptance only; after a refusal the caller's text is unchanged.
    if (normalized)
        *normalized = full;
    return TargetFolderCheck::Accepted;
}
