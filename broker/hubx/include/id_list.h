// Id lists: a far block of a 32-bit total size in bytes, a 32-bit count and the 32-bit ids.
// A list is read only after Valid(): its pointer is neither null nor all bits set, its size is at
// least 8 and at least 8 + 4 x count, and, for a FARPOOL block, not larger than the block.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "farpool.h"
#include "wintypes.h"

namespace idlist {

inline bool Valid(const void* list) {
  if (!list || reinterpret_cast<uintptr_t>(list) == ~uintptr_t{0}) return false;
  uint32_t size, count;
  std::memcpy(&size, list, 4);
  std::memcpy(&count, static_cast<const char*>(list) + 4, 4);
  if (size < 8 || size < 8 + 4 * uint64_t{count}) return false;
  DWORD block = FarBlockSize(list);
  return block == 0xFFFFFFFFu || size <= block;
}

// Count and ids of a list that is Valid().
inline uint32_t Count(const void* list) {
  uint32_t count;
  std::memcpy(&count, static_cast<const char*>(list) + 4, 4);
  return count;
}

inline DWORD At(const void* list, uint32_t index) {
  DWORD id;
  std::memcpy(&id, static_cast<const char*>(list) + 8 + 4 * size_t{index}, 4);
  return id;
}

// The ids of a valid list, in order; empty for an invalid one.
inline std::vector<DWORD> Ids(const void* list) {
  std::vector<DWORD> ids;
  if (!Valid(list)) return ids;
  uint32_t n = Count(list);
  ids.reserve(n);
  for (uint32_t i = 0; i < n; ++i) ids.push_back(At(list, i));
  return ids;
}

// A new FARPOOL list of size 8 + 4 x n, or null when out of memory.
inline void* Make(const DWORD* ids, uint32_t n) {
  uint64_t size = 8 + 4 * uint64_t{n};
  if (size > 0xFFFFFFFFu) return nullptr;
  auto* list = static_cast<char*>(GLOBALALLOCPOINTER(static_cast<DWORD>(size)));
  if (!list) return nullptr;
  uint32_t s = static_cast<uint32_t>(size);
  std::memcpy(list, &s, 4);
  std::memcpy(list + 4, &n, 4);
  if (n) std::memcpy(list + 8, ids, 4 * size_t{n});
  return list;
}

inline void* Make(const std::vector<DWORD>& ids) {
  return Make(ids.data(), static_cast<uint32_t>(ids.size()));
}

}  // namespace idlist
