// The callback guard: a body's result passes through, an exception becomes
// the callback's failure answer and reaches the process's failure hook.
#include "CallbackGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Places recorded by the hook, in call order. The list is shared by the whole program, so the
// fixture empties it before each test.
std::vector<std::string> g_reports;

void Record(const char* where)
{
    g_reports.push_back(where);
}

class CallbackGuardTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_reports.clear();
        // The call hands back the hook it replaces. TearDown puts that one back, so Record does
        // not stay installed for tests outside this fixture.
        m_previous = SetCallbackFailureHook(&Record);
    }
    void TearDown() override { SetCallbackFailureHook(m_previous); }

    CallbackFailureHook m_previous = nullptr;
};

TEST_F(CallbackGuardTest, ResultOfABodyThatReturnsPassesThroughUnreported)
{
    EXPECT_EQ(42, GuardCallback("window", 0, [] { return 42; }));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(CallbackGuardTest, ThrowingBodyGivesTheFailureAnswerAndTellsTheHookWhere)
{
    // A lambda that only throws would be deduced to return void, so the result type is spelled
    // out.
    long result = GuardCallback("dialog", -1L, []() -> long { throw std::runtime_error("x"); });
    EXPECT_EQ(-1L, result);
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_EQ("dialog", g_reports[0]);

    // Anything thrown counts, not only standard exceptions.
    EXPECT_FALSE(GuardCallback("hook", false, []() -> bool { throw 7; }));
    EXPECT_EQ(2u, g_reports.size());
}

TEST_F(CallbackGuardTest, NullHookRestoresTheDefaultAndAThrowingHookIsContained)
{
    // This hook takes Record's place before anything is thrown, which is why g_reports is still
    // empty at the end.
    SetCallbackFailureHook([](const char*) { throw 1; });
    EXPECT_EQ(0, GuardCallback("window", 0, []() -> int { throw 2; }));
    SetCallbackFailureHook(nullptr);
    EXPECT_EQ(0, GuardCallback("window", 0, []() -> int { throw 3; }));
    EXPECT_TRUE(g_reports.empty());
}

}  // namespace
