/*
 * Runs a private snmpd and the command-line SNMP tools for the tests. A Snmpd object writes its
 * configuration into a temporary directory, starts the daemon there, and stops it and removes the
 * directory when destroyed. Ready must succeed before the agent is used, since the constructor
 * does not wait. Tool collects a command's output through a temporary file, and Lines turns that
 * output into pairs of OID and value.
 */
#include "agent.h"

#include "peers/peers.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace agent {
namespace {

std::vector<std::string> InNamespace(const std::string& netns, std::vector<std::string> argv) {
  if (!netns.empty()) argv.insert(argv.begin(), {"ip", "netns", "exec", netns});
  return argv;
}

std::string Slurp(const std::filesystem::path& p) {
  std::stringstream s;
  s << std::ifstream(p).rdbuf();
  return s.str();
}

}  // namespace

// The temporary socket closes when the expression ends, so the caller can bind the number, but it
// is not reserved.
unsigned short FreePort() { return peers::LoopbackSocket().Port(); }

Snmpd::Snmpd(unsigned short port, const std::string& address, const std::string& netns)
    : address_(address), netns_(netns), port_(port) {
  char pattern[] = "/tmp/tolvex-pk2-snmpd-XXXXXX";
  if (!mkdtemp(pattern)) return;
  dir_ = pattern;
  // No syscontact line: a contact set in the configuration could not be set over SNMP.
  std::ofstream(dir_ / "snmpd.conf") << "rwcommunity " << kCommunity << " " << address << "\n"
                                     << "syslocation Tolvex transport test\n"
                                     << "sysservices 72\n";
  // snmpd saves values set over SNMP here. Keeping them in the temporary directory stops one run's
  // contact from reaching the next.
  setenv("SNMP_PERSISTENT_DIR", dir_.c_str(), 1);
  setenv("MIBS", "", 1);
  // -f keeps snmpd in the foreground, so it does not fork away from the process started here.
  pid_ = peers::Start(InNamespace(netns, {"snmpd", "-f", "-C", "-c", (dir_ / "snmpd.conf").string(), "-Lf",
                                   (dir_ / "snmpd.log").string(), "-I", "-smux",
                                   "udp:" + address + ":" + std::to_string(port)}),
               (dir_ / "snmpd.out").string());
}

bool Snmpd::Ready() {
  if (pid_ <= 0) return false;
  // Polls with a real request, without retries. Fifty unanswered polls of 0.2 seconds take about
  // ten seconds.
  for (int i = 0; i < 50; ++i) {
    int rc = -1;
    Tool({"snmpget", "-v1", "-c", kCommunity, "-t", "0.2", "-r", "0", Target(), "1.3.6.1.2.1.1.5.0"}, &rc, netns_);
    if (rc == 0) return true;
  }
  return false;
}

Snmpd::~Snmpd() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Allows 500 waits of 10 ms, about five seconds, for an orderly exit.
    for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the loop already reaped the child, this returns -1 and not 0, so SIGKILL goes only to a
    // process still running.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  if (!dir_.empty()) {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(dir_, ec);
  }
}

std::string Snmpd::Log() const { return Slurp(dir_ / "snmpd.log") + Slurp(dir_ / "snmpd.out"); }

std::string Tool(const std::vector<std::string>& argv, int* rc, const std::string& netns) {
  char pattern[] = "/tmp/tolvex-pk2-tool-XXXXXX";
  int fd = mkstemp(pattern);
  if (fd >= 0) close(fd);
  setenv("MIBS", "", 1);
  int code = peers::Run(InNamespace(netns, argv), std::chrono::seconds(60), pattern);
  if (rc) *rc = code;
  std::string out = Slurp(pattern);
  unlink(pattern);
  return out;
}

std::vector<std::pair<std::string, std::string>> Lines(const std::string& output) {
  std::vector<std::pair<std::string, std::string>> out;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    size_t space = line.find(' ');
    // With -On a binding starts with a dot; error texts and continuation lines do not and are
    // dropped.
    if (line.empty() || line[0] != '.' || space == std::string::npos) continue;
    std::string value = line.substr(space + 1);
    // The size check keeps a lone quote from counting as both opening and closing.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    out.emplace_back(line.substr(0, space), value);
  }
  return out;
}

bool Installed(const std::string& program) { return peers::Installed(program); }

}  // namespace agent
