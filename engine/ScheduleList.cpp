#include "ScheduleList.h"

#include "Clock.h"
#include "DueTests.h"
#include "TextUtils.h"

#include <climits>
#include <cstring>

namespace {

constexpr size_t kRecordBytes = kTaskRecordSize;
constexpr int kOpenAttempts = 8;
constexpr DWORD kOpenPauseMs = 1000;
// Records are read in chunks, so the due test sees each one while it is
// still in the processor's cache.
constexpr size_t kReadChunkBytes = 64 * kRecordBytes;
// Largest single WriteFile call.
constexpr size_t kWriteChunkBytes = 16u * 1024 * 1024;

}  // namespace

ScheduleList::ScheduleList()
    : m_tasks(nullptr), m_count(0), m_capacity(0), m_sound(false),
      m_file(INVALID_HANDLE_VALUE), m_warn(0), m_repErr(0), m_systemMode(0), m_delROTasks(0),
      m_terminalMode(false), m_unsaved(0)
{
    m_path[0] = '\0';
}

// Releases the block; a handle left open by a caller is closed as well.
ScheduleList::~ScheduleList()
{
    if (IsOpen())
        Close();
    ReleaseBlock();
}

// Count and capacity 0 without releasing anything: for a list that holds no
// block.
void ScheduleList::Clear()
{
    m_tasks = nullptr;
    m_count = 0;
    m_capacity = 0;
    m_unsaved = 0;
}

void ScheduleList::Free()
{
    ReleaseBlock();
    Clear();
}

void ScheduleList::RemoveAll()
{
    m_count = 0;
    m_unsaved = 0;
}

void ScheduleList::ReleaseBlock()
{
    if (m_tasks != nullptr)
        HeapFree(GetProcessHeap(), 0, m_tasks);
    m_tasks = nullptr;
}

TaskRecord* ScheduleList::AllocateRecords(size_t count)
{
    return static_cast<TaskRecord*>(HeapAlloc(GetProcessHeap(), 0, count * kRecordBytes));
}

BOOL ScheduleList::ReadBytes(void* buffer, DWORD size, DWORD* read)
{
    return ReadFile(m_file, buffer, size, read, nullptr);
}

BOOL ScheduleList::WriteBytes(const void* buffer, DWORD size, DWORD* written)
{
    return WriteFile(m_file, buffer, size, written, nullptr);
}

bool ScheduleList::KeepDueToday(TaskRecord& task, int, const TimeSnapshot& now, bool firstTick)
{
    return IsTaskDueToday(now, task, firstTick, m_systemMode != 0);
}

// The path with environment variables expanded; the text as given when the
// expansion fails or does not fit.
void ScheduleList::SetFileName(const char* path)
{
    if (path == nullptr)
        path = "";
    ExpandEnvironmentText(path, m_path, sizeof(m_path), ExpandFailure::KeepText);
}

void ScheduleList::SetExecutiveValues(int warn, int repErr, int systemMode, int delROTasks)
{
    m_warn = warn;
    m_repErr = repErr;
    m_systemMode = systemMode;
    m_delROTasks = delROTasks;
}

// Opens the file (created empty when missing) for reading, shared with other
// readers, or for reading and writing, shared with nobody. The file's
// read-only, hidden and system attributes are cleared first. Up to eight
// attempts, with a pause of one second after the third and the sixth failure,
// let the executives and the Terminal wait for each other. Returns 0 or the
// system error code of the last attempt.
DWORD ScheduleList::Open(int write)
{
    return Open(write, false);
}

HANDLE ScheduleList::DetachFile()
{
    HANDLE file = m_file;
    m_file = INVALID_HANDLE_VALUE;
    return file;
}

void ScheduleList::AttachFile(HANDLE file)
{
    if (IsOpen() && m_file != file)
        Close();
    m_file = file;
}

