// The names a MIB module's source defines, found by a scan of its text. libsmi skips what follows a
// parse error without a word about the definitions it drops; the compiler checks these names against
// the nodes libsmi made, to say which were left out.
#pragma once
#include <string>
#include <vector>

namespace mibc {

struct Definition {
  std::string name;
  int line = 0;
};

// Each line that opens a definition ("name OBJECT-TYPE", "name OBJECT IDENTIFIER ::=", and the other
// macros that make a node), outside comments. Empty when the file cannot be read.
std::vector<Definition> ModuleDefinitions(const std::string& path);

}  // namespace mibc
