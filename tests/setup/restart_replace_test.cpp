// Replacement at restart: the pending moves the system keeps, carried out by
// "wineboot -r", and the "rename" section of "wininit.ini".
#include "RestartReplace.h"
#include "TestFiles.h"
#include "TestProcesses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the 8.3 form the system holds for an existing file or folder. The name must be on disk
// when this is called, so tests take the short path before a restart deletes the file, or ask for
// the parent folder alone.
std::string ShortPath(const std::string& path)
{
    char buffer[MAX_PATH] = "";
    ::GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    return buffer;
}

// The lines of the "rename" section of an ini file.
std::vector<std::string> RenameLines(const std::string& ini)
{
    // Larger than the 32,768 characters that the full-section test works up to, so a section of
    // that size is read whole.
    std::vector<char> section(40000, '\0');
    DWORD n = ::GetPrivateProfileSectionA("rename", section.data(), (DWORD)section.size(), ini.c_str());
    std::vector<std::string> lines;
    // The section comes back as zero-terminated lines laid end to end, with n counting their
    // terminators but not the final extra zero. A first line "NUL=A" has 5 characters, so the next
    // starts at index 6.
    for (DWORD i = 0; i < n;) {
        std::string line = section.data() + i;
        if (line.empty())
            break;
        lines.push_back(line);
        i += (DWORD)line.size() + 1;
    }
    return lines;
}

// The pending moves as the system keeps them (source, destination pairs).
std::vector<std::string> PendingMoves()
{
    HKEY key = nullptr;
    std::vector<std::string> items;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                        0, KEY_READ, &key) != ERROR_SUCCESS)
        return items;
    DWORD type = 0, size = 0;
    // The first query only asks for type and size. When nothing is pending the value is absent,
    // and the list is returned empty.
    if (::RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, &type, nullptr, &size) ==
            ERROR_SUCCESS &&
        type == REG_MULTI_SZ) {
        // The two extra zero bytes keep the string reads below terminated even if the stored data
        // lacks its closing zeros.
        std::vector<char> data(size + 2, '\0');
        ::RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, &type, (BYTE*)data.data(),
                           &size);
        for (size_t i = 0; i < size && data[i];) {
            std::string item = data.data() + i;
            items.push_back(item);
            i += item.size() + 1;
            // A deletion is stored as the source, its zero, then another zero for the empty
            // destination. Stepping over that second zero matters: the loop condition would
            // otherwise take it for the end of the list and miss later entries.
            if (i < size && !data[i]) {  // an empty destination: a deletion
                items.push_back("");
                ++i;
            }
        }
    }
    ::RegCloseKey(key);
    return items;
}

bool Contains(const std::vector<std::string>& items, const std::string& text)
{
    for (const std::string& item : items)
        if (item.find(text) != std::string::npos)
            return true;
    return false;
}

class WininitRenameTest : public testing::Test {
protected:
    CTempFolder folder{"wininit"};
    // Declared after folder because its initializer uses it; members are initialized in
    // declaration order.
    std::string ini = folder.File("wininit.ini");
};

TEST_F(WininitRenameTest, DeletionAndReplacementLinesUseShortPaths)
{
    std::string source = folder.File("A long source name.dll");
    ASSERT_TRUE(WriteWholeFile(source, "new"));
    ASSERT_TRUE(::CreateDirectoryA(folder.File("Long destination folder").c_str(), nullptr));
    std::string destination = folder.File("Long destination folder\\Kept long name.dll");

    EXPECT_EQ(AddWininitRenameTo(ini.c_str(), source.c_str(), nullptr), 0u);
    EXPECT_EQ(AddWininitRenameTo(ini.c_str(), source.c_str(), destination.c_str()), 0u);
    std::vector<std::string> lines = RenameLines(ini);
    ASSERT_EQ(lines.size(), 2u);
    std::string shortSource = ShortPath(source);
    EXPECT_EQ(lines[0], "NUL=" + shortSource);
    // The destination file does not exist yet and so has no short name: its folder is shortened
    // and the file name is kept long.
    EXPECT_EQ(lines[1],
              ShortPath(folder.File("Long destination folder")) + "\\Kept long name.dll=" + shortSource);
}

