#include "DistributionFolder.h"

#include "TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

const char* const kBuiltFiles[] = {"setup.exe",    "zub.exe",      "unsetup.exe", "tasker.exe",
                                   "zubshext.dll", "taskernt.exe", "pagext.dll",  "tips.txt"};
const char* const kStandIns[] = {"zub.chm", "whatsnew.txt", "kill.exe", "zub.pro", "zub.wav"};

}  // namespace

const char* const kDistributionInstalledFiles[11] = {
    "zub.exe",  "zub.chm", "unsetup.exe",  "whatsnew.txt", "tasker.exe",  "kill.exe",
    "zub.pro",  "zub.wav", "zubshext.dll", "tips.txt",     "taskernt.exe"};

std::string DistributionFolder(const char* tag)
{
    std::string folder = TestScratchFolder(tag);
    if (folder.empty())
        return folder;
    const std::string bin = TestProgramFolder();
    for (const char* name : kBuiltFiles) {
        if (!CopyFileA((bin + name).c_str(), (folder + name).c_str(), FALSE)) {
            ADD_FAILURE() << "cannot copy " << name << " into the distribution folder";
            return std::string();
        }
    }
    for (const char* name : kStandIns) {
        if (!WriteWholeFile(folder + name, std::string("stand-in ") + name)) {
            ADD_FAILURE() << "cannot write " << name << " into the distribution folder";
            return std::string();
        }
    }
    return folder;
}
