#include "SchedulerBase.h"

#include "TextUtils.h"

XSchedulerBase::XSchedulerBase(IExecutiveHost& host, int systemMode)
    : m_host(host),
      m_systemMode(systemMode),
      m_wav{},
      m_keyPath{},
      m_topMost(SchedulerValues::kTopMost.defaultValue),
      m_actDlg(SchedulerValues::kActDlg.defaultValue),
      m_refreshTime(SchedulerValues::kRefreshTime.defaultValue)
{
    CopyText(m_keyPath, sizeof(m_keyPath), kSchedulerKeyPath);
    InitializeCriticalSection(&m_lock);
}

XSchedulerBase::~XSchedulerBase()
{
    DeleteCriticalSection(&m_lock);
}

void XSchedulerBase::SetSettingsKeyPath(const char* keyPath)
{
    CopyText(m_keyPath, sizeof(m_keyPath), keyPath);
}

// Takes no lock of its own: the tick calls it under the lock, the tray on the
// window thread without it. The values are read into a copy first and stored
// in one step, so a tick never sees the defaults the reader starts from (a
// passing "DelROTasks" 1 could delete a used-up task that should only be
// disabled).
int XSchedulerBase::ReadSettings()
{
    ExecutiveSettings settings = m_settings;  // a key that cannot be opened keeps the paths
    char wav[kSoundPathSize];
    CopyText(wav, sizeof(wav), m_wav);
    ReadExecutiveSettings(m_host.SettingsRoot(), m_keyPath, m_host.SettingsToRead(), settings,
                          wav, sizeof(wav));
    m_settings = settings;
    CopyText(m_wav, sizeof(m_wav), wav);
    m_topMost = m_settings.TopMost;
    m_actDlg = m_settings.ActDlg;
    m_refreshTime = m_settings.RefreshTime;
    return 0;
}

int XSchedulerBase::WriteActive()
{
    return WriteActiveValue(m_host.SettingsRoot(), m_keyPath, m_settings.Active);
}

// The paused or active state is written at once, so it survives the next
// start of the executive; a failed write is not reported (nothing the user
// could do about it here).
int XSchedulerBase::SetActive(int active)
{
    CSchedulerLock lock(*this);
    m_settings.Active = active;
    (void)WriteActive();
    m_host.UpdateTrayIcon(active);
    return 0;
}

int XSchedulerBase::Activate()
{
    return SetActive(1);
}

int XSchedulerBase::Deactivate()
{
    return SetActive(0);
}

void XSchedulerBase::Lock()
{
    EnterCriticalSection(&m_lock);
}

void XSchedulerBase::Unlock()
{
    LeaveCriticalSection(&m_lock);
}
