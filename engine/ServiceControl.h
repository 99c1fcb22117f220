// Control of the system executive's Windows NT service through the service
// control manager. Each operation returns 0 or the system error code of its
// first failing step.
#pragma once

#include "ZubMessages.h"

#include <windows.h>

#include <memory>

struct ServiceConfigFree {
    void operator()(QUERY_SERVICE_CONFIGA* config) const { LocalFree(config); }
};
// The configuration block QueryServiceState hands out.
using ServiceConfigBlock = std::unique_ptr<QUERY_SERVICE_CONFIGA, ServiceConfigFree>;

// Reads the service's configuration and its current state (SERVICE_STOPPED,
// SERVICE_RUNNING, ...). 14 (not enough memory) when the block cannot be had.
[[nodiscard]] DWORD QueryServiceState(const char* serviceName, ServiceConfigBlock& config,
                                      DWORD& state);

// Sets the start type to automatic (non-zero) or to start on demand and
// changes nothing else.
[[nodiscard]] DWORD SetServiceStartType(const char* serviceName, int automatic);

// Starts the service without arguments (administrator rights needed).
[[nodiscard]] DWORD StartSystemService(const char* serviceName = kSystemServiceName);

// Sends the stop control to the service.
[[nodiscard]] DWORD StopSystemService(const char* serviceName = kSystemServiceName);
