#include "module_definitions.h"

#include <cctype>
#include <fstream>

namespace mibc {

namespace {

// The macros whose invocation gives a node its name and place.
const char* const kNodeMacros[] = {"OBJECT-TYPE",       "MODULE-IDENTITY",    "OBJECT-IDENTITY",
                                   "NOTIFICATION-TYPE", "TRAP-TYPE",          "OBJECT-GROUP",
                                   "NOTIFICATION-GROUP", "MODULE-COMPLIANCE", "AGENT-CAPABILITIES"};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// The words of a line up to a comment ("--" to the end of the line or to the next "--").
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line.compare(i, 2, "--") == 0) {
      std::size_t end = line.find("--", i + 2);
      if (end == std::string::npos) break;
      i = end + 2;
    } else if (IsNameChar(line[i])) {
      std::size_t start = i;
      while (i < line.size() && IsNameChar(line[i]) && line.compare(i, 2, "--") != 0) ++i;
      words.push_back(line.substr(start, i - start));
    } else if (line.compare(i, 3, "::=") == 0) {
      words.push_back("::=");
      i += 3;
    } else {
      ++i;
    }
  }
  return words;
}

}  // namespace

std::vector<Definition> ModuleDefinitions(const std::string& path) {
  std::vector<Definition> found;
  std::ifstream in(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::vector<std::string> w = Words(line);
    // A value name starts with a lower-case letter; type names and keywords do not.
    if (w.size() < 2 || !std::islower(static_cast<unsigned char>(w[0][0]))) continue;
    bool opens = false;
    for (const char* macro : kNodeMacros) opens = opens || w[1] == macro;
    // "name OBJECT IDENTIFIER ::= ..." with its value here or on the next line; not a SEQUENCE's
    // "name OBJECT IDENTIFIER," element.
    if (w[1] == "OBJECT" && w.size() >= 3 && w[2] == "IDENTIFIER" && (w.size() == 3 || w[3] == "::=")) {
      std::size_t after = line.find("IDENTIFIER") + 10;
      std::size_t next = line.find_first_not_of(" \t\r", after);
      opens = next == std::string::npos || line.compare(next, 3, "::=") == 0 || line.compare(next, 2, "--") == 0;
    }
    if (opens) found.push_back({w[0], number});
  }
  return found;
}

}  // namespace mibc