TEST_F(WininitRenameTest, MissingSourceGivesTheSystemError)
{
    EXPECT_EQ(AddWininitRenameTo(ini.c_str(), folder.File("absent.dll").c_str(), nullptr),
              (DWORD)ERROR_FILE_NOT_FOUND);
    // A refused source must not leave even an empty ini file behind.
    EXPECT_FALSE(PathExists(ini));
    EXPECT_EQ(MoveFileAtRestart(nullptr, nullptr), (DWORD)ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(MoveFileAtRestart("", nullptr), (DWORD)ERROR_PATH_NOT_FOUND);
}

TEST_F(WininitRenameTest, AFullSectionRefusesTheLineAndStaysAsItWas)
{
    std::string source = folder.File("src.dll");
    ASSERT_TRUE(WriteWholeFile(source, "x"));
    // Lines of the section as the profile functions count them (each with
    // its terminating zero) up to a few characters short of 32,768.
    std::string text = "[rename]\r\n";
    size_t sectionLength = 0;
    // Lines grow with the digits of i: 24 characters for i below 10, then 26, 28 and 30, each with
    // its zero. The loop ends at 32,760, leaving 8, too few for "NUL=" and a path ending in
    // "src.dll".
    for (int i = 0; sectionLength < 32740; ++i) {
        std::string line = "C:\\OLD" + std::to_string(i) + ".DLL=C:\\NEW" + std::to_string(i) + ".DLL";
        text += line + "\r\n";
        sectionLength += line.size() + 1;
    }
    ASSERT_TRUE(WriteWholeFile(ini, text));
    EXPECT_EQ(AddWininitRenameTo(ini.c_str(), source.c_str(), nullptr),
              (DWORD)ERROR_NOT_ENOUGH_MEMORY);
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of over 32,000
    // characters.
    EXPECT_TRUE(ReadWholeFile(ini) == text) << "the file is unchanged";
}

// The delayed move is what the system keeps for the next start; "wineboot
// -r" (a restart of the prefix) carries out it and the "wininit.ini"
// section.
TEST(RestartReplaceTest, PendingMovesAndWininitLinesAreCarriedOutAtRestart)
{
    CTempFolder folder("restart");
    std::string moved = folder.File("moved source.txt");
    std::string target = folder.File("target.txt");
    std::string doomed = folder.File("doomed.txt");
    std::string iniDoomed = folder.File("ini doomed.txt");
    ASSERT_TRUE(WriteWholeFile(moved, "replacement"));
    ASSERT_TRUE(WriteWholeFile(target, "original"));
    ASSERT_TRUE(WriteWholeFile(doomed, "delete me"));
    ASSERT_TRUE(WriteWholeFile(iniDoomed, "delete me too"));

    // Success is nonzero here, while AddWininitRename returns 0 for it. The null-source call also
    // gives a nonzero value, so it is the pending list read below that shows the moves were
    // queued.
    EXPECT_NE(MoveFileAtRestart(moved.c_str(), target.c_str()), 0u);
    EXPECT_NE(MoveFileAtRestart(doomed.c_str(), nullptr), 0u);
    std::vector<std::string> pending = PendingMoves();
    EXPECT_TRUE(Contains(pending, moved)) << "the move is pending";
    EXPECT_TRUE(Contains(pending, doomed));
    EXPECT_EQ(ReadWholeFile(target), "original") << "nothing moves before the restart";

    char windows[MAX_PATH];
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    std::string systemIni = std::string(windows) + "\\wininit.ini";
    ::DeleteFileA(systemIni.c_str());
    // The system's own ini file is deleted first, since the next check expects this line to be the
    // only one in the section.
    ASSERT_EQ(AddWininitRename(iniDoomed.c_str(), nullptr), 0u);
    EXPECT_EQ(RenameLines(systemIni), std::vector<std::string>{"NUL=" + ShortPath(iniDoomed)});

    std::string wineboot = std::string(windows) + "\\system32\\wineboot.exe";
    EXPECT_EQ(RunProgram(wineboot, "-r", nullptr, 60000), 0u);
    EXPECT_EQ(ReadWholeFile(target), "replacement");
    EXPECT_FALSE(PathExists(moved));
    EXPECT_FALSE(PathExists(doomed));
    EXPECT_FALSE(PathExists(iniDoomed));
    // The list is read again: a completed move must also leave the registry, or the next restart
    // would try it once more.
    EXPECT_FALSE(Contains(PendingMoves(), moved));
    ::DeleteFileA(systemIni.c_str());
}

}  // namespace
