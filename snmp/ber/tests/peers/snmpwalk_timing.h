// net-snmp's snmpwalk as the peer of the walk benchmarks: one whole-process run timed, with the objects it
// printed, and the tool's own start-up, which the ratios leave out.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace peers {

struct SnmpwalkRun {
  size_t objects = 0;
  double seconds = 0;
};

// `snmpwalk -v1 -On -t 2` of subtree at address with community, given at most `limit`.
SnmpwalkRun TimeSnmpwalk(const std::string& community, const std::string& address, const std::string& subtree,
                         std::chrono::seconds limit = std::chrono::seconds(120));
// The median of five walks of one object (sysDescr).
double SnmpwalkStartup(const std::string& community, const std::string& address);

}  // namespace peers
