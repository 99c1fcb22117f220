// The installation's target folder as the first page accepts it: a full
// path (a drive and a folder, or a network share with a folder), not a root,
// not the folder the installer runs from, and short enough that the path of
// every file the installation puts there fits.
#pragma once

#include <string>

enum class TargetFolderCheck {
    Accepted,
    NotFullPath,   // relative, a drive without '\', or characters no path may hold
    Root,          // a drive's or a share's root folder
    SourceFolder,  // the installer's own folder
    TooLong,       // an installed file's path would not fit
};

// The longest folder (without its trailing '\') that CheckTargetFolder
// accepts.
[[nodiscard]] int LongestTargetFolder();

// Checks folder (blanks around it already trimmed) against the source folder
// (the installer's, ending in '\'). On acceptance normalized receives the
// full form without a trailing '\' ("." and ".." resolved).
[[nodiscard]] TargetFolderCheck CheckTargetFolder(const std::string& folder,
                                                  const std::string& sourceFolder,
                                                  std::string* normalized = nullptr);
