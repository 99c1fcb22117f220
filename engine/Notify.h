// Notifications to the user executive's hidden window ("ZubClass", "Zub
// Window"). Each reaches every window of that class and title and posts its
// message without waiting for it to be handled.
#pragma once

// WM_ZUB_RELOAD: the schedule changed. Non-zero when sent, 0 when no such
// window exists.
int NotifyReloadSchedule();

// WM_ZUB_ACTIVATE: deactivate (1) or activate (0) the User Schedule.
void NotifyActivate(int deactivate);

// WM_ZUB_STOP with the mode of the executive to stop (0 User Schedule,
// 1 System Schedule). 1 when no such window exists, else 0.
int NotifyStop(int mode);
