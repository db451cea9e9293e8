/*
 * Times snmpwalk as a whole process, start-up included, and counts the objects it printed. The
 * exit code is not kept, so a failed walk shows only in the object count.
 */
#include "snmpwalk_timing.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "peers.h"

namespace peers {

SnmpwalkRun TimeSnmpwalk(const std::string& community, const std::string& address, const std::string& subtree,
                         std::chrono::seconds limit) {
  const std::string out = "/tmp/bench-snmpwalk-" + std::to_string(getpid()) + ".out";
  const auto start = std::chrono::steady_clock::now();
  peers::Run({"snmpwalk", "-v1", "-c", community, "-On", "-t", "2", address, subtree}, limit, out);
  SnmpwalkRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ifstream in(out);
  // With -On each object's line starts with a dotted numeric name, so further lines of a
  // multi-line value are usually not counted.
  for (std::string line; std::getline(in, line);)
    if (line.starts_with('.')) ++run.objects;
  // Run appends, so a file left behind would add its objects to the next walk's count.
  std::remove(out.c_str());
  return run;
}

double SnmpwalkStartup(const std::string& community, const std::string& address) {
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) times.push_back(TimeSnmpwalk(community, address, ".1.3.6.1.2.1.1.1").seconds);
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace peers
