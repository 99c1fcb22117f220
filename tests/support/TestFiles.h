// Whole files, folders and the test program's own folder.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The folder of the test program, with a trailing backslash.
std::string TestProgramFolder();

// A fresh folder under the temporary folder, removed with everything in it at
// the end of the scope. Its name is new: a test program never meets the
// files of an earlier one, also when Wine gave both the same process id.
class CTempFolder {
public:
    explicit CTempFolder(const char* name);
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    // The folder with a trailing backslash.
    const std::string& Path() const { return m_path; }
    std::string File(const char* name) const { return m_path + name; }

private:
    std::string m_path;
};

// A new empty folder under the temporary folder, named by GetTempFileNameA
// with the prefix; without a trailing backslash. Empty when it cannot be made.
std::string CreateUniqueFolder(const char* prefix);

// A folder under the temporary folder that did not exist before, named after
// the tag, the process and a running number; with a trailing backslash.
// Fails the test (and gives an empty text) when none can be made.
std::string CreateFreshFolder(const char* tag);

// A fresh folder (as CreateFreshFolder) that is removed with everything in it
// when the running test ends.
std::string TestScratchFolder(const char* tag);

// Removes the folder and everything in it, as far as nothing holds it open.
void RemoveFolderTree(const std::string& path);

// Whether a file or folder is there.
bool PathExists(const std::string& path);

// The whole text of a file; empty when it cannot be read. The file stays
// open to other readers and writers meanwhile.
std::string ReadWholeFile(const std::string& path);
// Replaces the file with exactly this text; false when it cannot.
bool WriteWholeFile(const std::string& path, const std::string& text);

// The file's bytes; a file that cannot be opened or read fails the test
// (and gives what could be read).
std::vector<unsigned char> ReadBytesOrFail(const std::string& path);
// Replaces the file with exactly these bytes; a failure fails the test.
void WriteBytesOrFail(const std::string& path, const void* data, size_t size);

// The lines of a text ended by CR LF (a trailing empty piece is dropped).
std::vector<std::string> SplitCrLf(const std::string& text);
