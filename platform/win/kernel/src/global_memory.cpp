#include "global_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>
#include <string>

#include "win_memory.h"

namespace win::kernel {

GlobalHeap& Heap() {
  static GlobalHeap heap;
  return heap;
}

void FreeAllGlobalBlocks() {
  GlobalHeap& h = Heap();
  h.table.Clear();
  h.byAddress.clear();
  h.inUse = 0;
}

namespace {

// Flags a block keeps; the others only steer one call.
constexpr UINT kKeptFlags = GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_DDESHARE | GMEM_NOTIFY;


// Free memory of this process: what the system has available, within its address-space limit.
uint64_t SystemFree() {
  uint64_t avail = 0;
  std::ifstream in("/proc/meminfo");
  std::string key;
  uint64_t kb;
  std::string unit;
  while (in >> key >> kb) {
    std::getline(in, unit);
    if (key == "MemAvailable:") {
      avail = kb * 1024;
      break;
    }
  }
  if (!avail) avail = static_cast<uint64_t>(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  rlimit rl{};
  if (getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
    avail = std::min<uint64_t>(avail, rl.rlim_cur);
  return avail;
}

DWORD Clamp32(uint64_t v) { return static_cast<DWORD>(std::min<uint64_t>(v, 0xFFFFFFFFu)); }

// Within the test cap, and for a large block within what the system has free: the zero pages of a
// block are only promised, and a request past the memory there is (a size from damaged data) would
// end the session later, when they are touched. Small blocks skip the system figure, which costs a
// file read.
constexpr uint64_t kLargeBlock = 16u << 20;
bool Fits(const GlobalHeap& h, uint64_t extra) {
  if (h.limit && h.inUse + extra > h.limit) return false;
  return extra < kLargeBlock || extra <= SystemFree();
}

}  // namespace

}  // namespace win::kernel

using win::kernel::GlobalBlock;
using win::kernel::Heap;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  auto& heap = Heap();
  if (!win::kernel::Fits(heap, bytes)) return 0;
  auto block = std::make_unique<GlobalBlock>();
  const DWORD capacity = std::max<DWORD>(bytes, 1);
  block->bytes = win::kernel::ZeroedBytes(capacity);
  if (!block->bytes) return 0;
  block->size = bytes;
  block->capacity = capacity;
  block->flags = flags & win::kernel::kKeptFlags;
  const uint8_t* at = block->bytes.get();
  const HGLOBAL h = heap.table.Add(std::move(block));
  if (!h) return 0;
  heap.byAddress[at] = h;
  heap.inUse += bytes;
  return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL h, DWORD bytes, UINT flags) {
  auto& heap = Heap();
  GlobalBlock* b = heap.table.Get(h);
  if (!b) return 0;
  if (flags & GMEM_MODIFY) {
    // Only the moveable and discardable properties change; the size stays.
    b->flags = (b->flags & ~(GMEM_MOVEABLE | GMEM_DISCARDABLE)) |
               (flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE));
    return h;
  }
  if (bytes > b->size && !win::kernel::Fits(heap, bytes - b->size)) return 0;
  if (bytes > b->capacity) {
    // Moving a locked or fixed block would leave its users' pointers dangling; Windows moves
    // one only when the caller says GMEM_MOVEABLE, and so do we.
    const bool pinned = b->locks > 0 || !(b->flags & GMEM_MOVEABLE);
    if (pinned && !(flags & GMEM_MOVEABLE)) return 0;
    win::kernel::BlockBytes grown = win::kernel::ZeroedBytes(bytes);
    if (!grown) return 0;
    std::memcpy(grown.get(), b->bytes.get(), b->size);
    heap.byAddress.erase(b->bytes.get());
    b->bytes = std::move(grown);
    b->capacity = bytes;
    heap.byAddress[b->bytes.get()] = h;
  } else if (bytes > b->size) {
    // Bytes past the old size are always zero, whether or not GMEM_ZEROINIT is given.
    std::memset(b->bytes.get() + b->size, 0, bytes - b->size);
  }
  heap.inUse = heap.inUse - b->size + bytes;
  b->size = bytes;
  return h;
}

HGLOBAL GlobalFree(HGLOBAL h) {
  auto& heap = Heap();
  std::unique_ptr<GlobalBlock> b = heap.table.Remove(h);
  if (!b) return h;
  heap.byAddress.erase(b->bytes.get());
  heap.inUse -= b->size;
  return 0;
}

LPVOID GlobalLock(HGLOBAL h) {
  GlobalBlock* b = Heap().table.Get(h);
  if (!b) return nullptr;
  if ((b->flags & GMEM_MOVEABLE) && b->locks < GMEM_LOCKCOUNT) ++b->locks;
  return b->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL h) {
  GlobalBlock* b = Heap().table.Get(h);
  if (!b) return FALSE;
  if (b->locks > 0) --b->locks;
  return b->locks > 0;
}

DWORD GlobalSize(HGLOBAL h) {
  GlobalBlock* b = Heap().table.Get(h);
  return b ? b->size : 0;
}

HGLOBAL GlobalHandle(LPCVOID p) {
  auto& heap = Heap();
  if (!p) return 0;
  const auto* q = static_cast<const uint8_t*>(p);
  auto it = heap.byAddress.upper_bound(q);
  if (it == heap.byAddress.begin()) return 0;
  --it;
  GlobalBlock* b = heap.table.Get(it->second);
  return b && q < it->first + std::max<DWORD>(b->size, 1) ? it->second : 0;
}

UINT GlobalFlags(HGLOBAL h) {
  GlobalBlock* b = Heap().table.Get(h);
  if (!b) return GMEM_INVALID_HANDLE;
  return (b->flags & (GMEM_DISCARDABLE | GMEM_DDESHARE)) | (b->locks & GMEM_LOCKCOUNT);
}

// The session's live blocks count as taken from their allocation on: their pages are only promised
// until touched, so the system's own figure would not see them, and a watcher of free memory would
// see nothing move while the session grows.
DWORD GetFreeSpace(UINT) {
  const auto& heap = Heap();
  const uint64_t system = win::kernel::SystemFree();
  uint64_t free = system - std::min(system, heap.inUse);
  if (heap.limit) free = std::min<uint64_t>(free, heap.limit - std::min(heap.limit, heap.inUse));
  return win::kernel::Clamp32(free);
}

// Without a moving heap the largest free block is the free space itself.
DWORD GlobalCompact(DWORD) { return GetFreeSpace(0); }

// A local heap is at most 64 KB; with nothing in it the whole segment is free.
UINT LocalCompact(UINT) { return std::min<DWORD>(GetFreeSpace(0), 0xFFFF); }

namespace win {

void SetGlobalMemoryLimit(DWORD bytes) { Heap().limit = bytes; }
DWORD GlobalMemoryInUse() { return kernel::Clamp32(Heap().inUse); }

}  // namespace win
