// Owns a service control manager or service handle and closes it at the end
// of its scope.
#pragma once

#include <windows.h>

class CServiceHandle {
public:
    explicit CServiceHandle(SC_HANDLE handle = nullptr) : m_handle(handle) {}
    ~CServiceHandle()
    {
        if (m_handle != nullptr)
            CloseServiceHandle(m_handle);
    }
    CServiceHandle(const CServiceHandle&) = delete;
    CServiceHandle& operator=(const CServiceHandle&) = delete;
    SC_HANDLE Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    SC_HANDLE m_handle;
};
