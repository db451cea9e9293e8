// The module's language texts, which the plug-in framework loads from its language library and
// caches until the module unloads; 0 when the text is missing or empty.
#pragma once

#include "wintypes.h"

LPCSTR GetLanguageText(WORD number);
