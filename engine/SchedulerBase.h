// The members every scheduler object shares, in the user executive and in the
// service: the mode, the settings block, the sound path and the scheduler
// lock, with reading the settings, writing "Active", activating and
// deactivating.
#pragma once

#include "ExecutiveHost.h"
#include "ExecutiveSettings.h"
#include "ZubMessages.h"

#include <windows.h>

#include <atomic>

class XSchedulerBase {
public:
    // systemMode: kUserSchedule or kSystemSchedule. The host must outlive the
    // object.
    XSchedulerBase(IExecutiveHost& host, int systemMode);
    virtual ~XSchedulerBase();
    XSchedulerBase(const XSchedulerBase&) = delete;
    XSchedulerBase& operator=(const XSchedulerBase&) = delete;

    // The Scheduler key the object reads and writes; tests point it at a
    // scratch key. The product keeps the default.
    void SetSettingsKeyPath(const char* keyPath);
    const char* GetSettingsKeyPath() const { return m_keyPath; }

    // Reads the host's Scheduler key into the settings; refreshes the copies
    // of TopMost, ActDlg and RefreshTime. Always 0.
    int ReadSettings();
    // Stores the current "Active"; 1 when the key cannot be written.
    int WriteActive();
    // Under the lock: Active 1 (0), written, and the host's tray updated.
    int Activate();
    int Deactivate();

    void Lock();
    void Unlock();

    int GetSystemMode() const { return m_systemMode; }
    IExecutiveHost& GetHost() { return m_host; }
    // The settings block; read and changed under the lock.
    ExecutiveSettings& Settings() { return m_settings; }
    const char* GetSoundPath() const { return m_wav; }

    // Copies of the last values read, safe to read on any thread without the
    // lock (boxes, pop-ups and the time-control thread use them).
    int GetTopMost() const { return m_topMost.load(); }
    int GetActDlg() const { return m_actDlg.load(); }
    int GetRefreshTime() const { return m_refreshTime.load(); }

private:
    int SetActive(int active);

    IExecutiveHost& m_host;
    int m_systemMode;
    ExecutiveSettings m_settings;
    char m_wav[kSoundPathSize];
    char m_keyPath[MAX_PATH];
    std::atomic<int> m_topMost;
    std::atomic<int> m_actDlg;
    std::atomic<int> m_refreshTime;
    CRITICAL_SECTION m_lock;
};

// Holds the scheduler lock for a scope.
class CSchedulerLock {
public:
    explicit CSchedulerLock(XSchedulerBase& scheduler) : m_scheduler(scheduler)
    {
        m_scheduler.Lock();
    }
    ~CSchedulerLock() { m_scheduler.Unlock(); }
    CSchedulerLock(const CSchedulerLock&) = delete;
    CSchedulerLock& operator=(const CSchedulerLock&) = delete;

private:
    XSchedulerBase& m_scheduler;
};
