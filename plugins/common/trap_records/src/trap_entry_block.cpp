/*
 * Packs a trap table entry into one block and unpacks it again. Numbers go through memcpy because
 * the fields are packed without regard to alignment, and the reader goes by the smaller of the
 * declared and the allocated size.
 */
#include "trap_entry_block.h"

#include <cstring>

#include "farpool.h"

namespace {

// The text from `at` up to its NUL or `end`; `at` moves past the NUL.
std::string TakeText(const BYTE* bytes, size_t& at, size_t end) {
  if (at >= end) return {};
  const void* nul = std::memchr(bytes + at, 0, end - at);
  const size_t stop = nul ? static_cast<size_t>(static_cast<const BYTE*>(nul) - bytes) : end;
  std::string text(reinterpret_cast<const char*>(bytes + at), stop - at);
  // Without a NUL this is end + 1, so the next call returns an empty text.
  at = stop + 1;
  return text;
}

}  // namespace

void* MakeTrapEntryBlock(DWORD trapId, WORD enabled, const std::string& name, const std::string& description) {
  // 10 bytes of header and a NUL for each text: texts of 9 and 20 characters give 41.
  const DWORD size = static_cast<DWORD>(name.size() + description.size() + 12);
  auto* block = static_cast<BYTE*>(GLOBALALLOCPOINTER(size));
  if (!block) return nullptr;
  std::memcpy(block, &size, 4);
  std::memcpy(block + 4, &trapId, 4);
  std::memcpy(block + 8, &enabled, 2);
  std::memcpy(block + 10, name.data(), name.size());
  std::memcpy(block + 11 + name.size(), description.data(), description.size());
  return block;
}

std::optional<TrapEntryFields> ReadTrapEntryBlock(const void* block) {
  if (!block || reinterpret_cast<uintptr_t>(block) == ~uintptr_t{0}) return std::nullopt;
  const auto* bytes = static_cast<const BYTE*>(block);
  DWORD size;
  std::memcpy(&size, bytes, 4);
  if (size < kTrapEntryHeader) return std::nullopt;
  // A block from FARPOOL is never read past its allocation, whatever its size field says.
  const DWORD allocated = FarBlockSize(block);
  if (allocated != 0xFFFFFFFFu && size > allocated) size = allocated;
  // The allocation may be shorter than the header even when the declared size is not.
  if (size < kTrapEntryHeader) return std::nullopt;
  TrapEntryFields entry;
  std::memcpy(&entry.trapId, bytes + 4, 4);
  std::memcpy(&entry.enabled, bytes + 8, 2);
  size_t at = kTrapEntryHeader;
  entry.name = TakeText(bytes, at, size);
  entry.description = TakeText(bytes, at, size);
  return entry;
}
