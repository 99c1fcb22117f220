// Scratch keys of a test's own in both registry roots, handed to the settings
// store in place of the product's keys; removed before and after each test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "SettingsStore.h"

class ScratchPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_base = std::string("Software\\ZubTests\\") + info->test_suite_name() + "-" +
                 info->name() + "-" + std::to_string(::GetCurrentProcessId());
        for (char& c : m_base) {
            if (c == '/')
                c = '_';
        }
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
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0,
                                                   KEY_ALL_ACCESS, nullptr, &key, nullptr));
        LONG rc = ::RegSetValueExA(key, name, 0, type, data.empty() ? nullptr : data.data(),
                                   static_cast<DWORD>(data.size()));
        ::RegCloseKey(key);
        ASSERT_EQ(ERROR_SUCCESS, rc);
    }
    void SetDword(HKEY root, const std::string& path, const char* name, DWORD value)
    {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
        SetRaw(root, path, name, REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof(value)));
    }
    void SetText(HKEY root, const std::string& path, const char* name, const std::string& text)
    {
        SetRaw(root, path, name, REG_SZ,
               std::vector<BYTE>(text.c_str(), text.c_str() + text.size() + 1));
    }

    // A stored value's type and bytes; false when it is missing.
    bool Query(HKEY root, const std::string& path, const char* name, DWORD& type,
               std::vector<BYTE>& data)
    {
        HKEY key = nullptr;
        if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = 0;
        LONG rc = ::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
        if (rc == ERROR_SUCCESS) {
            data.assign(size, 0);
            rc = ::RegQueryValueExA(key, name, nullptr, &type, data.data(), &size);
            data.resize(size);
        }
        ::RegCloseKey(key);
        return rc == ERROR_SUCCESS;
    }

    std::string m_base;
    SettingsPlaces m_places;
};
