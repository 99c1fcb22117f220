/*
 * Turns the subkeys of the products' Shell key into a map of those that apply to a selected
 * object, then works out the command line for one of them. Reading is strict about the Shell key
 * itself, which throws on failure, but lenient about single values, which become empty or false.
 * ChooseProductCommand picks the command text by the kind of path, and ExpandProductCommand puts
 * the path into such a text. The kind of path is looked up on disk at each call, so it reflects
 * the object's state at that moment.
 */
#include "ProductRegistration.h"

#include "CmlibException.h"
#include "RegistryKey.h"
#include "SystemErrorText.h"

#include <mbstring.h>

#include <cstdlib>
#include <cstring>
#include <vector>

const char kProductShellKey[] = "SOFTWARE\\NorvaneSoft\\Tarrow@Utilities\\Shell";

namespace {

constexpr DWORD kTextSize = 1024;

// A text value read into 1,024 bytes; missing or of another type: empty.
std::string ReadText(HKEY key, const char* name)
{
    // The extra byte leaves room for a terminator, because registry text may be stored without
    // one. A value over 1,024 bytes makes the query fail and so reads as empty, not as cut text.
    char buffer[kTextSize + 1] = "";
    DWORD type = 0, size = kTextSize;
    if (::RegQueryValueExA(key, name, nullptr, &type, (BYTE*)buffer, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    buffer[size <= kTextSize ? size : kTextSize] = '\0';
    return buffer;
}

// A 4-byte flag (REG_BINARY or REG_DWORD); missing: 0.
bool ReadFlag(HKEY key, const char* name)
{
    DWORD value = 0, type = 0, size = sizeof(value);
    // The size check refuses shorter binary values, and longer ones fail the query itself, so a
    // flag counts only when exactly four bytes were read.
    if (::RegQueryValueExA(key, name, nullptr, &type, (BYTE*)&value, &size) != ERROR_SUCCESS ||
        size != sizeof(value) || (type != REG_BINARY && type != REG_DWORD))
        return false;
    return value != 0;
}

[[noreturn]] void ThrowRegistryError(const char* call, LONG code)
{
    throw cmlib::exception(std::string(call) + ": " + SystemErrorText((DWORD)code));
}

}  // namespace

bool IsDirectoryPath(const std::string& path)
{
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    // The failure value has every bit set, so the directory test alone would take a missing path
    // for a directory. A path whose attributes can't be read therefore counts as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ProductApplies(bool isDirectory, bool forFiles, bool forFolders, bool forDrives)
{
    // For a directory either flag is enough: a product with only for_drives set also applies to an
    // ordinary folder.
    return isDirectory ? (forFolders || forDrives) : forFiles;
}

std::string MakeDescriptionLines(const std::string& text)
{
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
        // The pair is a literal backslash and the letter n: the four characters a\nb become a, CR,
        // LF, b. A backslash at the very end has no partner and is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines += "\r\n";
            ++i;
        } else {
            lines += text[i];
        }
    }
    return lines;
}

// Adds to the map without clearing it, so entries from an earlier call stay unless a product of
// the same name replaces them.
void ReadApplicableProducts(const std::string& path, ProductMap& products)
{
    RegistryKey shell;
    LONG rc = shell.Open(HKEY_LOCAL_MACHINE, kProductShellKey);
    if (rc != ERROR_SUCCESS)
        ThrowRegistryError("RegOpenKeyEx", rc);
    DWORD subkeys = 0, longest = 0;
    rc = ::RegQueryInfoKeyA(shell.Get(), nullptr, nullptr, nullptr, &subkeys, &longest, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS)
        ThrowRegistryError("RegQueryInfoKey", rc);
    const bool isDirectory = IsDirectoryPath(path);
    // Sized from the longest subkey name at the time of the query, with 1,024 characters to spare
    // for a longer name added while the loop runs.
    std::vector<char> name(longest + kTextSize + 1);
    for (DWORD index = 0;; ++index) {
        // The call overwrites the size with the length of the name it found, so the full capacity
        // has to be set again for each subkey.
        DWORD nameSize = (DWORD)name.size();
        rc = ::RegEnumKeyExA(shell.Get(), index, name.data(), &nameSize, nullptr, nullptr, nullptr,
                             nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        if (rc != ERROR_SUCCESS)
            continue;
        RegistryKey productKey;
        if (productKey.Open(shell.Get(), name.data()) != ERROR_SUCCESS)
            continue;
        const HKEY product = productKey.Get();
        bool forFolders = ReadFlag(product, "for_folders");
        bool forDrives = ReadFlag(product, "for_drives");
        bool forFiles = ReadFlag(product, "for_files");
        if (ProductApplies(isDirectory, forFiles, forFolders, forDrives)) {
            ProductEntry entry;
            entry.name = name.data();
            entry.description = MakeDescriptionLines(ReadText(product, "description"));
            entry.command = ReadText(product, "command");
            entry.foldersCommand = ReadText(product, "for_folders_cmd");
            entry.drivesCommand = ReadText(product, "for_drives_cmd");
            entry.filesCommand = ReadText(product, "for_files_cmd");
            std::string icon = ReadText(product, "icon");
            // The icon text is a file, a comma and a number: "app.dll,3" gives file "app.dll" and
            // number 3. Without a comma the file stays empty and the number 0; text after the
            // comma that is no number also gives 0.
            size_t comma = icon.find(',');
            if (comma != std::string::npos) {
                entry.iconFile = icon.substr(0, comma);
                entry.iconNumber = std::atoi(icon.c_str() + comma + 1);
            }
            products[entry.name] = entry;
        }
    }
}

std::string ChooseProductCommand(const ProductEntry& product, const std::string& path)
{
    const std::string* chosen = &product.filesCommand;
    // "C:\" takes the drive command and "C:\Docs" the folder command. A path that no longer exists
    // is not a directory and takes the file command.
    if (IsDirectoryPath(path))
        chosen = !path.empty() && path.back() == '\\' ? &product.drivesCommand
                                                       : &product.foldersCommand;
    return chosen->empty() ? product.command : *chosen;
}

// "%1" is searched character by character in the ANSI code page, so the
// trail byte of a double-byte character never starts a match. The path goes
// in as it is: a command that needs quotes around it has them itself.
std::string ExpandProductCommand(const std::string& command, const std::string& path)
{
    std::string result;
    const unsigned char* text = (const unsigned char*)command.c_str();
    size_t i = 0;
    while (i < command.size()) {
        // Looking one byte ahead is within bounds even at the last character, where it meets the
        // string's terminator. The inserted path is not searched again, so a "%1" inside it stays:
        // with path C:\a, the text x "%1" becomes x "C:\a".
        if (text[i] == '%' && text[i + 1] == '1') {
            result += path;
            i += 2;
            continue;
        }
        // A lead byte is copied together with its trail byte; one that ends the text has no trail
        // byte and is copied alone.
        size_t step = ::_ismbblead(text[i]) && text[i + 1] ? 2 : 1;
        result.append(command, i, step);
        i += step;
    }
    return result;
}
