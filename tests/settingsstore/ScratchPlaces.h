// Scratch keys of a test's own in both registry roots, handed to the settings
// store in place of the product's keys; removed before and after each test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "SettingsStore.h"
#include "TestRegistry.h"

class ScratchPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_base = TestScratchKeyPath();
        Clean();
        m_places.terminalKey = m_base + "\\Terminal";
        m_places.schedulerKey = m_base + "\\Scheduler";
        m_places.runKey = m_base + "\\Run";
        m_places.runServicesKey = m_base + "\\RunServices";
        m_places.serviceName = "ZubStoreTest-" + std::to_string(::GetCurrentProcessId());
        m_places.programFolder = "C:\\Program Files\\Zub Scheduler\\";
        m_places.windowsNt = false;
    }
    void TearDown() override { Clean(); }

    void Clean()
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_base.c_str());
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_base.c_str());
    }

    // Writes a raw value into a scratch key (created when missing).
    void SetRaw(HKEY root, const std::string& path, const char* name, DWORD type,
                const std::vector<BYTE>& data)
    {
        ASSERT_EQ(ERROR_SUCCESS, SetRawValue(root, path.c_str(), name, type, data));
    }
    void SetDword(HKEY root, const std::string& path, const char* name, DWORD value)
    {
        ASSERT_EQ(ERROR_SUCCESS, SetDwordValue(root, path.c_str(), name, value));
    }
    void SetText(HKEY root, const std::string& path, const char* name, const std::string& text)
    {
        ASSERT_EQ(ERROR_SUCCESS, SetStringValue(root, path.c_str(), name, text));
    }

    // A stored value's type and bytes; false when it is missing.
    static bool Query(HKEY root, const std::string& path, const char* name, DWORD& type,
                      std::vector<BYTE>& data)
    {
        return QueryRawValue(root, path.c_str(), name, type, data);
    }

    std::string m_base;
    SettingsPlaces m_places;
};
