// The Convert dialog on the display: old files of each layout written by the
// tests' own writer become files of task records; every refusal keeps the
// dialog open; the overwrite question; a dropped file; the gallery picture.
#include "Converter.h"
#include "LegacyWriter.h"
#include "TerminalToolsRes.h"

#include "AppTestSupport.h"
#include "DialogDriving.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Drives the modal Convert dialog from end to end: old schedule files are written into a scratch
// folder, timed steps act as the user, and the target's bytes and the recorded prompts are checked
// afterwards. Numbered derives a record's values from n, so a swapped or shifted record shows up
// in the checks, and WriteOldFile joins such records into a file. The fixture's Run wraps the
// steps around the dialog, while RecordingPrompts supplies the answers to questions. The last step
// of a list has to close the dialog, or DoModal does not return.
OldTask Numbered(int n)
{
    OldTask t;
    t.name = "Old task " + std::to_string(n);
    t.command = "tool.exe /" + std::to_string(n);
    t.month = n;
    // Record 1 alone is run-once, so a single file covers both outcomes in the converted
    // ExecLimit, 1 and -1.
    t.runOnce = n == 1 ? 1 : 0;
    t.time = 60 * n;
    t.startUp = "C:\\Folder " + std::to_string(n);
    t.onFail = "fallback " + std::to_string(n);
    t.runDay = static_cast<int8_t>(n);
    t.runYear = 100 + n;
    return t;
}

