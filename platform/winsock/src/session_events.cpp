// The desktop session as the event host of WSAAsyncSelect: its poll loop watches the descriptors and
// its PostMessage delivers the notifications.
#include <poll.h>

#include "socket_table.h"
#include "win_session.h"
#include "win_user.h"

namespace winsock {
namespace {

class SessionEventHost : public EventHost {
 public:
  int Watch(int fd, std::function<void()> readable) override {
    win::Session* s = win::Session::Current();
    if (!s) return 0;
    return s->WatchFd(fd, POLLIN, [readable = std::move(readable)](int, short revents) {
      if (revents & (POLLIN | POLLERR)) readable();
    });
  }
  void Pause(int watch, bool paused) override {
    if (win::Session* s = win::Session::Current()) s->ChangeFdEvents(watch, paused ? 0 : POLLIN);
  }
  void Unwatch(int watch) override {
    if (win::Session* s = win::Session::Current()) s->UnwatchFd(watch);
  }
  BOOL Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    return PostMessage(window, message, wParam, lParam);
  }
};

}  // namespace

EventHost* SessionHost() {
  static SessionEventHost host;
  return win::Session::Current() ? &host : nullptr;
}

}  // namespace winsock
