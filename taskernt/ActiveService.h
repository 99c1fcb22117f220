// The system executive's service: the frame's hooks run the System
// Schedule's scheduler, with the program's one message server.
#pragma once

#include "MsgSvr.h"
#include "NTService.h"
#include "SYSScheduler.h"
#include "ServiceBox.h"
#include "ServiceEventLogSink.h"

#include <windows.h>

class CActiveService : public CNTService {
public:
    explicit CActiveService(ServiceBoxProc box = &MessageBoxA);
    ~CActiveService() override;

    XSYSScheduler& Scheduler() { return m_scheduler; }
    XMsgSvr& Server() { return m_server; }
    CServiceEventLogSink& Sink() { return m_sink; }

protected:
    HRESULT OnInit() override;
    void OnStop() override;
    void OnPause() override;
    void OnContinue() override;

private:
    XMsgSvr m_server;
    CServiceEventLogSink m_sink;
    XSYSScheduler m_scheduler;
    HANDLE m_mutex = nullptr;
};

// The program's factory of its service object.
CNTService* CreateActiveService();
