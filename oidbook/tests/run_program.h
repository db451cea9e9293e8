// Runs a program directly (no shell) and gives what it printed on standard output; its standard
// error goes to /dev/null.
#pragma once
#include <string>
#include <vector>

namespace oidbook_test {

std::string RunProgram(std::vector<std::string> argv);

}  // namespace oidbook_test