DWORD ScheduleList::Open(int write, bool mustExist)
{
    if (IsOpen())
        Close();
    const DWORD access = write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    const DWORD share = write ? 0 : FILE_SHARE_READ;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        SetFileAttributesA(m_path, FILE_ATTRIBUTE_NORMAL);
        HANDLE file = CreateFileA(m_path, access, share, nullptr,
                                  mustExist ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_file = file;
            return ERROR_SUCCESS;
        }
        error = GetLastError();
        if (mustExist && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND))
            return error;
        if (attempt == 3 || attempt == 6)
            CurrentClock().Sleep(kOpenPauseMs);
    }
    return error != ERROR_SUCCESS ? error : ERROR_OPEN_FAILED;
}

// Closes the handle and sets the file's attributes back to normal.
int ScheduleList::Close()
{
    if (m_file != INVALID_HANDLE_VALUE) {
        CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
    }
    SetFileAttributesA(m_path, FILE_ATTRIBUTE_NORMAL);
    return 0;
}

// Makes room for the records of a file of this size plus one spare slot. A
// block that is large enough is kept as it is; otherwise it is replaced by a
// new one and the list is empty. Returns 1 when there is no memory (the list
// then has no block).
int ScheduleList::Reserve(int64_t fileSize)
{
    if (fileSize < 0)
        fileSize = 0;
    const int64_t needed = fileSize / static_cast<int64_t>(kRecordBytes) + 1;
    if (needed <= m_capacity)
        return 0;
    ReleaseBlock();
    m_count = 0;
    m_capacity = 0;
    if (needed > INT_MAX || static_cast<uint64_t>(needed) > SIZE_MAX / kRecordBytes)
        return 1;
    TaskRecord* block = AllocateRecords(static_cast<size_t>(needed));
    if (block == nullptr)
        return 1;
    m_tasks = block;
    m_capacity = static_cast<int>(needed);
    return 0;
}

// The checks before records are read: a size that is no multiple of the
// record size (-1) or an empty file (-2) closes the handle; no memory for the
// records (-3) leaves it open.
int ScheduleList::CheckSizeAndReserve()
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_file, &size)) {
        const DWORD error = GetLastError();
        Close();
        return static_cast<int>(error != ERROR_SUCCESS ? error : ERROR_READ_FAULT);
    }
    if (ScheduleRecordCount(size.QuadPart) < 0) {
        Close();
        return kScheduleWrongSize;
    }
    if (size.QuadPart == 0) {
        (void)Reserve(0);
        m_count = 0;
        Close();
        return kScheduleEmpty;
    }
    if (Reserve(size.QuadPart) != 0)
        return kScheduleNoMemory;
    m_count = 0;
    return 0;
}

// Reads records until the end of the file straight into the block. With a
// snapshot, only the records the due-today test keeps stay in the list (the
// test may refill a record's daily count first). A record cut short by the
// end of the file, or a failed read, closes the handle and returns the
// system's error code; the records before it stay in the list.
int ScheduleList::ReadRecords(const TimeSnapshot* now, bool firstTick, bool clearReset)
{
    char* const block = reinterpret_cast<char*>(m_tasks);
    const size_t blockBytes = static_cast<size_t>(m_capacity) * kRecordBytes;
    size_t next = 0;  // first byte not yet judged
    size_t end = 0;   // end of the bytes read
    int fileIndex = 0;
    for (;;) {
        const size_t room = blockBytes - end;
        if (room == 0) {
            // Every slot is taken, the spare one included: the file grew after
            // its size was taken. Anything more cannot be held.
            char probe;
            DWORD got = 0;
            if (ReadBytes(&probe, 1, &got) && got == 0)
                break;
            Close();
            return ERROR_INVALID_DATA;
        }
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(room < kReadChunkBytes ? room : kReadChunkBytes);
        if (!ReadBytes(block + end, want, &got)) {
            const DWORD error = GetLastError();
            Close();
            return static_cast<int>(error != ERROR_SUCCESS ? error : ERROR_READ_FAULT);
        }
        if (got == 0)
            break;
        end += got;
        while (end - next >= kRecordBytes) {
            TaskRecord* task = reinterpret_cast<TaskRecord*>(block + next);
            if (clearReset)
                task->ResetRequest = 0;
            const bool keep = now == nullptr || KeepDueToday(*task, fileIndex, *now, firstTick);
            ++fileIndex;
            if (keep) {
                char* slot = block + static_cast<size_t>(m_count) * kRecordBytes;
                if (slot != block + next)
                    std::memmove(slot, task, kRecordBytes);
                ++m_count;
            }
            next += kRecordBytes;
        }
        // Move the start of a record still being read down behind the kept ones.
        const size_t kept = static_cast<size_t>(m_count) * kRecordBytes;
        if (next != kept) {
            std::memmove(block + kept, block + next, end - next);
            end = kept + (end - next);
            next = kept;
        }
    }
    if (end != next) {
        // A last record of fewer than 2139 bytes: a read error, never success.
        Close();
        return ERROR_HANDLE_EOF;
    }
    return 0;
}

