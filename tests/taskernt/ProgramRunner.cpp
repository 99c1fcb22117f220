/*
 * Finds taskernt.exe beside the test program and hands each run to RunProgram.
 */
#include "ProgramRunner.h"

#include "TestFiles.h"
#include "TestProcesses.h"

std::string TaskerntPath()
{
    return TestProgramFolder() + "taskernt.exe";
}

DWORD RunTaskernt(const std::string& arguments, std::string* output, DWORD timeoutMs)
{
    return RunProgram(TaskerntPath(), arguments, output, timeoutMs);
}
