// The table of global blocks, shared by the memory functions, resources and the debug report.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

#include "handle_table.h"
#include "wintypes.h"

namespace win::kernel {

// Blocks come from calloc: zero-filled without touching pages nobody uses yet.
struct FreeBytes {
  void operator()(uint8_t* p) const { std::free(p); }
};
using BlockBytes = std::unique_ptr<uint8_t, FreeBytes>;
inline BlockBytes ZeroedBytes(size_t n) { return BlockBytes(static_cast<uint8_t*>(std::calloc(n, 1))); }

struct GlobalBlock {
  BlockBytes bytes;  // capacity >= size, at least one byte so every block has an address
  DWORD size = 0;
  DWORD capacity = 0;
  UINT flags = 0;
  UINT locks = 0;
};

struct GlobalHeap {
  HandleTable<GlobalBlock> table{"global memory"};
  std::map<const uint8_t*, HGLOBAL> byAddress;  // block start -> handle, for GlobalHandle
  uint64_t inUse = 0;
  uint64_t limit = 0;
};

GlobalHeap& Heap();
void FreeAllGlobalBlocks();

}  // namespace win::kernel
