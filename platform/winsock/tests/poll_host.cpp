/*
 * Keeps watches in a map by number and runs their callbacks from Poll, on the caller's thread;
 * Post only queues, and Pump alternates between emptying that queue and polling.
 */
#include "poll_host.h"

#include <poll.h>

#include <vector>

int PollHost::Watch(int fd, std::function<void()> readable) {
  if (fd < 0) return 0;
  watches_[next_] = {fd, false, std::move(readable)};
  // Numbers start at 1, because 0 means no watch.
  return next_++;
}

void PollHost::Pause(int watch, bool paused) {
  auto it = watches_.find(watch);
  if (it != watches_.end()) it->second.paused = paused;
}

void PollHost::Unwatch(int watch) { watches_.erase(watch); }

BOOL PollHost::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (posted.size() >= queueLimit) return FALSE;
  posted.push_back({window, message, wParam, lParam});
  return TRUE;
}

bool PollHost::Poll(int ms) {
  std::vector<pollfd> fds;
  std::vector<int> ids;
  for (const auto& [id, e] : watches_)
    if (!e.paused) {
      fds.push_back({e.fd, POLLIN, 0});
      ids.push_back(id);
    }
  if (fds.empty()) return false;
  if (poll(fds.data(), fds.size(), ms) <= 0) return false;
  bool ran = false;
  for (size_t i = 0; i < fds.size(); ++i) {
    // Looked up again by number, since an earlier callback in this round may have removed the
    // watch.
    auto it = watches_.find(ids[i]);
    if (it == watches_.end() || !(fds[i].revents & POLLIN)) continue;
    it->second.readable();
    ran = true;
  }
  return ran;
}

void PollHost::Pump(const std::function<void(const Posted&)>& deliver, int ms) {
  for (;;) {
    while (!posted.empty()) {
      Posted p = posted.front();
      posted.pop_front();
      deliver(p);
    }
    // A callback may run without posting, so only an idle Poll ends the loop.
    if (!Poll(ms) && posted.empty()) return;
  }
}