// Records are numbered from 1 and joined with no header or gap, so the file is exactly recordSize
// * records bytes long.
void WriteOldFile(const std::string& path, size_t recordSize, int records)
{
    std::vector<unsigned char> bytes;
    for (int n = 1; n <= records; ++n) {
        const std::vector<unsigned char> r = OldRecord(recordSize, Numbered(n));
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    WriteBytesOrFail(path, bytes.data(), bytes.size());
}

class ConverterDialogTest : public testing::Test {
protected:
    // The overwrite question is answered No unless a test says otherwise.
    void SetUp() override { m_prompts.messageAnswer = IDNO; }

    std::string m_folder = TestScratchFolder("converter");
    RecordingPrompts m_prompts;

    // Runs the dialog with the source preset; each step gets the dialog.
    INT_PTR Run(CConverter& converter, std::vector<std::function<bool(HWND)>> steps)
    {
        // Still null while the steps are being wrapped; the wait for the dialog fills it in later.
        // The wrappers therefore hold it by reference, and it has to outlive the DoModal call
        // below.
        HWND dialog = nullptr;
        std::vector<std::function<bool()>> timed;
        timed.push_back(WaitForDialog("Convert", &dialog));
        for (auto& step : steps)
            timed.push_back([&dialog, step] { return step(dialog); });
        // Has to be set up before DoModal, which blocks until the dialog ends; the steps do their
        // work while it is running.
        TimedSteps run(timed);
        const INT_PTR result = converter.DoModal();
        // Catches a dialog that ended too early, with later steps never carried out.
        EXPECT_TRUE(run.Finished());
        return result;
    }
    // Returns a step to be run later, so the id and the text are captured by value; references to
    // these parameters would be dead by then.
    static std::function<bool(HWND)> Type(int id, std::string text)
    {
        return [id, text](HWND d) {
            SetItemText(d, id, text);
            return true;
        };
    }
    static std::function<bool(HWND)> Press(int id)
    {
        return [id](HWND d) {
            Click(d, id);
            return true;
        };
    }
};

TEST_F(ConverterDialogTest, EachOldLayoutBecomesTaskRecords)
{
    // Three records make 5124, 5127 or 6339 bytes, and none of these is a multiple of another
    // layout's record size, so the length alone tells the layouts apart.
    for (size_t size : {1708u, 1709u, 2113u}) {
        SCOPED_TRACE(size);
        const std::string source = m_folder + "old" + std::to_string(size) + ".zsf";
        const std::string target = m_folder + "new" + std::to_string(size) + ".zsf";
        WriteOldFile(source, size, 3);
        // A read-only, hidden source must still convert; the check at the end of the loop expects
        // both attributes to be gone.
        SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
        CConverter converter(nullptr, &m_prompts);
        // m_szPath works both ways: it brings the source into the dialog and, after OK, holds the
        // target. It is set before Run because the first step reads the source field as the dialog
        // shows it.
        std::strcpy(converter.m_szPath, source.c_str());
        std::string shownSource;
        const INT_PTR result = Run(converter, {
            [&](HWND d) {
                shownSource = ItemText(d, IDC_CONVERT_SOURCE);
                if (size == 1709)
                    SaveWindowSnapshot(d, "converter");
                return true;
            },
            Type(IDC_CONVERT_TARGET, "  " + target + "  "),
            Press(IDOK),
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shownSource, source);
        // The target was typed with two blanks on either side, so equality here proves that they
        // were trimmed.
        EXPECT_EQ(std::string(converter.m_szPath), target);
        EXPECT_TRUE(m_prompts.errors.empty());
        const std::vector<unsigned char> bytes = ReadBytesOrFail(target);
        ASSERT_EQ(bytes.size(), 3u * 2139u);
        for (int n = 1; n <= 3; ++n) {
            const auto* task = reinterpret_cast<const TaskRecord*>(bytes.data() + (n - 1) * 2139);
            EXPECT_EQ(std::string(task->Name), "Old task " + std::to_string(n));
            EXPECT_EQ(std::string(task->StartUp), "C:\\Folder " + std::to_string(n));
            EXPECT_EQ(std::string(task->OnFail), "fallback " + std::to_string(n));
            // The old record stores a month number, the new one a bit for each month: 1, 2 and 3
            // become 1, 2 and 4. Record 3 is the one that would expose a plain copy.
            EXPECT_EQ(task->Months, 1 << (n - 1));
            EXPECT_EQ(task->ExecLimit, n == 1 ? 1 : -1);
            // OldTask has no priority field, so 32 is a value the conversion supplies by itself.
            EXPECT_EQ(task->ProcPriority, 32);
            EXPECT_EQ(task->LRun.Day, n);
            EXPECT_EQ(task->LRun.Year, 100 + n);
        }
        // The source is the same bytes, its attributes now normal.
        EXPECT_EQ(ReadBytesOrFail(source).size(), 3u * size);
        EXPECT_EQ(GetFileAttributesA(source.c_str()) &
                      (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
                  0u);
    }
}

// Each refusal shows its text and leaves the dialog open for another try.
TEST_F(ConverterDialogTest, RefusalsKeepTheDialogOpen)
{
    const std::string old = m_folder + "old.zsf";
    WriteOldFile(old, 1708, 2);
    const std::string current = m_folder + "current.zsf";
    // 6417 bytes, which is no whole number of 1708, 1709 or 2113 byte records, so the file cannot
    // pass for an old layout.
    WriteBytesOrFail(current, std::string(2139 * 3, 'c').data(), 2139 * 3);
    const std::string empty = m_folder + "empty.zsf";
    WriteBytesOrFail(empty, "", 0);
    const std::string refusedTarget = m_folder + "refused.zsf";
    // The cases run in this order within one dialog, and error i is later matched to case i. A
    // target of blanks counts as none given.
    const struct {
        const char* what;
        std::string source;
        std::string target;
        const char* text;
    } cases[] = {
        {"no target", old, "   ", "Source or target file was not specified.\t\t "},
        {"no source", "", refusedTarget, "Source or target file was not specified.\t\t "},
        {"missing source", m_folder + "none.zsf", refusedTarget, "Error opening source file.\t\t \r\n"},
        {"source is target", old, old, "Error opening target file.\t\t \r\n"},
        {"empty source", empty, refusedTarget, "Source file is empty.\t\t "},
        {"current format", current, refusedTarget,
         "Source file is not a valid Zub Scheduler file or file version is prior to 3.\t "},
    };
    CConverter converter(nullptr, &m_prompts);
    std::vector<std::function<bool(HWND)>> steps;
    for (const auto& c : cases) {
        steps.push_back(Type(IDC_CONVERT_SOURCE, c.source));
        steps.push_back(Type(IDC_CONVERT_TARGET, c.target));
        steps.push_back(Press(IDOK));
        // The check that the refusal did not end the dialog; the next case then types over both
        // fields of the same window.
        steps.push_back([](HWND d) { return IsWindowVisible(d) != FALSE; });
    }
    steps.push_back(Press(IDCANCEL));
    EXPECT_EQ(Run(converter, steps), IDCANCEL);
    ASSERT_EQ(m_prompts.errors.size(), std::size(cases));
    // One beep for each refusal, which leaves none for the closing Cancel.
    EXPECT_EQ(m_prompts.beeps, (int)std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Compares only the start of the message, so that details following the listed text, such
        // as a system error after the line break, may vary.
        EXPECT_EQ(m_prompts.errors[i].rfind(cases[i].text, 0), 0u) << m_prompts.errors[i];
    }
    // The old file is untouched; a refused source still leaves its target,
    // created empty.
    EXPECT_EQ(ReadBytesOrFail(old).size(), 2u * 1708u);
    EXPECT_EQ(ReadBytesOrFail(refusedTarget).size(), 0u);
    EXPECT_TRUE(m_prompts.questions.empty());
    // No case leads to the overwrite question, although four of them name the same target.
    EXPECT_TRUE(m_prompts.messages.empty());
}

// No keeps the existing target whole; Yes replaces it with exactly the
// converted records, also when it was larger.
TEST_F(ConverterDialogTest, AnExistingTargetIsReplacedOnlyAfterYes)
{
    const std::string source = m_folder + "old.zsf";
    WriteOldFile(source, 2113, 2);
    const std::string target = m_folder + "big.zsf";
    // 10712 bytes, far more than the 4278 of two converted records, so a target that was not cut
    // to its new length would fail the size check.
    const std::string big(2139 * 5 + 17, 'B');
    WriteBytesOrFail(target, big.data(), big.size());

    CConverter converter(nullptr, &m_prompts);
    std::strcpy(converter.m_szPath, source.c_str());
    m_prompts.messageAnswer = IDNO;
    std::string afterNo;
    const INT_PTR result = Run(converter, {
        Type(IDC_CONVERT_TARGET, target),
        Press(IDOK),
        [&](HWND d) {
            afterNo = ReadWholeFile(target);
            // Changed while the dialog is still open: the first OK was answered No, and the
            // second, with the same fields, now gets Yes.
            m_prompts.messageAnswer = IDYES;
            return IsWindowVisible(d) != FALSE;
        },
        Press(IDOK),
    });
    EXPECT_EQ(afterNo, big);
    EXPECT_EQ(result, IDOK);
    // One question for each press of OK; the first answer is not remembered.
    ASSERT_EQ(m_prompts.messages.size(), 2u);
    EXPECT_EQ(m_prompts.messages[0], "Target file already exists.\t\t \r\nOverwrite ?");
    EXPECT_EQ(m_prompts.messageCaption, "Warning");
    EXPECT_EQ(m_prompts.messageStyle, (UINT)(MB_YESNO | MB_ICONEXCLAMATION));
    const std::vector<unsigned char> bytes = ReadBytesOrFail(target);
    ASSERT_EQ(bytes.size(), 2u * 2139u);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 2139), "Old task 2");
}

// A file dropped on the dialog becomes the source; closing converts nothing.
TEST_F(ConverterDialogTest, ADroppedFileBecomesTheSource)
{
    // The test writes no file here, as only the path has to reach the source field.
    const std::string dropped = m_folder + "dropped.zsf";
    CConverter converter(nullptr, &m_prompts);
    std::string source;
    const INT_PTR result = Run(converter, {
        [&](HWND d) {
            DropFile(d, dropped);
            return true;
        },
        [&](HWND d) {
            source = ItemText(d, IDC_CONVERT_SOURCE);
            // The step counts as done only once the field has text, since the drop may be handled
            // after the step that made it.
            return !source.empty();
        },
        [&](HWND d) {
            // Posted rather than sent, so this step returns before the dialog starts to close.
            PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        },
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(source, dropped);
    EXPECT_EQ(m_prompts.beeps, 1);
}

}  // namespace
