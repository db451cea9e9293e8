// What the host task tells the operator: problems go to stderr and the debug log, the course of
// loading and unloading to the debug log only (TOOL.INI [Preferences] Debug).
#pragma once

#include <string>

namespace hosttask {

void Problem(const std::string& text);
void Trace(const std::string& text);

}  // namespace hosttask
