// The service's scheduler object: the engine's minute tick run for the
// System Schedule, without window, tray icon or dialog. The service frame's
// hooks start, stop, pause and continue it.
#pragma once

#include "ApplicationLog.h"
#include "ExecutionStarter.h"
#include "ExecutiveHost.h"
#include "MsgSvr.h"
#include "MsgSvrTaskOutcome.h"
#include "SchedulerCore.h"
#include "ServiceBox.h"
#include "SingleBox.h"
#include "ServiceTaskHost.h"

#include <windows.h>

#include <atomic>

class CNTService;

class XSYSScheduler : public IExecutiveHost {
public:
    // Results of Start.
    static constexpr int kStarted = 0;
    static constexpr int kNoTimeThread = 3;
    static constexpr int kNoSystemSchedule = 4;
    // How long a stop waits for a tick in progress before ending its thread.
    static constexpr DWORD kStopWaitMs = 10000;

    // The server, the event log and the frame must outlive the object. box
    // shows the service's boxes (tests record them instead).
    XSYSScheduler(XMsgSvr& server, ApplicationLog& eventLog, CNTService* frame,
                  ServiceBoxProc box = &MessageBoxA);
    ~XSYSScheduler() override;
    XSYSScheduler(const XSYSScheduler&) = delete;
    XSYSScheduler& operator=(const XSYSScheduler&) = delete;

    // The module whose string table holds the service's texts.
    void SetModule(HINSTANCE module)
    {
        m_module = module;
        m_tasks.SetModule(module);
    }

    [[nodiscard]] int Start();
    int Stop();
    // Pause and continue: "Active" 0 or 1, written to the registry.
    void Deactivate();
    void Activate();

    XSchedulerCore& Core() { return m_core; }
    CServiceTaskHost& Tasks() { return m_tasks; }
    [[nodiscard]] int GetPreviousActive() const { return m_previousActive; }
    // The box of the tick's schedule-file errors (one at a time).
    CSingleBox& FileErrorBox() { return m_fileErrorBox; }

    // IExecutiveHost
    HKEY SettingsRoot() const override;
    SettingsVariant SettingsToRead() const override;
    void UpdateTrayIcon(int active) override;
    void ReportScheduleFileError(ScheduleFileError error, const char* path, DWORD code) override;
    void FollowActiveState(int active) override;

private:
    void LoadText(UINT id, char* output, int outputSize) const;
    void ReportError(UINT id);

    XMsgSvr& m_server;
    ApplicationLog& m_eventLog;
    CNTService* m_frame;
    HINSTANCE m_module = nullptr;
    CServiceTaskHost m_tasks;
    CMsgSvrTaskOutcome m_outcome;
    CExecutionStarter m_starter;
    XSchedulerCore m_core;
    std::atomic<int> m_previousActive{1};
    // Shows the tick's schedule-file errors without holding the tick.
    CSingleBox m_fileErrorBox;
};
