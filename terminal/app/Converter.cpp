/*
 * Converts a schedule file of old records into one of current TaskRecords, driven by a modal
 * dialog. RunScheduleConverter presets the source path and runs the dialog. OnOK reads and checks
 * both edit fields and hands them to Convert, which opens the files, picks the old record layout
 * and then reads, converts and writes one record at a time. Each failure goes through Fail, which
 * shows a box and leaves the dialog open for another try. Only a finished conversion stores the
 * target in m_szPath and ends the dialog with IDOK, so a caller may use that path only after IDOK.
 */
#include "Converter.h"

#include "FileChoosers.h"
#include "LegacyTaskRecord.h"
#include "TerminalCaptions.h"
#include "TerminalDialogsRes.h"
#include "TerminalText.h"
#include "TerminalToolsRes.h"
#include "TextUtils.h"
#include "UniqueHandle.h"

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What a read of one old record gave.
enum class RecordRead { Whole, End, Failed };

// Tells a clean end from a broken one by how many bytes came before the file ran out. With records
// of 100 bytes, a file of 250 gives Whole twice, then 50 bytes and Failed; a file of 200 gives
// Whole twice, then End. The record must not be empty: a size of 0 would count as Whole on every
// call and the loop in Convert would not stop.
RecordRead ReadRecord(HANDLE file, std::vector<unsigned char>& record)
{
    DWORD total = 0;
    // ReadFile may deliver less than was asked for, so the rest is requested until the record is
    // full or a read gives 0 bytes.
    while (total < record.size()) {
        DWORD read = 0;
        if (!::ReadFile(file, record.data() + total, static_cast<DWORD>(record.size() - total), &read,
                        nullptr))
            return RecordRead::Failed;
        if (read == 0)
            break;
        total += read;
    }
    if (total == record.size())
        return RecordRead::Whole;
    if (total == 0)
        return RecordRead::End;
    ::SetLastError(ERROR_HANDLE_EOF);  // a part of a record
    return RecordRead::Failed;
}

}  // namespace

// A prompts object passed in is borrowed and must outlive the dialog; null falls back to the
// dialog's own member.
CConverter::CConverter(HWND parent, TerminalPrompts* prompts) noexcept
    : CDialog(IDD_CONVERTER, parent), m_prompts(prompts != nullptr ? prompts : &m_ownPrompts)
{
}

BOOL CConverter::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_prompts->SetCaptions(GetTerminalCaptions().error, GetTerminalCaptions().warning);
    ::SetDlgItemTextA(m_hWnd, IDC_CONVERT_SOURCE, m_szPath);
    ::SendDlgItemMessageA(m_hWnd, IDC_CONVERT_SOURCE, EM_LIMITTEXT, kPathSize, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_CONVERT_TARGET, EM_LIMITTEXT, kPathSize, 0);
    ::DragAcceptFiles(m_hWnd, TRUE);
    // TRUE lets the dialog manager set the initial focus.
    return TRUE;
}

BOOL CConverter::OnCommand(WPARAM wp, LPARAM lp)
{
    if (HIWORD(wp) == BN_CLICKED) {
        if (LOWORD(wp) == IDC_CONVERT_BROWSE_SOURCE) {
            Browse(IDC_CONVERT_SOURCE, IDS_CONVERT_SOURCE_FILTER);
            return TRUE;
        }
        if (LOWORD(wp) == IDC_CONVERT_BROWSE_TARGET) {
            Browse(IDC_CONVERT_TARGET, IDS_CONVERT_TARGET_FILTER);
            return TRUE;
        }
    }
    // Everything but the two browse buttons, OK included, is left to the base class.
    return CDialog::OnCommand(wp, lp);
}

void CConverter::Browse(int edit, UINT filter)
{
    std::string filterText = LoadTerminalText(filter);
    // The whole string is copied, embedded nulls too, into a writable buffer, and one more null
    // closes it.
    std::vector<char> filterBuffer(filterText.begin(), filterText.end());
    filterBuffer.push_back('\0');
    char path[kPathSize + 1] = "";
    // A result of 0 means a file was chosen; with any other the edit field keeps its text.
    if (ChooseFile(LoadTerminalText(IDS_OPEN_TITLE).c_str(), path, m_hWnd, filterBuffer.data(),
                   "zsf", FALSE) == 0)
        ::SetDlgItemTextA(m_hWnd, edit, path);
}

// The first dropped file becomes the source.
void CConverter::OnDropFiles(HDROP drop)
{
    // A drop that yields no name empties the source field instead of leaving the old path there.
    char path[kPathSize + 1] = "";
    if (::DragQueryFileA(drop, 0, path, sizeof(path)) == 0)
        path[0] = '\0';
    ::DragFinish(drop);
    m_prompts->Beep();
    ::SetDlgItemTextA(m_hWnd, IDC_CONVERT_SOURCE, path);
    ::SetActiveWindow(m_hWnd);
}

// An error box over the dialog, which stays open; "%s" gets the system's
// text of the error.
void CConverter::Fail(UINT message, DWORD error)
{
    // Stays empty for ERROR_SUCCESS, so messages without a system error can use the same path.
    char errorText[1024] = "";
    if (error != ERROR_SUCCESS)
        FormatErrorText(errorText, sizeof(errorText), error);
    m_prompts->Beep();
    m_prompts->ShowError(m_hWnd, FormatText(LoadTerminalText(message).c_str(), errorText));
}

