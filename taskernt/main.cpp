// taskernt: the system executive, a Windows NT service that runs the System
// Schedule. "/r" registers it, "/u" removes it, "/d" runs it on the console.
#include "ActiveService.h"
#include "ServiceProgram.h"
#include "ZubMessages.h"

int main(int argc, char** argv)
{
    try {
        return RunServiceProgram(kServiceBanner, argc, argv, kSystemServiceName,
                                 CreateActiveService);
    } catch (...) {
        return 1;
    }
}
