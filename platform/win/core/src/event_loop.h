// The session's one poll loop over every file descriptor that can wake a task: sockets registered by
// other layers, exited child processes (pidfds) and the wake descriptor that signals and Stop write to.
#pragma once

#include <poll.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace win {

class EventLoop {
 public:
  using Callback = std::function<void(int fd, short revents)>;

  EventLoop();
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  int Watch(int fd, short events, Callback cb);
  void Change(int watch, short events);
  void Unwatch(int watch);
  void WatchChild(int pid, std::function<void(int status)> onExit);

  // Waits up to timeoutMs (-1: without limit) and runs the callbacks of ready descriptors; answers whether
  // any ran or a wake was received.
  bool Poll(int timeoutMs);
  // Watches other than the wake descriptor: something outside the session can still wake it.
  bool HasExternalSources() const { return !watches_.empty(); }

  // Async-signal-safe: makes the current or next Poll return.
  void Wake();
  bool TakeWake();

 private:
  struct Entry {
    int fd;
    short events;
    // Shared, so that a callback that unwatches itself lives on while it runs, without a copy of
    // the function at every event.
    std::shared_ptr<const Callback> cb;
  };
  int wakeFd_ = -1;
  bool woken_ = false;
  int nextId_ = 1;
  std::map<int, Entry> watches_;
  std::vector<pollfd> fds_;
  std::vector<int> ids_;
};

}  // namespace win