void CConverter::OnOK()
{
    char source[kPathSize + 1] = "";
    char target[kPathSize + 1] = "";
    ::GetDlgItemTextA(m_hWnd, IDC_CONVERT_SOURCE, source, sizeof(source));
    ::GetDlgItemTextA(m_hWnd, IDC_CONVERT_TARGET, target, sizeof(target));
    // Trimmed before the check, so a field of blanks alone counts as empty.
    TrimSpaces(source);
    TrimSpaces(target);
    if (source[0] == '\0' || target[0] == '\0') {
        Fail(IDS_CONVERT_NO_FILES);
        return;
    }
    // Convert has already told the user what went wrong, or the user answered No; either way the
    // dialog stays open.
    if (!Convert(source, target))
        return;
    CopyText(m_szPath, sizeof(m_szPath), target);
    EndDialog(IDOK);
}

// Both files are open only here, and closed on every way out. The source
// is never changed apart from its attributes; the target is created when
// missing (also when the source is refused later) and, after a Yes, holds
// exactly the converted records.
bool CConverter::Convert(const char* source, const char* target)
{
    ::SetFileAttributesA(source, FILE_ATTRIBUTE_NORMAL);
    ::SetFileAttributesA(target, FILE_ATTRIBUTE_NORMAL);
    // Share mode 0 keeps others out during the conversion. It also means that naming the source as
    // the target makes the second open fail with a sharing violation, before anything could be
    // truncated.
    UniqueFile in(::CreateFileA(source, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in.IsValid()) {
        Fail(IDS_CONVERT_OPEN_SOURCE, ::GetLastError());
        return false;
    }
    // OPEN_ALWAYS keeps the contents of an existing target, which must survive until the user
    // agrees to overwrite them.
    UniqueFile out(::CreateFileA(target, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.IsValid()) {
        // The error code is saved first, since closing a handle may change it. The files are
        // closed before the box appears, so they are not locked while it waits for an answer.
        const DWORD error = ::GetLastError();
        in.Reset();
        Fail(IDS_CONVERT_OPEN_TARGET, error);
        return false;
    }
    LARGE_INTEGER sourceSize = {};
    LARGE_INTEGER targetSize = {};
    ::GetFileSizeEx(in.Get(), &sourceSize);
    ::GetFileSizeEx(out.Get(), &targetSize);
    if (sourceSize.QuadPart == 0) {
        in.Reset();
        out.Reset();
        Fail(IDS_CONVERT_SOURCE_EMPTY);
        return false;
    }
    // The layout is chosen from the file size alone; null means that no old layout was found for
    // it.
    const LegacyTaskRecord* layout = ChooseLegacyLayout(sourceSize.QuadPart);
    if (layout == nullptr) {
        in.Reset();
        out.Reset();
        Fail(IDS_CONVERT_NOT_OLD);
        return false;
    }
    // Only a target that already holds data is asked about. On No, both handles are closed by
    // their destructors and the old contents remain.
    if (targetSize.QuadPart != 0) {
        m_prompts->Beep();
        if (m_prompts->ShowMessage(m_hWnd, LoadTerminalText(IDS_CONVERT_OVERWRITE),
                                   GetTerminalCaptions().warning,
                                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
        ::SetFilePointer(out.Get(), 0, nullptr, FILE_BEGIN);
        ::SetEndOfFile(out.Get());
    }

    // The buffer has exactly the size of one old record, which is how ReadRecord knows how much to
    // read.
    std::vector<unsigned char> record(layout->size);
    TaskRecord task;
    std::memset(&task, 0, sizeof(task));
    for (;;) {
        const RecordRead read = ReadRecord(in.Get(), record);
        if (read == RecordRead::End)
            break;
        if (read == RecordRead::Failed) {
            // For a partial last record this is the ERROR_HANDLE_EOF set by ReadRecord. Records
            // converted before the failure stay in the target.
            const DWORD error = ::GetLastError();
            in.Reset();
            out.Reset();
            Fail(IDS_CONVERT_READ_ERROR, error);
            return false;
        }
        ConvertLegacyRecord(record.data(), *layout, task);
        DWORD written = 0;
        if (!::WriteFile(out.Get(), &task, sizeof(task), &written, nullptr) ||
            written != sizeof(task)) {
            // A short write can succeed without setting an error; ERROR_WRITE_FAULT then gives the
            // box a text to show.
            const DWORD error = written != sizeof(task) && ::GetLastError() == ERROR_SUCCESS
                                    ? ERROR_WRITE_FAULT
                                    : ::GetLastError();
            in.Reset();
            out.Reset();
            Fail(IDS_CONVERT_WRITE_ERROR, error);
            return false;
        }
    }
    ::SetEndOfFile(out.Get());
    return true;
}

// The target buffer needs room for kPathSize + 1 characters. It is written only after IDOK, so a
// cancelled dialog leaves it as it was.
INT_PTR RunScheduleConverter(HWND frame, const char* source, char* target, TerminalPrompts* prompts)
{
    CConverter converter(frame, prompts);
    CopyText(converter.m_szPath, sizeof(converter.m_szPath), source != nullptr ? source : "");
    const INT_PTR result = converter.DoModal();
    if (result == IDOK && target != nullptr)
        CopyText(target, CConverter::kPathSize + 1, converter.m_szPath);
    return result;
}
