// The argument template of "Run External Program": '&' escapes stand for fields of the trap event.
// The template is split into words (blanks separate, double quotes group and are dropped) before any
// escape is expanded, so an expansion, whatever it holds, stays inside its word and reaches the
// program as part of one argument.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace alertvoy {

inline constexpr size_t kExpansionLimit = 511;  // characters of the expanded arguments, blanks between words counted

struct Expansion {
  std::vector<std::string> words;
  std::vector<char> tooLong;  // escape letters whose expansion did not fit and stand for themselves
  // The words as one command line reads them, joined by blanks.
  std::string Joined() const;
};

// `field` gets the escape letter in upper case and answers its text, or nothing when the letter
// stands for itself ("&&" gives "&", "&x" gives "x"); a template ending in '&' drops it.
Expansion ExpandArguments(const std::string& templ, const std::function<std::optional<std::string>(char)>& field);

}  // namespace alertvoy
