/*
 * Keeps the numbered texts in one map that is filled on first use and that callers may change
 * through the reference.
 */
#include "language_texts.h"

std::map<WORD, std::string>& LanguageTexts() {
  static std::map<WORD, std::string> texts = {
      {769, "Cannot set \""},
      {770, "\": an unsigned number is expected."},
      {771, "\": an integer is expected."},
      {772, "\": characters or hex pairs such as 0a:ff are expected."},
      {773, "\": an IP address such as 10.0.0.1 is expected."},
      {774, "\": an object identifier is expected."},
      {30000, "%lu days %lu:%02lu:%02lu"},
  };
  return texts;
}

// An empty text counts as missing and gives null. The pointer belongs to the map's string, so
// changing that entry can invalidate it.
LPCSTR GetLanguageText(WORD number) {
  const auto it = LanguageTexts().find(number);
  return it == LanguageTexts().end() || it->second.empty() ? nullptr : it->second.c_str();
}
