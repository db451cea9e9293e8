/*
 * Writes the host task's messages; a problem is also traced, so the debug log holds both kinds in
 * sequence.
 */
#include "host_log.h"

#include <cstdio>

#include "ini_access.h"

namespace hosttask {

void Problem(const std::string& text) {
  std::fprintf(stderr, "tolvex: %s\n", text.c_str());
  Trace(text);
}

void Trace(const std::string& text) { DebugOut(("TOLVEX: " + text).c_str(), TRUE); }

}  // namespace hosttask
