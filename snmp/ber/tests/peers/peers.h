// Real SNMP peers for end-to-end tests: Debian's snmpd and snmptrap, started without a shell,
// talking only to loopback sockets of the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace peers {

// A UDP socket bound to 127.0.0.1 on a port the kernel chose.
class LoopbackSocket {
 public:
  LoopbackSocket();
  ~LoopbackSocket();
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  uint16_t Port() const { return port_; }
  bool SendTo(uint16_t port, const std::vector<uint8_t>& datagram) const;
  // One datagram, or nothing when none arrives in time.
  std::optional<std::vector<uint8_t>> Receive(std::chrono::milliseconds wait) const;

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// Starts a program with its arguments (no shell), its output and errors appended to `output`, without
// waiting for it; its process id, or -1 when it could not start.
pid_t Start(const std::vector<std::string>& argv, const std::string& output);

// Runs a program with its arguments (no shell), its output and errors appended to `output`, and
// waits for it, at most `limit`; its exit code, or -1 when it could not run or was killed.
int Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit, const std::string& output = "/dev/null");

// A snmpd of the test's own: its own configuration, community and log, listening on one loopback
// port and nowhere else, killed when the object goes. More lines of configuration (a pass_persist
// script, say) may follow the test's own.
class Snmpd {
 public:
  Snmpd(const std::string& community, const std::string& location, const std::string& moreConfig = "");
  ~Snmpd();
  Snmpd(const Snmpd&) = delete;
  Snmpd& operator=(const Snmpd&) = delete;

  bool Started() const { return pid_ > 0; }
  uint16_t Port() const { return port_; }
  std::string Log() const;

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  uint16_t port_ = 0;
};

// Whether a program is installed (the e2e tests skip without their peer).
bool Installed(const std::string& program);

}  // namespace peers
