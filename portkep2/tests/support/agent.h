// Debian's snmpd as the agent of a test, and net-snmp's command-line tools beside it. Everything runs
// without a shell, on loopback (or inside a network namespace of the test), with a configuration,
// community and log of the test's own.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace agent {

inline constexpr char kCommunity[] = "tolvexpk2";

// A free UDP port of 127.0.0.1, released again for whoever binds it next.
unsigned short FreePort();

class Snmpd {
 public:
  // Listens on udp:address:port only; the namespace, when given, is entered with ip netns exec.
  explicit Snmpd(unsigned short port = FreePort(), const std::string& address = "127.0.0.1",
                 const std::string& netns = "");
  ~Snmpd();
  Snmpd(const Snmpd&) = delete;
  Snmpd& operator=(const Snmpd&) = delete;

  // Whether it answers a get within a few seconds.
  bool Ready();
  unsigned short Port() const { return port_; }
  std::string Target() const { return address_ + ":" + std::to_string(port_); }
  std::string Log() const;

 private:
  std::filesystem::path dir_;
  std::string address_;
  std::string netns_;
  pid_t pid_ = -1;
  unsigned short port_;
};

// Runs a tool (snmpget, snmpwalk, snmptrap ...) and answers its standard output; exit code in *rc.
std::string Tool(const std::vector<std::string>& argv, int* rc = nullptr, const std::string& netns = "");

// "oid value" lines of snmpget/snmpwalk -On -Oq -Ot, with the quotes of strings taken off.
std::vector<std::pair<std::string, std::string>> Lines(const std::string& output);

bool Installed(const std::string& program);

}  // namespace agent
