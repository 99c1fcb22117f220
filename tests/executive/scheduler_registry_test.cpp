/*
 * Checks that a paused scheduler is still paused for the next object that reads its settings, once
 * in the user's registry root and once in the machine's. The test works on the real key, so it
 * notes the value found there and puts it back at the end.
 */
#include "SchedulerBase.h"
#include "TestRegistry.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

class CHost : public IExecutiveHost {
public:
    explicit CHost(HKEY root) : m_root(root) {}
    HKEY SettingsRoot() const override { return m_root; }
    SettingsVariant SettingsToRead() const override { return SettingsVariant::UserExecutive; }
    void UpdateTrayIcon(int) override {}
    void ReportScheduleFileError(ScheduleFileError, const char*, DWORD) override {}
    void FollowActiveState(int) override {}
    HKEY m_root;
};

DWORD StoredActive(HKEY root)
{
    // 99 marks a missing value, as the stored state is 0 or 1.
    return GetDwordValue(root, kSchedulerKeyPath, "Active", 99);
}

// The product's own key of each schedule: pausing writes "Active" there and a
// fresh object reads it back, as at the next start of the executive.
TEST(SchedulerRegistryTest, ActiveStateSurvivesInTheScheduleKey)
{
    struct Root {
        const char* what;
        HKEY root;
        int mode;
    } roots[] = {{"user", HKEY_CURRENT_USER, kUserSchedule},
                 {"system", HKEY_LOCAL_MACHINE, kSystemSchedule}};
    for (const Root& r : roots) {
        SCOPED_TRACE(r.what);
        DWORD before = StoredActive(r.root);
        CHost host(r.root);
        {
            XSchedulerBase scheduler(host, r.mode);
            EXPECT_EQ(scheduler.Deactivate(), 0);
            EXPECT_EQ(StoredActive(r.root), 0u);
        }
        // A new object, made after the first is destroyed, can know of the pause only through the
        // registry.
        XSchedulerBase restarted(host, r.mode);
        restarted.ReadSettings();
        EXPECT_EQ(restarted.Settings().Active, 0);
        EXPECT_EQ(restarted.Activate(), 0);
        EXPECT_EQ(StoredActive(r.root), 1u);
        // The value was absent before, so it is removed rather than written as 99.
        if (before == 99)
            RegDeleteKeyValueA(r.root, kSchedulerKeyPath, "Active");
        else
            EXPECT_EQ(WriteActiveValue(r.root, kSchedulerKeyPath, static_cast<int>(before)), 0);
    }
}

}  // namespace
