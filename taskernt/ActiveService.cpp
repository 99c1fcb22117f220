#include "ActiveService.h"

#include "ZubMessages.h"
#include "resource.h"

CActiveService::CActiveService(ServiceBoxProc box)
    : m_scheduler(m_server, EventLog(), this, box)
{
}

// The mutex marks a running service until the process ends.
CActiveService::~CActiveService()
{
    if (m_mutex != nullptr)
        CloseHandle(m_mutex);
}

// The start-up hook: one service per computer (the mutex is created and tested
// in one call), the message server set up for the System Schedule with the
// event log as its sink, then the scheduler.
HRESULT CActiveService::OnInit()
{
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kServiceMutexName);
    DWORD error = GetLastError();
    if (mutex == nullptr || error == ERROR_ALREADY_EXISTS) {
        EventLog().Report(EVENTLOG_ERROR_TYPE, "Zub Scheduler already started. Terminating (%d)",
                          static_cast<int>(error));
        if (mutex != nullptr)
            CloseHandle(mutex);
        return E_FAIL;
    }
    m_mutex = mutex;

    HINSTANCE module = GetModuleHandleA(nullptr);
    m_server.SetModule(module);
    m_server.LoadLabels(IDS_LABEL_BASE);
    m_server.SetSystemMode(kSystemSchedule);
    m_server.SetEventLogSink(&m_sink);
    m_scheduler.SetModule(module);
    return m_scheduler.Start() != XSYSScheduler::kStarted ? E_FAIL : S_OK;
}

void CActiveService::OnStop()
{
    m_scheduler.Stop();
}

void CActiveService::OnPause()
{
    m_scheduler.Deactivate();
}

void CActiveService::OnContinue()
{
    m_scheduler.Activate();
}

CNTService* CreateActiveService()
{
    return new CActiveService();
}
