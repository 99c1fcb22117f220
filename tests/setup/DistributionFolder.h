// The folder the installer is run from in the process tests: setup.exe and
// every file it installs.
#pragma once

#include <string>

// A fresh scratch copy of the distribution (removed when the running test
// ends), with a trailing backslash; tag names the scratch folder. The
// programs come from the build's program folder; the help file, the notes,
// kill.exe, the profiles and the sound are stand-ins with short texts.
// Fails the test and gives an empty text when a file cannot be copied.
std::string DistributionFolder(const char* tag = "zdist");

// The files of the distribution that the installation copies into its
// target folder (the NT family's list).
extern const char* const kDistributionInstalledFiles[11];
