// The session executable run as an operator runs it: a process of its own, headless, with a Windows
// directory of the test's, its stderr read by the test.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

class SessionProcess {
 public:
  // A fresh Windows directory whose TOLVEX20.INI holds the given sections (section -> "key=value" lines),
  // with the language libraries of the build.
  explicit SessionProcess(const std::map<std::string, std::vector<std::string>>& ini = {});
  ~SessionProcess();
  SessionProcess(const SessionProcess&) = delete;
  SessionProcess& operator=(const SessionProcess&) = delete;

  const std::string& windir() const { return windir_; }
  // Uses another Windows directory (one the test has made unusable, say), which stays the test's.
  void SetWindir(const std::string& dir) { windir_ = dir; }

  // The session shows its desktop on the display of the test's environment (an Xvfb of its own)
  // instead of running headless.
  void UseDisplay() { display_ = true; }
  void Start(const std::vector<std::string>& args = {});
  // Reads stderr until it holds text (true) or ms pass or the process ends (false).
  bool WaitFor(const std::string& text, int ms);
  // Ends the session with SIGTERM (unless it ended already); its exit code, or 128 + the signal.
  int Stop();
  // Waits up to ms for the session to end by itself; its exit code, or -1 when it still runs.
  int WaitExit(int ms);
  // Voluntary and involuntary context switches of all its threads so far.
  long ContextSwitches() const;
  const std::string& err() const { return err_; }
  pid_t pid() const { return pid_; }

 private:
  void Drain(int ms);

  std::string windir_;
  std::string made_;  // the directory made here, removed at the end
  pid_t pid_ = -1;
  int errFd_ = -1;
  int status_ = -1;
  std::string err_;
  bool display_ = false;
};

// A UDP port on 127.0.0.1 that nothing holds now.
int FreeUdpPort();
