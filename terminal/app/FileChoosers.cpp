/*
 * Wraps the system's file and folder dialogs and reads a version resource. Both choosers collect
 * the path in a local buffer and copy it out only on success, so the caller's text survives a
 * cancel. The choosers return 0 for success, whereas the version query returns 0 for failure.
 */
#include "FileChoosers.h"

#include "TextUtils.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t kChosenPathSize = 1300;

}  // namespace

// The structure's real size is passed: the old fixed size is refused on
// 64-bit Windows.
int ChooseFile(const char* title, char* path, HWND owner, char* filter,
               const char* defaultExtension, BOOL save)
{
    // "Text|*.txt||" becomes two zero-terminated strings and a further zero, which ends the list
    // for the dialog. A null filter skips the loop.
    for (char* c = filter; c && *c; ++c)
        if (*c == '|')
            *c = '\0';
    char file[kChosenPathSize] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.hInstance = nullptr;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defaultExtension;
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    BOOL chosen = save ? ::GetSaveFileNameA(&ofn) : ::GetOpenFileNameA(&ofn);
    if (!chosen)
        return 1;
    CopyText(path, kChosenPathSize, file);
    return 0;
}

int ChooseFolder(const char* title, char* path, HWND owner)
{
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE item = ::SHBrowseForFolderA(&info);
    if (!item)
        return 1;
    char folder[MAX_PATH] = "";
    // The result is kept so that the item list, which the caller owns, is freed on either outcome.
    BOOL named = ::SHGetPathFromIDListA(item, folder);
    ::CoTaskMemFree(item);
    if (!named)
        return 1;
    CopyText(path, MAX_PATH, folder);
    return 0;
}

int GetComctl32Version()
{
    char file[MAX_PATH] = "";
    UINT length = ::GetSystemDirectoryA(file, MAX_PATH);
    // The sizeof counts the terminating zero, 14 bytes in all, so a folder of up to 246 characters
    // still fits.
    if (length == 0 || length + sizeof("\\comctl32.dll") > MAX_PATH)
        return 0;
    std::strcat(file, "\\comctl32.dll");
    DWORD ignored = 0;
    DWORD size = ::GetFileVersionInfoSizeA(file, &ignored);
    if (size == 0)
        return 0;
    std::vector<BYTE> block(size);
    if (!::GetFileVersionInfoA(file, 0, size, block.data()))
        return 0;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    // The info pointer points into block, which must therefore outlive its use.
    if (!::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &infoSize) ||
        !info || infoSize < sizeof(VS_FIXEDFILEINFO))
        return 0;
    // The high word is the major number and the low word the minor: 6 and 10 give 610.
    return HIWORD(info->dwFileVersionMS) * 100 + LOWORD(info->dwFileVersionMS);
}