// Reads every record of the open file; the list holds the file's records
// and nothing else afterwards. The handle stays open on 0 and -3.
int ScheduleList::Read()
{
    return Read(0);
}

int ScheduleList::Read(int clearReset)
{
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    const int code = CheckSizeAndReserve();
    if (code != 0)
        return code;
    return ReadRecords(nullptr, false, clearReset != 0);
}

// Reads only the records that can still run today (the list's system mode
// applies); the block still has room for every record of the file. A block
// that is already large enough is used again, so a reload of an unchanged
// schedule allocates nothing.
int ScheduleList::LoadDueToday(const TimeSnapshot& now, bool firstTick)
{
    m_count = 0;
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    const int code = CheckSizeAndReserve();
    if (code != 0)
        return code;
    return ReadRecords(&now, firstTick, false);
}

DWORD ScheduleList::FailWrite(DWORD error)
{
    Close();
    return error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT;
}

// Writes through the seam in bounded calls; a failed or short write gives
// the system's error code (a short write counts as a full disk).
DWORD ScheduleList::WriteAll(const void* buffer, size_t size)
{
    const char* bytes = static_cast<const char*>(buffer);
    while (size > 0) {
        const DWORD want = static_cast<DWORD>(size < kWriteChunkBytes ? size : kWriteChunkBytes);
        DWORD written = 0;
        if (!WriteBytes(bytes, want, &written)) {
            const DWORD error = GetLastError();
            return error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT;
        }
        if (written != want)
            return ERROR_DISK_FULL;
        bytes += want;
        size -= want;
    }
    return ERROR_SUCCESS;
}

// Rewrites the open file from the list, leaving out the tasks that used up
// their runs, and truncates it after the last record. When the new image is
// longer than the file, the file is first grown to the new length by real
// writes behind its end, so a full disk fails while every old record is
// still intact (the file is then cut back to its old length). The file stays
// open and locked throughout; the data are flushed before success is
// reported. Any failure closes the handle and returns the system error code.
DWORD ScheduleList::Write()
{
    return Write(1);
}

// Whether a write puts the record into the file: the executive leaves out
// the tasks whose runs are used up; the Terminal writes what it shows.
bool ScheduleList::Written(const TaskRecord& task) const
{
    return m_terminalMode || task.ROnce != kROnceUsedUp;
}

