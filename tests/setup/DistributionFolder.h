// The folder the installer is run from in the process tests: setup.exe and
// every file it installs, as the build's distribution folder ships them.
#pragma once

#include <string>

// A fresh scratch copy of the build's distribution folder (build/dist, made
// by the target zub_dist), removed when the running test ends, with a
// trailing backslash; tag names the scratch folder. A copy, so a test may
// change or hold its files without touching the build. Fails the test and
// gives an empty text when a file is missing or cannot be copied.
std::string DistributionFolder(const char* tag = "zdist");

// The files of the distribution that the installation copies into its
// target folder (the NT family's list).
extern const char* const kDistributionInstalledFiles[11];
