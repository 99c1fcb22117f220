// The automatic start of the executives: the Run and RunServices values on
// scratch keys, and the start type of a test service of the test's own.
#include <gtest/gtest.h>

#include "ScratchPlaces.h"
#include "ServiceControl.h"
#include "UniqueHandle.h"

namespace {

using AutomaticStartTest = ScratchPlaces;

constexpr char kQuotedTasker[] = "\"C:\\Program Files\\Zub Scheduler\\tasker.exe\"";

TEST_F(AutomaticStartTest, RunValueFollowsTheUsersAutoStart)
{
    TerminalSettings s;
    s.UserAutoStart = 1;
    ASSERT_EQ(0, WriteUserSchedulerSettings(s, m_places));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.runKey, "ZubScheduler", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(reinterpret_cast<const char*>(data.data()), kQuotedTasker);

    s.UserAutoStart = 0;
    EXPECT_EQ(0, WriteUserSchedulerSettings(s, m_places));
    EXPECT_FALSE(Query(HKEY_CURRENT_USER, m_places.runKey, "ZubScheduler", type, data));
    // Already absent: still no error.
    EXPECT_EQ(0, WriteUserSchedulerSettings(s, m_places));
    EXPECT_FALSE(Query(HKEY_CURRENT_USER, m_places.runKey, "ZubScheduler", type, data));
}

TEST_F(AutomaticStartTest, RunServicesValueWithoutTheServiceManager)
{
    TerminalSettings s;
    s.SystemAutoStart = 1;
    ASSERT_EQ(0u, WriteSystemSchedulerSettings(s, m_places));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query(HKEY_LOCAL_MACHINE, m_places.runServicesKey, "ZubScheduler", type, data));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data())),
              std::string(kQuotedTasker) + " /s");
    s.SystemAutoStart = 0;
    EXPECT_EQ(0u, WriteSystemSchedulerSettings(s, m_places));
    EXPECT_EQ(0u, WriteSystemSchedulerSettings(s, m_places));
    EXPECT_FALSE(Query(HKEY_LOCAL_MACHINE, m_places.runServicesKey, "ZubScheduler", type, data));
}

// A demand-start service of the test's own, deleted at the end.
class ServiceStartTypeTest : public ScratchPlaces {
protected:
    void SetUp() override
    {
        ScratchPlaces::SetUp();
        m_places.windowsNt = true;
        m_manager.Reset(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
        ASSERT_TRUE(m_manager);
        DeleteService();
        char system[MAX_PATH];
        ::GetSystemDirectoryA(system, sizeof(system));
        const std::string binary = std::string("\"") + system + "\\notepad.exe\"";
        UniqueServiceHandle service(::CreateServiceA(
            m_manager.Get(), m_places.serviceName.c_str(), m_places.serviceName.c_str(),
            SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
            SERVICE_ERROR_IGNORE, binary.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
        ASSERT_TRUE(service) << ::GetLastError();
    }
    void TearDown() override
    {
        DeleteService();
        ScratchPlaces::TearDown();
    }
    void DeleteService()
    {
        UniqueServiceHandle service(
            ::OpenServiceA(m_manager.Get(), m_places.serviceName.c_str(), DELETE));
        if (service)
            ::DeleteService(service.Get());
    }
    DWORD StartType()
    {
        ServiceConfigBlock config;
        DWORD state = 0;
        EXPECT_EQ(0u, QueryServiceState(m_places.serviceName.c_str(), config, state));
        return config ? config->dwStartType : 0;
    }

    UniqueServiceHandle m_manager;
};

TEST_F(ServiceStartTypeTest, SystemAutoStartIsTheServicesStartType)
{
    TerminalSettings s;
    s.SystemAutoStart = 1;
    ASSERT_EQ(0u, WriteSystemSchedulerSettings(s, m_places));
    EXPECT_EQ(StartType(), static_cast<DWORD>(SERVICE_AUTO_START));
    TerminalSettings back;
    back.SystemAutoStart = 0;
    EXPECT_EQ(0u, ReadSystemSchedulerSettings(back, m_places));
    EXPECT_EQ(back.SystemAutoStart, 1);

    s.SystemAutoStart = 0;
    ASSERT_EQ(0u, WriteSystemSchedulerSettings(s, m_places));
    EXPECT_EQ(StartType(), static_cast<DWORD>(SERVICE_DEMAND_START));
    EXPECT_EQ(0u, ReadSystemSchedulerSettings(back, m_places));
    EXPECT_EQ(back.SystemAutoStart, 0);
    // Nothing goes to RunServices on NT.
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_FALSE(Query(HKEY_LOCAL_MACHINE, m_places.runServicesKey, "ZubScheduler", type, data));
}

TEST_F(ServiceStartTypeTest, MissingServiceIsReported)
{
    DeleteService();
    TerminalSettings s;
    EXPECT_EQ(static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST),
              ReadSystemSchedulerSettings(s, m_places));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST),
              WriteSystemSchedulerSettings(s, m_places));
    // The Scheduler values were written all the same.
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_TRUE(Query(HKEY_LOCAL_MACHINE, m_places.schedulerKey, "Active", type, data));
}

}  // namespace
