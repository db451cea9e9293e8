#include "farpool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "farpool_debug.h"

namespace farpool {
namespace {

constexpr size_t kRememberedFrees = 4096;

struct BlockInfo {
  uint32_t size;
  uint64_t serial;
};

// Every live block is known by address, so sizes can be answered and bad frees are recognised
// without reading memory the pool does not own.
struct Pool {
  std::mutex lock;
  std::unordered_map<const void*, BlockInfo> live;
  // The addresses of the last kRememberedFrees blocks freed and not handed out again, each with the
  // number of its free: a second free of one is a double free. Older ones are forgotten (a free of one
  // is then an unknown pointer's, refused all the same), so the pool does not grow with every address
  // ever freed.
  std::unordered_map<const void*, uint64_t> freed;
  std::deque<std::pair<const void*, uint64_t>> freeOrder;
  uint64_t frees = 0;
  std::vector<const void*> unknownFrees;
  std::vector<const void*> doubleFrees;
  uint64_t serial = 0;
  long failAfter = -1;
  bool debug = false;

  Pool() {
    const char* env = std::getenv("TOLVEX_FARPOOL_DEBUG");
    debug = env && *env && std::strcmp(env, "0") != 0;
  }
  ~Pool() {
    if (!debug) return;
    Report r = Snapshot();
    if (!r.Clean()) std::fprintf(stderr, "FARPOOL: %s", r.Text().c_str());
  }

  void RememberFree(const void* p) {
    freed[p] = ++frees;
    freeOrder.emplace_back(p, frees);
    if (freeOrder.size() <= kRememberedFrees) return;
    const auto [oldest, number] = freeOrder.front();
    freeOrder.pop_front();
    if (auto it = freed.find(oldest); it != freed.end() && it->second == number) freed.erase(it);
  }

  Report Snapshot() {
    Report r;
    for (const auto& [p, info] : live) r.leaked.push_back({p, info.size, info.serial});
    r.unknownFrees = unknownFrees;
    r.doubleFrees = doubleFrees;
    return r;
  }
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

std::string Report::Text() const {
  std::ostringstream out;
  out << leaked.size() << " leaked block(s), " << unknownFrees.size() << " free(s) of unknown pointers, "
      << doubleFrees.size() << " double free(s)\n";
  for (const auto& b : leaked)
    out << "  leaked " << b.size << " bytes at " << b.address << " (allocation " << b.serial << ")\n";
  for (const void* p : unknownFrees) out << "  unknown free of " << p << "\n";
  for (const void* p : doubleFrees) out << "  double free of " << p << "\n";
  return out.str();
}

Report GetReport() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  return pool.Snapshot();
}

Report TakeBadFrees() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  Report r;
  r.unknownFrees.swap(pool.unknownFrees);
  r.doubleFrees.swap(pool.doubleFrees);
  return r;
}

size_t LiveBlocks() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  return pool.live.size();
}

uint64_t AllocationSerial() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  return pool.serial;
}

void SetDebug(bool on) {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  pool.debug = on;
}

bool DebugOn() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  return pool.debug;
}

void FailAllocationAfter(long n) {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  pool.failAfter = n < 0 ? -1 : n;
}

}  // namespace farpool

extern "C" {

void* GLOBALALLOCPOINTER(DWORD size) {
  farpool::Pool& pool = farpool::ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  if (pool.failAfter >= 0 && pool.failAfter-- == 0) return nullptr;
  // calloc(0) may answer null or a shared pointer; one byte keeps every block distinct.
  void* p = std::calloc(size ? size : 1, 1);
  if (!p) return nullptr;
  pool.freed.erase(p);
  pool.live[p] = {size, ++pool.serial};
  return p;
}

BOOL GLOBALFREEPOINTER(void* p) {
  if (!p) return FALSE;
  farpool::Pool& pool = farpool::ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  auto it = pool.live.find(p);
  if (it == pool.live.end()) {
    (pool.freed.count(p) ? pool.doubleFrees : pool.unknownFrees).push_back(p);
    return FALSE;
  }
  pool.live.erase(it);
  pool.RememberFree(p);
  std::free(p);
  return TRUE;
}

DWORD FarBlockSize(const void* p) {
  farpool::Pool& pool = farpool::ThePool();
  std::lock_guard<std::mutex> g(pool.lock);
  auto it = pool.live.find(p);
  return it == pool.live.end() ? 0xFFFFFFFFu : it->second.size;
}

}  // extern "C"
