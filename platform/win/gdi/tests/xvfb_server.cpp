/*
 * Runs a private X server as a child process and sends it input through xdotool. Start picks a
 * display number, launches the server and exports DISPLAY, which later xdotool processes inherit
 * through environ, so Start must come before Xdotool. The destructor stops the server.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until the spawn returns.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

bool OnPath(const char* tool) {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    if (access((std::string(dir) + tool).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace

bool XvfbServer::Available() { return OnPath("Xvfb") && OnPath("xdotool"); }

bool XvfbServer::Start(int width, int height) {
  // The process id spreads the starting points over 90 to 189, so parallel tests seldom try the
  // same number first: id 12345 starts at 135. A socket or a lock file marks a number as taken.
  for (int n = 90 + getpid() % 100; n < 400 && display_.empty(); ++n) {
    std::string sock = "/tmp/.X11-unix/X" + std::to_string(n), lock = "/tmp/.X" + std::to_string(n) + "-lock";
    if (access(sock.c_str(), F_OK) != 0 && access(lock.c_str(), F_OK) != 0) display_ = ":" + std::to_string(n);
  }
  if (display_.empty()) return false;
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  pid_ = Spawn({"Xvfb", display_, "-screen", "0", screen, "-nolisten", "tcp"});
  if (pid_ <= 0) return false;
  setenv("DISPLAY", display_.c_str(), 1);
  // The server is up once its socket is there (up to 5 s).
  std::string sock = "/tmp/.X11-unix/X" + display_.substr(1);
  for (int i = 0; i < 100; ++i) {
    if (access(sock.c_str(), F_OK) == 0) return true;
    usleep(50000);
  }
  // pid_ stays set, so the destructor still ends a server that was too slow.
  return false;
}

bool XvfbServer::Xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> all{"xdotool"};
  all.insert(all.end(), args.begin(), args.end());
  pid_t p = Spawn(all);
  if (p <= 0) return false;
  int status = 0;
  // Returns once xdotool has exited; death by a signal counts as failure, like a nonzero exit
  // code.
  waitpid(p, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

XvfbServer::~XvfbServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Collects the ended server, so no zombie process is left behind.
    waitpid(pid_, nullptr, 0);
  }
}
