// Debian's snmpd as the agent of the SNMP manager's end-to-end tests and benchmarks: a community
// that may set, limited to the views given (none: everything the agent has), on one loopback port.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class AgentPeer {
 public:
  AgentPeer(const std::string& community, const std::vector<std::string>& views);
  ~AgentPeer();
  AgentPeer(const AgentPeer&) = delete;
  AgentPeer& operator=(const AgentPeer&) = delete;

  bool Started() const { return pid_ > 0; }
  uint16_t Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // net-snmp's own tool against this agent (snmpwalk, snmpget, snmpgetnext), SNMPv1, numeric names,
  // plain numbers and hex octets; its output lines, continuation lines joined to theirs.
  std::vector<std::string> Tool(const std::string& tool, const std::vector<std::string>& names) const;
  void Stop();

 private:
  std::filesystem::path dir_;
  std::string community_;
  pid_t pid_ = -1;
  uint16_t port_ = 0;
};
