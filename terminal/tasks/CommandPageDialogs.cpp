#include "CommandPageDialogs.h"

// The dialogs these buttons open are not part of this library yet: until they
// are linked here, each button opens nothing and changes nothing.

bool EditAdvancedSettings(HWND, TaskRecord&, bool, int, int)
{
    return false;
}

bool ChooseShutDownKeyword(HWND, const std::string&, std::string&)
{
    return false;
}

bool BrowseComputer(HWND, std::string&)
{
    return false;
}

bool PickCommandProfile(HWND, int, ChosenProfile&)
{
    return false;
}
