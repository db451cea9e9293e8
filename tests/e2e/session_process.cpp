/*
 * Runs the session executable as a child process and follows it through a pipe on its stderr. The
 * constructor prepares a temporary Windows directory, Start forks, and the waiting methods call
 * Drain, which appends what arrives to err_. A status_ of 0 or more means the child has been
 * reaped, and an errFd_ of -1 that there is no pipe to read. Start must come before a wait or
 * Stop.
 */
#include "session_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#if !defined(SESSION_EXE) || !defined(LANG_DIR)
#error SESSION_EXE and LANG_DIR name the session executable and the language libraries
#endif

SessionProcess::SessionProcess(const std::map<std::string, std::vector<std::string>>& ini) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tolvex-session-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) abort();
  windir_ = made_ = tmpl;
  std::map<std::string, std::vector<std::string>> sections = ini;
  // The build's path goes in front of the test's own Language lines; the section is made if there
  // is none.
  sections["Language"].insert(sections["Language"].begin(), std::string("Path=") + LANG_DIR);
  std::ofstream out(windir_ + "/TOLVEX20.INI");
  for (const auto& [name, lines] : sections) {
    out << "[" << name << "]\r\n";
    for (const std::string& line : lines) out << line << "\r\n";
  }
}

SessionProcess::~SessionProcess() {
  if (pid_ > 0 && status_ < 0) Stop();
  if (errFd_ >= 0) close(errFd_);
  std::error_code ec;
  std::filesystem::remove_all(made_, ec);
}

void SessionProcess::Start(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) abort();
  pid_ = fork();
  if (pid_ == 0) {
    // The copy made by dup2 is not close-on-exec, so stderr survives execv while the pipe's
    // original descriptors close.
    dup2(fds[1], 2);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    setenv("TOLVEX_WINDIR", windir_.c_str(), 1);
    if (!display_) unsetenv("DISPLAY");
    std::vector<char*> argv{const_cast<char*>(SESSION_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(SESSION_EXE, argv.data());
    _exit(127);
  }
  // If the parent kept the write end, read would never report the end of the stream and WaitExit
  // would not finish draining.
  close(fds[1]);
  errFd_ = fds[0];
}

void SessionProcess::Drain(int ms) {
  pollfd p{errFd_, POLLIN, 0};
  if (errFd_ < 0 || poll(&p, 1, ms) <= 0) return;
  char buffer[4096];
  const ssize_t n = read(errFd_, buffer, sizeof buffer);
  if (n > 0) {
    err_.append(buffer, static_cast<size_t>(n));
  } else {
    close(errFd_);
    errFd_ = -1;
  }
}

bool SessionProcess::WaitFor(const std::string& text, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // The whole of err_ is searched, so text split between two reads, or read before this call, is
  // found.
  while (err_.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || errFd_ < 0) return err_.find(text) != std::string::npos;
    Drain(static_cast<int>(left.count()));
  }
  return true;
}

int SessionProcess::WaitExit(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (status_ < 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // A session ended by SIGKILL gives 128 + 9 = 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= end) return -1;
    // Reading while waiting keeps a full pipe from blocking the child before it can exit.
    Drain(20);
  }
  while (errFd_ >= 0) Drain(1000);
  return status_;
}

int SessionProcess::Stop() {
  if (status_ >= 0) return status_;
  kill(pid_, SIGTERM);
  const int code = WaitExit(10000);
  if (code >= 0) return code;
  kill(pid_, SIGKILL);
  return WaitExit(10000);
}

// Only threads that exist now are listed, so the total can fall when one ends; it is 0 when the
// task directory cannot be opened.
long SessionProcess::ContextSwitches() const {
  long total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream in(task.path() / "status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        total += std::stol(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

int FreeUdpPort() {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 in the zeroed address lets the kernel choose, and getsockname tells which port it took.
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}
