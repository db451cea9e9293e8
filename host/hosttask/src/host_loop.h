// The host task's message loop with the broker's posts: each turn handles at most one window
// message and delivers the broker posts queued before it; the loop waits for window messages only
// while no post is pending. QVYIELD lets the session's other tasks run.
#pragma once

#include <functional>

#include "windows.h"

namespace hosttask {

class HostLoop {
 public:
  HostLoop();   // installs the session's yield as the broker's
  ~HostLoop();  // and takes it out again before the module's code goes
  HostLoop(const HostLoop&) = delete;
  HostLoop& operator=(const HostLoop&) = delete;

  // Runs until WM_QUIT and answers its exit code.
  int Run();
  // Turns the loop, without waiting, until done() holds or `turns` turns have passed; WM_QUIT is
  // not taken off the queue meanwhile. Answers done().
  bool RunUntil(const std::function<bool()>& done, int turns);
  // Offered every window message before it is dispatched; true keeps it from dispatch (the
  // desktop's accelerators).
  void SetPreTranslate(std::function<bool(MSG*)> preTranslate) { preTranslate_ = std::move(preTranslate); }

 private:
  // One turn: true when it found a window message or delivered a post.
  bool Turn(bool* quit, int* exitCode);
  std::function<bool(MSG*)> preTranslate_;
};

}  // namespace hosttask
