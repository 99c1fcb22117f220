#include "SingleInstance.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

namespace {

// A second instance is refused for as long as
// the first keeps its mutex; afterwards the name is free again.
TEST(SingleInstanceTest, OnlyTheFirstCreatorRuns)
{
    char name[64];
    std::snprintf(name, sizeof(name), "ZubSingleInstanceTest%lu", GetCurrentProcessId());
    bool running = true;
    DWORD error = 1;
    HANDLE first = CreateSingleInstanceMutex(name, TRUE, running, error);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(running);
    EXPECT_EQ(error, 0u);

    HANDLE second = CreateSingleInstanceMutex(name, TRUE, running, error);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(running);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    CloseHandle(first);
    HANDLE third = CreateSingleInstanceMutex(name, FALSE, running, error);
    EXPECT_NE(third, nullptr);
    EXPECT_FALSE(running);
    CloseHandle(third);
}

// A name the system refuses (a path below a missing namespace) is no
// "already running".
TEST(SingleInstanceTest, AFailedCreationIsNotAnotherInstance)
{
    bool running = true;
    DWORD error = 0;
    HANDLE mutex = CreateSingleInstanceMutex("NoSuchNamespace\\ZubMutex", TRUE, running, error);
    EXPECT_EQ(mutex, nullptr);
    EXPECT_FALSE(running);
    EXPECT_NE(error, 0u);
}

}  // namespace
