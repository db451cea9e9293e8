// A script error: where it is and why; the compiler stops at the first.
#pragma once

#include <stdexcept>
#include <string>

namespace qvlrc {

struct Location {
  std::string file;
  int line = 0;
};

class CompileError : public std::runtime_error {
 public:
  CompileError(const Location& where, const std::string& why)
      : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": error: " + why) {}
};

}  // namespace qvlrc
