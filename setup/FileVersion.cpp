/*
 * Reads the fixed version of two files and compares them. A version that cannot be read never
 * blocks the installation, because the answer is then 1.
 */
#include "FileVersion.h"

#include <vector>

// On false, major and minor keep the values they had.
bool ReadMajorMinorVersion(const char* file, WORD* major, WORD* minor)
{
    DWORD handle = 0;
    DWORD size = ::GetFileVersionInfoSizeA(file, &handle);
    if (size == 0)
        return false;
    std::vector<BYTE> block(size);
    if (!::GetFileVersionInfoA(file, 0, size, block.data()))
        return false;
    // Will point into block, so it must be read before block goes away.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(block.data(), "\\", (void**)&fixed, &length) || !fixed ||
        length < sizeof(VS_FIXEDFILEINFO))
        return false;
    *major = HIWORD(fixed->dwFileVersionMS);
    *minor = LOWORD(fixed->dwFileVersionMS);
    return true;
}

// Pairs compare major first, then minor: 4.100 is older than 5.0 (a single
// number major * 100 + minor would call them equal).
int IsSameOrNewerVersion(const char* installedFile, const char* newFile)
{
    WORD oldMajor = 0, oldMinor = 0, newMajor = 0, newMinor = 0;
    if (!ReadMajorMinorVersion(installedFile, &oldMajor, &oldMinor))
        return 1;
    if (!ReadMajorMinorVersion(newFile, &newMajor, &newMinor))
        return 1;
    // Installed 5.2 against new 5.1 gives 0; against another 5.2 it gives 1, so a reinstallation
    // replaces the file.
    if (newMajor != oldMajor)
        return newMajor > oldMajor ? 1 : 0;
    return newMinor >= oldMinor ? 1 : 0;
}
