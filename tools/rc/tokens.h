// Tokens of a resource script after preprocessing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rc_error.h"

namespace qvlrc {

struct Token {
  enum Kind { kIdent, kNumber, kString, kPunct, kEnd } kind = kEnd;
  std::string text;    // identifier, punctuation, or the string's bytes (escapes resolved)
  uint32_t value = 0;  // of a number
  bool isLong = false; // a number written with an L suffix
  Location where;
};

// Splits one logical line (comments already removed) into tokens. Strings are turned into
// CP1252 bytes: as they stand, or from UTF-8 when utf8 is set.
std::vector<Token> Tokenize(const std::string& line, const Location& where, bool utf8);

}  // namespace qvlrc
