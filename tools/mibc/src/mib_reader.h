// Reads MIB modules (SMIv1 and SMIv2) with libsmi.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "mib_model.h"

namespace mibc {

struct ReadOptions {
  std::vector<std::string> files;     // module files to compile, in order of precedence
  std::vector<std::string> path;      // folders where imported modules are looked for
  int errorLevel = 3;                 // libsmi's level: which of its diagnostics are reported
};

using Report = std::function<void(const std::string&)>;

// Parse errors are reported and the modules used as far as they go; the definitions they cost are
// named. Modules that cannot be loaded at all, or that end before their definitions do, are reported
// and left out. Mibs::incomplete names the command line's modules that were not compiled whole.
// Counter64 objects are left out with a warning.
Mibs ReadMibs(const ReadOptions& options, const Report& report);

}  // namespace mibc
