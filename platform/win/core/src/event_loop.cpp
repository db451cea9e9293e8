/*
 * Waits on a set of file descriptors and runs the callback of each one that is ready. Watches live
 * in a map under numbers from 1 up, and Poll builds its descriptor list from that map on every
 * call. Wake writes to an eventfd that Poll always puts first; Poll notes the wake in a flag,
 * which TakeWake reads and clears. Child processes use the same path, through a pidfd that becomes
 * readable when the child ends.
 */
#include "event_loop.h"

#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace win {

// Nonblocking, because Poll reads it until nothing is left and would otherwise hang there.
EventLoop::EventLoop() { wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

EventLoop::~EventLoop() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

int EventLoop::Watch(int fd, short events, Callback cb) {
  int id = nextId_++;
  watches_[id] = Entry{fd, events, std::make_shared<const Callback>(std::move(cb))};
  return id;
}

void EventLoop::Change(int watch, short events) {
  auto it = watches_.find(watch);
  if (it != watches_.end()) it->second.events = events;
}

// Only forgets the watch; the descriptor stays open and closing it is up to whoever registered it.
void EventLoop::Unwatch(int watch) { watches_.erase(watch); }

void EventLoop::WatchChild(int pid, std::function<void(int status)> onExit) {
  int pfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pfd < 0) {
    // Without pidfds the child is reaped without a report when it ends.
    std::fprintf(stderr, "session: cannot watch process %d: errno %d\n", pid, errno);
    return;
  }
  // The callback needs its own watch number, which exists only after Watch returns, so it reads it
  // later through this shared cell.
  auto id = std::make_shared<int>(0);
  *id = Watch(pfd, POLLIN, [this, pid, pfd, id, onExit = std::move(onExit)](int, short) {
    int status = 0;
    // A result of 0 means that the child has not ended yet, so the watch stays in place.
    if (waitpid(pid, &status, WNOHANG) == 0) return;
    int self = *id;
    auto keep = onExit;
    close(pfd);
    Unwatch(self);  // the loop lets go of this callback; the report runs from copies
    if (keep) keep(status);
  });
}

void EventLoop::Wake() {
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

bool EventLoop::TakeWake() {
  bool w = woken_;
  woken_ = false;
  return w;
}

bool EventLoop::Poll(int timeoutMs) {
  fds_.clear();
  ids_.clear();
  fds_.push_back(pollfd{wakeFd_, POLLIN, 0});
  ids_.push_back(0);
  // The list is fixed before waiting: a watch that a callback adds is polled from the next call
  // on.
  for (auto& [id, e] : watches_) {
    fds_.push_back(pollfd{e.fd, e.events, 0});
    ids_.push_back(id);
  }
  int n = poll(fds_.data(), fds_.size(), timeoutMs);
  // Covers both a timeout and a failed poll, such as one interrupted by a signal.
  if (n <= 0) return false;
  bool any = false;
  if (fds_[0].revents) {
    uint64_t v;
    // One read resets the eventfd's counter and the next fails, which ends the loop. Several wakes
    // before a Poll therefore count as one.
    while (read(wakeFd_, &v, sizeof v) > 0) {
    }
    woken_ = true;
    any = true;
  }
  for (size_t i = 1; i < fds_.size(); ++i) {
    if (!fds_[i].revents) continue;
    auto it = watches_.find(ids_[i]);  // an earlier callback may have removed it
    if (it == watches_.end()) continue;
    std::shared_ptr<const Callback> cb = it->second.cb;
    (*cb)(fds_[i].fd, fds_[i].revents);
    any = true;
  }
  return any;
}

}  // namespace win
