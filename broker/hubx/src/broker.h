// The one broker of the session: tables, structures, the post queue and the watches.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "hubx.h"
#include "hubx_host.h"
#include "param_pool.h"
#include "registry.h"

namespace hubx {

struct QueuedPost {
  PARAMSTRUCT* ps;  // null for a deferred call
  void (*call)(void*);
  void* arg;
  uint32_t generation;  // the receiver's registration when posted; a later one does not get it
  uint64_t seq;
};

struct Watch {
  DWORD watcher;
  WORD message;
};

struct Broker {
  ParamPool params;
  Registry registry;
  std::deque<QueuedPost> posts;
  size_t queuedMessages = 0;  // entries of `posts` that are messages, which the limit counts
  size_t postLimit = 4096;
  uint64_t postSeq = 0;
  std::unordered_map<DWORD, std::vector<Watch>> watches;  // watched object -> watchers
  DWORD currentObject = 0;
  YieldHook yieldHook = nullptr;
  WORD lastError = HUBX_ERR_NONE;
  size_t badFrees = 0;
  size_t droppedPosts = 0;

  LRESULT Fail(WORD code) {
    lastError = code;
    return -1;
  }
  // Object 1's answer to one message.
  LRESULT RegistryMessage(const PARAMSTRUCT& ps);
  // Queues without the limit: the host's own notifications must not be lost to a full queue.
  bool Enqueue(PARAMSTRUCT* ps, bool limited);
  void Unregistered(DWORD id);
};

Broker& TheBroker();

}  // namespace hubx
