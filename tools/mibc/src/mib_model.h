// What the compiler takes from the MIB modules, before it is laid out as a book.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "oidbook_writer.h"

namespace mibc {

using oidbook_writer::Oid;

struct MibNode {
  oidbook_writer::BookNode book;
  int module = 0;                  // position in Mibs::modules
  std::vector<Oid> index;          // a row's INDEX columns, in order
};

struct MibTrap {
  std::string name;
  std::string descr;
  Oid enterprise;                  // empty for a generic trap
  std::uint32_t number = 0;        // generic-trap number, or the specific-trap number
  bool generic = false;
  int module = 0;
};

struct Mibs {
  // Every module that took part, in the order of precedence: modules loaded only through imports
  // first, then the named ones in command-line order. Where two define the same thing, the later wins.
  std::vector<std::string> modules;
  std::size_t firstNamed = 0;      // modules[firstNamed...] were named on the command line
  std::map<Oid, MibNode> nodes;
  std::vector<MibTrap> traps;      // in order of definition, duplicates already merged
  // Modules (or files) named on the command line that could not be compiled whole: not loaded, cut
  // short, or with definitions lost to parse errors.
  std::vector<std::string> incomplete;
};

std::string Dotted(const Oid& oid);

}  // namespace mibc
