// The language texts the tests give the module, in place of a language library.
#pragma once

#include <map>
#include <string>

#include "wintypes.h"

std::map<WORD, std::string>& LanguageTexts();
