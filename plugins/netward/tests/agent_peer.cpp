/*
 * Runs a private snmpd in a temporary directory and queries it with the net-snmp tools. The
 * constructor writes the configuration, starts the agent and returns once it answers, or stops it
 * if it never does. The destructor stops the process before it removes the directory.
 */
#include "agent_peer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "peers/peers.h"

AgentPeer::AgentPeer(const std::string& community, const std::vector<std::string>& views) : community_(community) {
  char pattern[] = "/tmp/netward-agent-XXXXXX";
  if (!mkdtemp(pattern)) return;
  dir_ = pattern;
  {
    // The probe finds a free port and is closed at the end of this block, before snmpd binds the
    // same port.
    peers::LoopbackSocket probe;
    port_ = probe.Port();
  }
  std::ofstream conf(dir_ / "snmpd.conf");
  conf << "rwcommunity " << community << " 127.0.0.1" << (views.empty() ? "" : " -V netward") << "\n";
  for (const std::string& v : views) conf << "view netward included " << v << "\n";
  conf << "syslocation lab\nsysservices 72\n";
  conf.close();
  // Keeps the agent's persistent files inside the temporary directory.
  setenv("SNMP_PERSISTENT_DIR", dir_.c_str(), 1);
  setenv("MIBS", "", 1);
  pid_ = peers::Start({"snmpd", "-f", "-C", "-c", (dir_ / "snmpd.conf").string(), "-Lf", (dir_ / "snmpd.log").string(),
                       "-I", "-smux", "udp:" + Address()},
                      (dir_ / "snmpd.out").string());
  // Ready once it answers.
  for (int i = 0; pid_ > 0 && i < 100; ++i) {
    if (!Tool("snmpget", {".1.3.6.1.2.1.1.5.0"}).empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Stop();
}

AgentPeer::~AgentPeer() {
  Stop();
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

void AgentPeer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waits up to 5 seconds, 500 times 10 ms, and collects the exit status so that no zombie is
  // left.
  for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  pid_ = -1;
}

std::vector<std::string> AgentPeer::Tool(const std::string& tool, const std::vector<std::string>& names) const {
  // The output file is named after the tool, so two runs of one tool must not overlap. The old
  // file goes first, lest its lines be read again.
  const std::filesystem::path out = dir_ / (tool + ".out");
  std::filesystem::remove(out);
  std::vector<std::string> argv = {tool, "-v1", "-c", community_, "-t", "2", "-r", "1", "-On", "-Oq", "-Ot", "-Oe",
                                   "-OU", "-Ox", Address()};
  argv.insert(argv.end(), names.begin(), names.end());
  if (peers::Run(argv, std::chrono::seconds(60), out.string()) != 0) return {};
  std::vector<std::string> lines;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    // Names are printed with a leading dot, so a line without one continues the value above it.
    if (line[0] == '.' || lines.empty()) lines.push_back(line);
    else lines.back() += " " + line;
  }
  return lines;
}
