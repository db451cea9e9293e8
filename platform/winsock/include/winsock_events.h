// The event loop behind WSAAsyncSelect: the desktop session's poll loop and its PostMessage by default;
// a test without a session may install a loop of its own.
#pragma once

#include <functional>

#include "wintypes.h"

namespace winsock {

class EventHost {
 public:
  virtual ~EventHost() = default;
  // Calls readable from the loop whenever fd has data, while the watch is not paused; answers a watch
  // number above 0, or 0 when the descriptor cannot be watched.
  virtual int Watch(int fd, std::function<void()> readable) = 0;
  virtual void Pause(int watch, bool paused) = 0;
  virtual void Unwatch(int watch) = 0;
  virtual BOOL Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// null goes back to the session; without one WSAAsyncSelect fails with WSAENETDOWN.
void SetEventHost(EventHost* host);

}  // namespace winsock
