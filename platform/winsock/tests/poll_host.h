// An event host for tests that run without a desktop session: poll(2) over the watched descriptors,
// and posted notifications kept in a queue for the test to deliver.
#pragma once

#include <deque>
#include <functional>
#include <map>

#include "winsock_events.h"

class PollHost : public winsock::EventHost {
 public:
  struct Posted {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  PollHost() { winsock::SetEventHost(this); }
  ~PollHost() override { winsock::SetEventHost(nullptr); }

  int Watch(int fd, std::function<void()> readable) override;
  void Pause(int watch, bool paused) override;
  void Unwatch(int watch) override;
  BOOL Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // Waits up to ms for a watched descriptor that is not paused to become readable and runs the
  // callbacks of those that are; answers whether any ran.
  bool Poll(int ms);
  // Polls and hands every posted notification to deliver, until ms pass with nothing to do.
  void Pump(const std::function<void(const Posted&)>& deliver, int ms);

  std::deque<Posted> posted;
  size_t queueLimit = 1000;  // posts beyond it fail, as a full queue does
  int watches() const { return static_cast<int>(watches_.size()); }

 private:
  struct Entry {
    int fd;
    bool paused;
    std::function<void()> readable;
  };
  std::map<int, Entry> watches_;
  int next_ = 1;
};