DWORD ScheduleList::Write(int rewind)
{
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    int64_t imageSize = 0;
    for (int i = 0; i < m_count; ++i)
        if (Written(m_tasks[i]))
            imageSize += static_cast<int64_t>(kRecordBytes);
    if (rewind == 0) {
        // At the current position: the records, the end of the file after
        // them, the flush.
        for (int i = 0; i < m_count; ++i) {
            if (!Written(m_tasks[i]))
                continue;
            const DWORD error = WriteAll(&m_tasks[i], kRecordBytes);
            if (error != ERROR_SUCCESS)
                return FailWrite(error);
        }
        if (!SetEndOfFile(m_file))
            return FailWrite(GetLastError());
        if (!FlushFileBuffers(m_file))
            return FailWrite(GetLastError());
        return ERROR_SUCCESS;
    }

    LARGE_INTEGER oldSize;
    if (!GetFileSizeEx(m_file, &oldSize))
        return FailWrite(GetLastError());
    if (imageSize > oldSize.QuadPart) {
        if (!SetFilePointerEx(m_file, oldSize, nullptr, FILE_BEGIN))
            return FailWrite(GetLastError());
        static const char zeros[64 * 1024] = {};
        int64_t left = imageSize - oldSize.QuadPart;
        DWORD error = ERROR_SUCCESS;
        while (left > 0 && error == ERROR_SUCCESS) {
            const size_t part = left < static_cast<int64_t>(sizeof(zeros))
                                    ? static_cast<size_t>(left) : sizeof(zeros);
            error = WriteAll(zeros, part);
            left -= static_cast<int64_t>(part);
        }
        if (error != ERROR_SUCCESS) {
            // Give the old length back, so the file is as it was.
            if (SetFilePointerEx(m_file, oldSize, nullptr, FILE_BEGIN))
                SetEndOfFile(m_file);
            return FailWrite(error);
        }
    }

    LARGE_INTEGER start{};
    if (!SetFilePointerEx(m_file, start, nullptr, FILE_BEGIN))
        return FailWrite(GetLastError());
    // Consecutive kept records go out in one call.
    int i = 0;
    while (i < m_count) {
        if (!Written(m_tasks[i])) {
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < m_count && Written(m_tasks[last + 1]))
            ++last;
        const DWORD error = WriteAll(&m_tasks[i], static_cast<size_t>(last - i + 1) * kRecordBytes);
        if (error != ERROR_SUCCESS)
            return FailWrite(error);
        i = last + 1;
    }
    if (!SetEndOfFile(m_file))
        return FailWrite(GetLastError());
    if (!FlushFileBuffers(m_file))
        return FailWrite(GetLastError());
    return ERROR_SUCCESS;
}

// Appends a copy when the block has a free slot; -1 when the list is full.
// In Terminal mode a full block is first replaced by a larger one holding the
// same records; -1 (after the report) only when there is no memory for it.
int ScheduleList::Add(const TaskRecord& task)
{
    if (m_tasks == nullptr || m_count >= m_capacity) {
        if (!m_terminalMode)
            return -1;
        if (!GrowBlock()) {
            ReportAllocationError();
            return -1;
        }
    }
    std::memcpy(&m_tasks[m_count], &task, kRecordBytes);
    ++m_count;
    return 0;
}

// Doubles the block (at least 16 slots), keeping the records in place order.
bool ScheduleList::GrowBlock()
{
    const int64_t wanted = m_capacity < 8 ? 16 : static_cast<int64_t>(m_capacity) * 2;
    if (wanted > INT_MAX || static_cast<uint64_t>(wanted) > SIZE_MAX / kRecordBytes)
        return false;
    TaskRecord* block = AllocateRecords(static_cast<size_t>(wanted));
    if (block == nullptr)
        return false;
    if (m_count > 0)
        std::memcpy(block, m_tasks, static_cast<size_t>(m_count) * kRecordBytes);
    ReleaseBlock();
    m_tasks = block;
    m_capacity = static_cast<int>(wanted);
    return true;
}

void ScheduleList::ReportAllocationError()
{
    MessageBoxA(nullptr, "Allocation error.", "Debug", MB_OK);
}

// The first record whose name equals the text exactly (case-sensitive). The
// name is read only within its field.
TaskRecord* ScheduleList::FindTask(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const size_t length = std::strlen(name);
    if (length >= sizeof(TaskRecord::Name))
        return nullptr;
    for (int i = 0; i < m_count; ++i) {
        const char* field = m_tasks[i].Name;
        if (std::memcmp(field, name, length) == 0 && field[length] == '\0')
            return &m_tasks[i];
    }
    return nullptr;
}

// Puts the last record in the place of the named one and shortens the list.
int ScheduleList::Remove(const char* name)
{
    TaskRecord* task = FindTask(name);
    if (task == nullptr)
        return -1;
    TaskRecord* last = &m_tasks[m_count - 1];
    if (task != last)
        std::memcpy(task, last, kRecordBytes);
    --m_count;
    return 0;
}

TaskRecord* ScheduleList::GetTask(int index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return &m_tasks[index];
}

const TaskRecord* ScheduleList::GetTask(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return &m_tasks[index];
}
