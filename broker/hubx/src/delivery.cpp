// Sending, posting and delivering broker messages.
#include "broker.h"

namespace hubx {

Broker& TheBroker() {
  static Broker broker;
  return broker;
}

bool Broker::Enqueue(PARAMSTRUCT* ps, bool limited) {
  if (limited && queuedMessages >= postLimit) return false;
  ++queuedMessages;
  params.Mark(ps, ParamPool::State::Queued);
  uint32_t generation = ps->receiverId == HUBX_REGISTRY_ID ? 0 : registry.Slot(ps->receiverId).generation;
  posts.push_back({ps, nullptr, nullptr, generation, postSeq++});
  return true;
}

namespace {

LRESULT Deliver(Broker& b, PARAMSTRUCT* ps) {
  if (ps->receiverId == HUBX_REGISTRY_ID) return b.RegistryMessage(*ps);
  const Entry* e = b.registry.Find(ps->receiverId);
  if (!e) return b.Fail(HUBX_ERR_NO_RECEIVER);
  // Copied out first: the handler may unregister its own or any other entry.
  GATEPROC gate = e->gate;
  void* object = e->object;
  return gate(object, ps);
}

}  // namespace

size_t DispatchPosts() {
  Broker& b = TheBroker();
  const uint64_t end = b.postSeq;
  size_t handled = 0;
  while (!b.posts.empty() && b.posts.front().seq < end) {
    QueuedPost post = b.posts.front();
    b.posts.pop_front();
    ++handled;
    if (!post.ps) {
      post.call(post.arg);
      continue;
    }
    --b.queuedMessages;
    const PARAMSTRUCT* ps = post.ps;
    const Entry* e = b.registry.Find(ps->receiverId);
    if (e && (ps->receiverId == HUBX_REGISTRY_ID || e->generation == post.generation)) {
      b.params.Mark(post.ps, ParamPool::State::Out);
      Deliver(b, post.ps);
      b.params.Put(post.ps, ParamPool::State::Out);
    } else {
      ++b.droppedPosts;
      b.params.Put(post.ps, ParamPool::State::Queued);
    }
  }
  return handled;
}

size_t PostsPending() { return TheBroker().posts.size(); }
void SetPostLimit(size_t limit) { TheBroker().postLimit = limit; }
size_t PostLimit() { return TheBroker().postLimit; }
void SetYieldHook(YieldHook hook) { TheBroker().yieldHook = hook; }
void SetCurrentObject(DWORD id) { TheBroker().currentObject = id; }

void SetObjectState(DWORD objectId, WORD state) {
  Broker& b = TheBroker();
  auto it = b.watches.find(objectId);
  if (it == b.watches.end()) return;
  for (const Watch& w : it->second) {
    PARAMSTRUCT* ps = b.params.Get();
    if (!ps) return;
    ps->senderId = HUBX_REGISTRY_ID;
    ps->receiverId = w.watcher;
    ps->message = w.message;
    ps->param1 = objectId;
    ps->param2 = state;
    b.Enqueue(ps, false);
  }
}

void* ObjectPointer(DWORD id) {
  const Entry* e = TheBroker().registry.Find(id);
  return e ? e->object : nullptr;
}

DWORD ClassOf(DWORD id) {
  const Entry* e = TheBroker().registry.Find(id);
  return e ? e->classId : 0;
}

bool IdInUse(DWORD id) { return TheBroker().registry.Find(id) != nullptr; }
DWORD ReserveObjectId(DWORD wanted) { return TheBroker().registry.Reserve(wanted); }
void ReleaseReservation(DWORD id) { TheBroker().registry.Unreserve(id); }

Report GetReport() {
  Broker& b = TheBroker();
  Report r;
  r.outstandingParamStructs = b.params.Outstanding() - b.queuedMessages;
  r.badFrees = b.badFrees;
  r.droppedPosts = b.droppedPosts;
  r.registeredObjects = b.registry.ObjectCount();
  r.registeredClasses = b.registry.ClassCount();
  return r;
}

void FailParamStructAfter(long n) { TheBroker().params.FailAfter(n); }

void Reset() {
  Broker& b = TheBroker();
  // Deferred calls still run: they end the lives of objects that are already unregistered.
  while (!b.posts.empty()) {
    QueuedPost post = b.posts.front();
    b.posts.pop_front();
    if (!post.ps) post.call(post.arg);
  }
  b.params.Clear();
  b.registry.Clear();
  b.watches.clear();
  b.queuedMessages = 0;
  b.postLimit = 4096;
  b.postSeq = 0;
  b.currentObject = 0;
  b.yieldHook = nullptr;
  b.lastError = HUBX_ERR_NONE;
  b.badFrees = 0;
  b.droppedPosts = 0;
}

}  // namespace hubx

using hubx::ParamPool;
using hubx::TheBroker;

extern "C" {

PARAMSTRUCT* HUBXGETPARAMSTRUCT(void) {
  PARAMSTRUCT* ps = TheBroker().params.Get();
  if (!ps) TheBroker().lastError = HUBX_ERR_NO_PARAMSTRUCT;
  return ps;
}

void HUBXFREEPARAMSTRUCT(PARAMSTRUCT* ps) {
  hubx::Broker& b = TheBroker();
  if (!ps) return;
  if (!b.params.Put(ps, ParamPool::State::Out)) {
    ++b.badFrees;
    b.lastError = HUBX_ERR_BAD_PARAMSTRUCT;
  }
}

LRESULT _PSEND_MESSAGE(PARAMSTRUCT* ps) {
  hubx::Broker& b = TheBroker();
  if (!b.params.Is(ps, ParamPool::State::Out)) return b.Fail(HUBX_ERR_BAD_PARAMSTRUCT);
  return hubx::Deliver(b, ps);
}

LRESULT _PPOST_MESSAGE(PARAMSTRUCT* ps) {
  hubx::Broker& b = TheBroker();
  if (!b.params.Is(ps, ParamPool::State::Out)) return b.Fail(HUBX_ERR_BAD_PARAMSTRUCT);
  WORD error = HUBX_ERR_NONE;
  if (!b.registry.Find(ps->receiverId))
    error = HUBX_ERR_NO_RECEIVER;
  else if (!b.Enqueue(ps, true))
    error = HUBX_ERR_QUEUE_FULL;
  if (error == HUBX_ERR_NONE) return 1;
  b.params.Put(ps, ParamPool::State::Out);  // the broker frees a post it does not queue too
  return b.Fail(error);
}

void HUBXDEFERCALL(void (*fn)(void*), void* arg) {
  if (fn) TheBroker().posts.push_back({nullptr, fn, arg, 0, TheBroker().postSeq++});
}

WORD ERROR_CODE(void) { return TheBroker().lastError; }

DWORD MAKE_GLOBAL_ID(DWORD id) {
  constexpr DWORD kNodeBits = 0x03FF0000u, kLocalNode = 0;
  return (id & kNodeBits) ? id : (id | (kLocalNode << 16));
}

void QVYIELD(void) {
  if (hubx::YieldHook hook = TheBroker().yieldHook) hook();
  hubx::DispatchPosts();
}

}  // extern "C"
