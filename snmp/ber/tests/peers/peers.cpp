/*
 * Starts programs, waits for them with a time limit, and exchanges datagrams with them over
 * 127.0.0.1. Run is Start followed by Wait, while Snmpd uses Start in its constructor and Wait in
 * its destructor, so the daemon lives as long as the object. Constructors report failure through
 * state, not exceptions: a socket's port stays 0 and a daemon's process id stays -1.
 */
#include "peers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace peers {
namespace {

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}


// Waits for the child at most `limit`; kills it past that.
int Wait(pid_t pid, std::chrono::milliseconds limit) {
  // The steady clock is used so that a change of the system time cannot stretch or cut the limit.
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child must still be reaped, or it would stay a zombie until the test process
      // ends.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Death by a signal has no exit code and is reported as -1, like the timeout.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

pid_t Start(const std::vector<std::string>& argv, const std::string& output) {
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn call; exec takes non-const
  // pointers but does not write through them.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Must come after the open of descriptor 1, because actions run in order and this copies what 1
  // then refers to.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

LoopbackSocket::LoopbackSocket() {
  // Close-on-exec keeps the socket out of the programs Start spawns.
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = Loopback(0);
  socklen_t len = sizeof a;
  // Binding to port 0 makes the kernel choose, and getsockname then writes the chosen port back
  // into a.
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    return;
  port_ = ntohs(a.sin_port);
}

LoopbackSocket::~LoopbackSocket() {
  if (fd_ >= 0) close(fd_);
}

bool LoopbackSocket::SendTo(uint16_t port, const std::vector<uint8_t>& datagram) const {
  sockaddr_in a = Loopback(port);
  return sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
         static_cast<ssize_t>(datagram.size());
}

std::optional<std::vector<uint8_t>> LoopbackSocket::Receive(std::chrono::milliseconds wait) const {
  pollfd p{fd_, POLLIN, 0};
  // A timeout gives 0 and an error -1; both come back as no datagram.
  if (poll(&p, 1, static_cast<int>(wait.count())) != 1) return std::nullopt;
  // Larger than any UDP payload over IPv4, so recv cannot cut a datagram short. An empty datagram
  // gives an empty vector, which differs from nullopt.
  std::vector<uint8_t> buf(65536);
  ssize_t n = recv(fd_, buf.data(), buf.size(), 0);
  if (n < 0) return std::nullopt;
  buf.resize(static_cast<size_t>(n));
  return buf;
}

int Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit, const std::string& output) {
  pid_t pid = Start(argv, output);
  return pid < 0 ? -1 : Wait(pid, limit);
}

bool Installed(const std::string& program) {
  for (const char* dir : {"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/"})
    if (access((std::string(dir) + program).c_str(), X_OK) == 0) return true;
  return false;
}

Snmpd::Snmpd(const std::string& community, const std::string& location, const std::string& moreConfig) {
  char pattern[] = "/tmp/tolvex-snmpd-XXXXXX";
  if (!mkdtemp(pattern)) return;
  dir_ = pattern;
  // The kernel picks a free port; it is released just before snmpd binds it.
  {
    LoopbackSocket probe;
    port_ = probe.Port();
  }
  // The temporary stream is closed at the end of this statement, so the configuration is written
  // before snmpd starts.
  std::ofstream(dir_ / "snmpd.conf") << "rocommunity " << community << " 127.0.0.1\n"
                                     << "syslocation " << location << "\n"
                                     << "syscontact tolvex-test\n"
                                     << "sysservices 72\n"
                                     << moreConfig;
  // These change the test process's own environment, which Start hands to the child.
  setenv("SNMP_PERSISTENT_DIR", dir_.c_str(), 1);
  setenv("MIBS", "", 1);
  // -C: no other configuration; -I -smux: no SMUX listener; the one address: no other socket.
  pid_ = Start({"snmpd", "-f", "-C", "-c", (dir_ / "snmpd.conf").string(), "-Lf", (dir_ / "snmpd.log").string(),
                "-I", "-smux", "udp:127.0.0.1:" + std::to_string(port_)},
               (dir_ / "snmpd.out").string());
}

Snmpd::~Snmpd() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // snmpd must be gone before its directory is removed; after five seconds Wait kills it.
    Wait(pid_, std::chrono::seconds(5));
  }
  if (!dir_.empty()) {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

std::string Snmpd::Log() const {
  std::stringstream s;
  s << std::ifstream(dir_ / "snmpd.log").rdbuf() << std::ifstream(dir_ / "snmpd.out").rdbuf();
  return s.str();
}

}  // namespace peers
