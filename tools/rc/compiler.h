// Turns the tokens of a script into the resources of a .QVL container.
#pragma once

#include <string>
#include <vector>

#include "qvl_container.h"
#include "tokens.h"

namespace qvlrc {

struct Script {
  std::vector<win::qvl::Entry> entries;  // sorted by type, then name
  std::vector<std::string> images;       // image files read, for the dependency list
};

// Throws CompileError at the first mistake.
Script Compile(const std::vector<Token>& tokens);

}  // namespace qvlrc
