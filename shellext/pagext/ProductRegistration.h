// The products of the utilities line that registered a command for the
// property page, under HKEY_LOCAL_MACHINE "SOFTWARE\NorvaneSoft\Tarrow@
// Utilities\Shell", one subkey per product; and the commands they give for a
// selected object.
#pragma once

#include <windows.h>

#include <map>
#include <string>

extern const char kProductShellKey[];

// One applicable product, kept by value.
struct ProductEntry {
    std::string name;
    std::string description;  // "\n" pairs already made line breaks
    std::string command;
    std::string foldersCommand;
    std::string drivesCommand;
    std::string filesCommand;
    std::string iconFile;
    int iconNumber = 0;
};

// Ordered by byte-wise comparison of the names.
using ProductMap = std::map<std::string, ProductEntry>;

// Whether a product with these flags applies to the path (drives count as
// directories).
bool ProductApplies(bool isDirectory, bool forFiles, bool forFolders, bool forDrives);

// Reads the products that apply to path into products. Throws
// cmlib::exception when the Shell key cannot be opened or queried. Subkeys
// that cannot be opened are skipped.
void ReadApplicableProducts(const std::string& path, ProductMap& products);

// The command of a product for the path: files "for_files_cmd", a drive's
// root (a directory ending in "\") "for_drives_cmd", other folders
// "for_folders_cmd", each falling back to "command" when empty.
std::string ChooseProductCommand(const ProductEntry& product, const std::string& path);

// The command with every "%1" replaced by the path as it is (no quotes are
// added; commands quote the placeholder themselves where they need to).
std::string ExpandProductCommand(const std::string& command, const std::string& path);

// A "description" text with each backslash-n pair made CR LF.
std::string MakeDescriptionLines(const std::string& text);

bool IsDirectoryPath(const std::string& path);
