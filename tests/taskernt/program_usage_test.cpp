#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kUsage[] =
    "Zub Scheduler, Version 8.20, Build 811\n\r"
    "Arguments:\n\r"
    " /r        Register service\n\r"
    " /u        Unregister service\n\r"
    " /d        Run as a regular application\n\r";

// Anything but one of the three switches prints the usage and ends with 1,
// touching neither the service nor the registry.
TEST(ServiceProgramUsageTest, OtherSwitchesPrintTheUsageAndExitWith1)
{
    const char* const cases[] = {"/x", "/rr", "-register", "r", "/", "/r /u", "/d extra"};
    for (const char* arguments : cases) {
        SCOPED_TRACE(arguments);
        std::string output;
        EXPECT_EQ(RunTaskernt(arguments, &output), 1u);
        // The C library may turn each line feed into CR LF on a text stream.
        std::string plain;
        for (size_t i = 0; i < output.size(); ++i) {
            if (output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n')
                continue;
            plain += output[i];
        }
        EXPECT_EQ(plain, kUsage);
    }
}

}  // namespace
