// The table of global blocks, shared by the memory functions, resources and the debug report.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "handle_table.h"
#include "wintypes.h"

namespace win::kernel {

struct GlobalBlock {
  std::unique_ptr<uint8_t[]> bytes;  // capacity >= size, at least one byte so every block has an address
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
