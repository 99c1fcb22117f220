// The module-wide resource source: the module whose dialog and strings the
// property page shows, the extension's own or a language module. Every page
// of the process shares it; a language module stays loaded while any page
// that took it is alive.
#pragma once

#include <windows.h>

// Sets the extension's own module, the source at start.
void InitResourceSource(HMODULE ownModule);
[[nodiscard]] HMODULE OwnResourceModule();
[[nodiscard]] HMODULE CurrentResourceSource();

// A page starts using the source: a module that came from the language
// loader replaces the current one (which is unloaded unless it is the own
// module); none leaves it as it is. While pages use a language module, that
// module stays the source and a newly loaded one is freed at once.
void TakeResourceSource(HMODULE loaded);
// A page is done with it: the last one gives a language module back and the
// own module becomes the source again.
void GiveBackResourceSource();
