/*
 * Moves data between global handles and length-prefixed pool blocks, copying in both directions.
 * GlobalToFarBlock locks the handle just long enough for CopyToFarBlock to build the block, while
 * FarBlockToGlobal checks the prefix against the pool's own record before it copies. Results are
 * new allocations, and the source stays with the caller.
 */
#include "far_block.h"

#include <cstring>

#include "farpool.h"
#include "windows.h"

namespace {

constexpr DWORD kPrefix = 4;

DWORD ReadPrefix(const void* block) {
  const auto* b = static_cast<const BYTE*>(block);
  return DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
}

}  // namespace

void* CopyToFarBlock(const void* data, DWORD length) {
  // Above 0xFFFFFFFB the sum length + 4 would wrap round to a tiny allocation.
  if (!data || length == 0 || length > 0xFFFFFFFF - kPrefix) return nullptr;
  auto* block = static_cast<BYTE*>(GLOBALALLOCPOINTER(length + kPrefix));
  if (!block) return nullptr;
  const DWORD size = length + kPrefix;
  // The prefix is written low byte first, as ReadPrefix expects: 5 bytes of data give 9, 0, 0, 0.
  for (int i = 0; i < 4; ++i) block[i] = static_cast<BYTE>(size >> (8 * i));
  std::memcpy(block + kPrefix, data, length);
  return block;
}

void* GlobalToFarBlock(HGLOBAL handle) {
  if (!handle) return nullptr;
  const DWORD size = GlobalSize(handle);
  if (size == 0) return nullptr;
  const void* data = GlobalLock(handle);
  if (!data) return nullptr;
  void* block = CopyToFarBlock(data, size);
  GlobalUnlock(handle);
  return block;
}

HGLOBAL FarBlockToGlobal(const void* block) {
  if (!block) return 0;
  // The prefix is the sender's word; it is believed only inside the block FARPOOL handed out.
  const DWORD real = FarBlockSize(block);
  if (real == 0xFFFFFFFF || real < kPrefix) return 0;
  const DWORD size = ReadPrefix(block);
  if (size < kPrefix || size > real) return 0;
  const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size - kPrefix);
  if (!handle) return 0;
  // A prefix of exactly 4 carries no data, and a zero-length moveable handle has no memory to
  // lock, so it is returned as it is.
  if (size > kPrefix) {
    void* data = GlobalLock(handle);
    if (!data) {
      GlobalFree(handle);
      return 0;
    }
    std::memcpy(data, static_cast<const BYTE*>(block) + kPrefix, size - kPrefix);
    GlobalUnlock(handle);
  }
  return handle;
}
