// The module's language library: a resource-only library named after the module, found in the
// directory of INI section "Language" key "Path", which then serves as the resource module.
#pragma once

#include "wintypes.h"

namespace qv {
// The plug-in's own module, whose file name names the library; its resources serve until the
// library is loaded.
void SetModuleInstance(HINSTANCE module);
}  // namespace qv

// Loads the library: 1 when loaded now; 0 when it was loaded already or cannot be found (the
// operator is told why).
BOOL LoadLanguageLibrary();
// Tries directory + name (8 characters, the 8th replaced by mark) + ".QVL".
BOOL TryLanguageLibrary(LPCSTR directory, LPCSTR paddedName, char mark);
void FreeLanguageLibrary();
