// Language texts for the tests, attached as the resource module the framework reads them from.
#pragma once

#include <map>
#include <string>

#include "wintypes.h"

// The texts of the module's language library in these tests (769 to 774, 30000).
std::map<WORD, std::string> DefaultTexts();
// Makes texts the module's language texts, replacing what was attached before.
void UseLanguageTexts(const std::map<WORD, std::string>& texts);

// The default texts for one test's duration; their cached copies are given back afterwards.
struct LanguageTextsInUse {
  LanguageTextsInUse() { UseLanguageTexts(DefaultTexts()); }
  ~LanguageTextsInUse();
};
