/*
 * Prepares a private copy of the distribution for a process test: it makes the scratch folder,
 * looks for dist beside the test program's folder, copies the two installer files and then the
 * eleven installed ones, and gives up with an empty text at the first failure.
 */
#include "DistributionFolder.h"

#include "TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// What the distribution holds beside the installed files.
const char* const kInstallerFiles[] = {"setup.exe", "pagext.dll"};

bool CopyDistributionFile(const std::string& from, const std::string& to, const char* name)
{
    if (CopyFileA((from + name).c_str(), (to + name).c_str(), FALSE))
        return true;
    // ADD_FAILURE marks the test as failed without leaving the function, so the caller can still
    // return its empty text.
    ADD_FAILURE() << "cannot copy " << name << " of the distribution folder " << from
                  << " (error " << GetLastError() << ")";
    return false;
}

}  // namespace

const char* const kDistributionInstalledFiles[11] = {
    "zub.exe",  "zub.chm", "unsetup.exe",  "whatsnew.txt", "tasker.exe",  "kill.exe",
    "zub.pro",  "zub.wav", "zubshext.dll", "tips.txt",     "taskernt.exe"};

std::string DistributionFolder(const char* tag)
{
    std::string folder = TestScratchFolder(tag);
    if (folder.empty())
        return folder;
    const std::string dist = TestProgramFolder() + "..\\dist\\";
    for (const char* name : kInstallerFiles) {
        if (!CopyDistributionFile(dist, folder, name))
            return std::string();
    }
    for (const char* name : kDistributionInstalledFiles) {
        if (!CopyDistributionFile(dist, folder, name))
            return std::string();
    }
    return folder;
}
