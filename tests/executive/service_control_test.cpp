#include "ServiceControl.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Registers the test service under a name of this process, on demand start,
// and removes it again (stopped first, so a later test can register anew).
class ServiceControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::snprintf(m_name, sizeof(m_name), "ZubTestService%lu", GetCurrentProcessId());
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        char* slash = std::strrchr(self, '\\');
        ASSERT_NE(slash, nullptr);
        slash[1] = '\0';
        std::snprintf(m_binary, sizeof(m_binary), "\"%szub_test_service.exe\"", self);

        m_manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        ASSERT_NE(m_manager, nullptr);
        SC_HANDLE service = CreateServiceA(
            m_manager, m_name, m_name, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
            SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, m_binary, nullptr, nullptr, nullptr,
            nullptr, nullptr);
        ASSERT_NE(service, nullptr) << GetLastError();
        CloseServiceHandle(service);
    }

    void TearDown() override
    {
        if (m_manager == nullptr)
            return;
        SC_HANDLE service = OpenServiceA(m_manager, m_name, SERVICE_ALL_ACCESS);
        if (service != nullptr) {
            SERVICE_STATUS status = {};
            ControlService(service, SERVICE_CONTROL_STOP, &status);
            WaitForState(SERVICE_STOPPED);
            DeleteService(service);
            CloseServiceHandle(service);
        }
        CloseServiceHandle(m_manager);
    }

    // Polls the service's state through the operation under test, up to 20 s.
    bool WaitForState(DWORD wanted)
    {
        for (int i = 0; i < 200; ++i) {
            ServiceConfigBlock config;
            DWORD state = 0;
            if (QueryServiceState(m_name, config, state) == 0 && state == wanted)
                return true;
            Sleep(100);
        }
        return false;
    }

    char m_name[64];
    char m_binary[MAX_PATH + 4];
    SC_HANDLE m_manager = nullptr;
};

TEST_F(ServiceControlTest, QueryGivesConfigurationAndState)
{
    ServiceConfigBlock config;
    DWORD state = 0;
    ASSERT_EQ(QueryServiceState(m_name, config, state), 0u);
    ASSERT_TRUE(config);
    EXPECT_EQ(state, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(config->dwStartType, static_cast<DWORD>(SERVICE_DEMAND_START));
    EXPECT_EQ(config->dwServiceType & SERVICE_WIN32_OWN_PROCESS,
              static_cast<DWORD>(SERVICE_WIN32_OWN_PROCESS));
    EXPECT_STREQ(config->lpBinaryPathName, m_binary);
}

// Only the start type changes; the rest of the configuration stays.
TEST_F(ServiceControlTest, StartTypeSwitchesBetweenAutomaticAndDemand)
{
    ASSERT_EQ(SetServiceStartType(m_name, 1), 0u);
    ServiceConfigBlock config;
    DWORD state = 0;
    ASSERT_EQ(QueryServiceState(m_name, config, state), 0u);
    EXPECT_EQ(config->dwStartType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_STREQ(config->lpBinaryPathName, m_binary);
    EXPECT_STREQ(config->lpDisplayName, m_name);

    ASSERT_EQ(SetServiceStartType(m_name, 0), 0u);
    ASSERT_EQ(QueryServiceState(m_name, config, state), 0u);
    EXPECT_EQ(config->dwStartType, static_cast<DWORD>(SERVICE_DEMAND_START));
}

TEST_F(ServiceControlTest, StartAndStopRunTheService)
{
    ASSERT_EQ(StartSystemService(m_name), 0u);
    EXPECT_TRUE(WaitForState(SERVICE_RUNNING));
    // A second start reports the system's code for a running service.
    EXPECT_EQ(StartSystemService(m_name), static_cast<DWORD>(ERROR_SERVICE_ALREADY_RUNNING));

    ASSERT_EQ(StopSystemService(m_name), 0u);
    EXPECT_TRUE(WaitForState(SERVICE_STOPPED));
    EXPECT_EQ(StopSystemService(m_name), static_cast<DWORD>(ERROR_SERVICE_NOT_ACTIVE));
}

// Every operation on a service that does not exist gives the system's code
// of the failing step, and a failed query hands out no block.
TEST_F(ServiceControlTest, MissingServiceGivesTheSystemsCode)
{
    const char* missing = "ZubNoSuchService";
    const DWORD expected = ERROR_SERVICE_DOES_NOT_EXIST;
    ServiceConfigBlock config;
    DWORD state = 12345;
    EXPECT_EQ(QueryServiceState(missing, config, state), expected);
    EXPECT_FALSE(config);
    EXPECT_EQ(state, 12345u);
    EXPECT_EQ(SetServiceStartType(missing, 1), expected);
    EXPECT_EQ(StartSystemService(missing), expected);
    EXPECT_EQ(StopSystemService(missing), expected);
}

}  // namespace
