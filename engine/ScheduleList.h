// The in-memory image of one schedule file: an array of task records with the
// file's expanded path and, while one operation of the caller runs, its open
// handle. Nothing stays open between operations.
#pragma once

#include "TaskRecord.h"
#include "TimeSnapshot.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Codes of the reading operations besides 0 and the system's error codes.
constexpr int kScheduleWrongSize = -1;  // size no multiple of the record size
constexpr int kScheduleEmpty = -2;      // the file holds no record
constexpr int kScheduleNoMemory = -3;   // no memory for the records

// Longest expanded path, without the terminator.
constexpr size_t kSchedulePathLength = 2599;

class ScheduleList {
public:
    ScheduleList();
    virtual ~ScheduleList();
    ScheduleList(const ScheduleList&) = delete;
    ScheduleList& operator=(const ScheduleList&) = delete;

    // Forgets the block without releasing it (for a list that holds none).
    void Clear();
    // Releases the block, then as Clear.
    void Free();
    // No records and the unsaved flag 0, the block kept for the next read
    // (a fresh block of a large schedule costs far more than its reading).
    void RemoveAll();

    void SetFileName(const char* path);
    const char* GetFileName() const { return m_path; }

    // Opens the file at the path, reading (0) or reading and writing (1).
    [[nodiscard]] DWORD Open(int write);
    // As Open; with mustExist a missing file is not created and gives
    // ERROR_FILE_NOT_FOUND at once.
    [[nodiscard]] DWORD Open(int write, bool mustExist);
    // Hands the open handle to another list of the same file (the Terminal's
    // save reads the file's image through the handle its list will write
    // with). DetachFile leaves this list closed.
    HANDLE DetachFile();
    void AttachFile(HANDLE file);
    [[nodiscard]] int Read();
    // As Read; with clearReset 1 every record's ResetRequest is set to 0 as it
    // is taken into the list (the Terminal's reload).
    [[nodiscard]] int Read(int clearReset);
    [[nodiscard]] int LoadDueToday(const TimeSnapshot& now, bool firstTick);
    [[nodiscard]] DWORD Write();
    // As Write; with rewind 0 the records go out at the file's current
    // position (the file is neither grown first nor rewound).
    [[nodiscard]] DWORD Write(int rewind);
    int Close();
    bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }

    [[nodiscard]] int Reserve(int64_t fileSize);
    [[nodiscard]] int Add(const TaskRecord& task);
    TaskRecord* FindTask(const char* name);
    [[nodiscard]] int Remove(const char* name);
    TaskRecord* GetTask(int index);
    const TaskRecord* GetTask(int index) const;

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }

    // Set by the run-due loop when a started task asks for the task sound.
    bool GetSoundFlag() const { return m_sound; }
    void SetSoundFlag(bool sound) { m_sound = sound; }

    // The Terminal's list: Write keeps the records whose runs are used up
    // (ROnce 2; the executive drops them), and Add on a full block grows it,
    // reporting "Allocation error." when there is no memory. Off by default.
    void SetTerminalMode(bool on) { m_terminalMode = on; }
    bool GetTerminalMode() const { return m_terminalMode; }

    // 1 when the last save or import of the Terminal could not write the
    // file; Clear and Free set it back to 0.
    int GetUnsaved() const { return m_unsaved; }
    void SetUnsaved(int unsaved) { m_unsaved = unsaved; }

    // The executive's current "Warn", "RepErr" and "DelROTasks" and its mode
    // (0 User Schedule, 1 System Schedule), copied in before a load or a run.
    void SetExecutiveValues(int warn, int repErr, int systemMode, int delROTasks);
    int GetWarn() const { return m_warn; }
    int GetRepErr() const { return m_repErr; }
    int GetSystemMode() const { return m_systemMode; }
    int GetDelROTasks() const { return m_delROTasks; }

protected:
    // The list's only contact with memory and the file's contents. A test
    // replaces them to meet a failing allocation, a short read or a full disk;
    // the product always uses these. A block comes from the process heap (it
    // is released with HeapFree), or nullptr when there is no memory.
    virtual TaskRecord* AllocateRecords(size_t count);
    virtual BOOL ReadBytes(void* buffer, DWORD size, DWORD* read);
    virtual BOOL WriteBytes(const void* buffer, DWORD size, DWORD* written);
    // Whether a load of the due-today list keeps a record; fileIndex counts
    // the file's records from 0. The due-today test of the engine; a list
    // that learns more about each record (the run-due loop's list) extends it.
    virtual bool KeepDueToday(TaskRecord& task, int fileIndex, const TimeSnapshot& now,
                              bool firstTick);

    HANDLE GetFileHandle() const { return m_file; }
    // Tells the user that a record could not be added for want of memory (a
    // box without owner, "Allocation error.", caption "Debug"). Terminal mode
    // only; a test replaces it.
    virtual void ReportAllocationError();

private:
    void ReleaseBlock();
    int CheckSizeAndReserve();
    int ReadRecords(const TimeSnapshot* now, bool firstTick, bool clearReset);
    bool GrowBlock();
    bool Written(const TaskRecord& task) const;
    DWORD FailWrite(DWORD error);
    DWORD WriteAll(const void* buffer, size_t size);

    TaskRecord* m_tasks;
    int m_count;
    int m_capacity;
    bool m_sound;
    HANDLE m_file;
    int m_warn;
    int m_repErr;
    int m_systemMode;
    int m_delROTasks;
    bool m_terminalMode;
    int m_unsaved;
    char m_path[kSchedulePathLength + 1];
};
